#pragma once
// The Document: the grid that holds every row of the drawing, the view of 24 of its rows that the
// editing area shows, and paging that view half a screen at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "console/cell.hpp"
#include "core/grid.hpp"

namespace tiva {
struct App;
}

namespace tiva::core {

inline constexpr int kHalfScreenRows = 12;
inline constexpr int kEditRows = 24;
inline constexpr int kDocumentRows = 240;
// Rows of a printed page.
inline constexpr int kPageRows = 48;
inline constexpr std::uint8_t kPageMarker = 175;  // »
inline constexpr int kMarkerColour = 142;         // blinking yellow

struct Document {
  Grid grid{kScreenCols, kDocumentRows};
  // The drawing as it was after start-up or the last Load Document: it has changes exactly
  // while the grid's characters differ from these.
  Grid baseline = grid;

  bool Modified() const { return !grid.SameChars(baseline); }
  // A blank drawing, the one with nothing to lose.
  void Clear() {
    grid.Fill(kBlankCell);
    baseline = grid;
  }
  // The last view position: the view shows two HalfScreens, the last one at the bottom.
  int LastViewPosition() const { return grid.Rows() / kHalfScreenRows - 1; }
};

// The label of a view position: the screens of its two halves, then their page or pages.
std::string PositionLabel(int viewPosition);
// The label of the view the editor shows.
std::string ViewLabel(const App& app);
// The lower half of the view begins a new printed page.
constexpr bool PageStartsInView(int viewPosition) {
  return viewPosition % (kPageRows / kHalfScreenRows) == 0;
}

// The Document row that screen row `row` (1..24) of the view shows.
constexpr int DocRow(int viewPosition, int row) {
  return (viewPosition - 1) * kHalfScreenRows + row;
}
// The Document cell a cell of the editing area shows.
Pos DocPos(const App& app, int col, int row);
// The cursor as a Document cell.
Pos CursorPos(const App& app);
// The rows of the Document in view, as the editing area shows them.
GridView ViewOf(const App& app);

// Rows 1-24 show the view of the grid, with the page marker where a page begins (until a change
// there takes its place); whatever lay over them is gone.
void ShowView(App& app);
// Pages to a view and shows it.
void ShowViewAt(App& app, int viewPosition);
// Keeps the whole screen in the save area, before a dialog, help page or preview covers it.
void StoreView(App& app);
// Puts back what StoreView kept (row 25 above all); where that showed the drawing, the drawing
// shows as it stands now.
void RestoreScreen(App& app);
void PageDown(App& app);
void PageUp(App& app);
// Pages step by step until the view is at viewPosition.
void PageTo(App& app, int viewPosition);

// Columns left..right of screen rows top..bottom of the drawing in view.
std::vector<std::string> ViewLines(const App& app, int left, int top, int right, int bottom);
// Rows 1-24 of the screen are the view of the grid, as ShowView draws it. What the editor checks
// whenever nothing lies over the drawing.
bool ScreenShowsDrawing(const App& app);

}  // namespace tiva::core
