#include "core/document.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/app.hpp"

namespace tiva::core {
namespace {

static_assert(sizeof(Cell) == 2, "a Cell is the two bytes the video buffer holds");

constexpr int kMarkerRow = kHalfScreenRows + 1;

bool MarkerInView(const App& app) {
  return PageStartsInView(app.st.viewPosition) && app.st.markerShown;
}

void DrawView(const App& app, ScreenBytes& video, std::uint8_t attr) {
  const Grid& grid = app.doc.grid;
  const int v = app.st.viewPosition;
  for (int row = 1; row <= kEditRows; ++row) {
    const std::size_t from = grid.Index({1, DocRow(v, row)});
    std::memcpy(&video[static_cast<std::size_t>(CellOffset(1, row))], grid.Bytes() + 2 * from,
                kRowBytes);
  }
  if (MarkerInView(app)) {
    const auto at = static_cast<std::size_t>(CellOffset(1, kMarkerRow));
    video[at] = kPageMarker;
    // Blinking yellow on the background in force.
    video[at + 1] = static_cast<std::uint8_t>((attr & 0x70) | (kMarkerColour & 0x8F));
  }
}

// A page move shows the marker afresh where the view begins a page.
void ShowPaged(App& app) {
  app.st.markerShown = PageStartsInView(app.st.viewPosition);
  ShowView(app);
  if (app.st.markerShown) app.con.SetForeground(11);
}

}  // namespace

std::string PositionLabel(int viewPosition) {
  const int upper = viewPosition;
  const int lower = viewPosition + 1;
  const auto screen = [](int half) { return (half + 1) / 2; };
  const auto page = [](int half) { return (half + 3) / 4; };
  char screens[32];
  std::snprintf(screens, sizeof screens, "%d/%d", screen(upper), screen(lower));
  char pages[32];
  if (page(lower) != page(upper)) {
    std::snprintf(pages, sizeof pages, "%d/%d", page(upper), page(lower));
  } else {
    std::snprintf(pages, sizeof pages, "%d", page(upper));
  }
  // Ten characters: the screens at the left, the pages at the right.
  char label[80];
  std::snprintf(label, sizeof label, "%-*s%s",
                std::max(1, 10 - static_cast<int>(std::strlen(pages))), screens, pages);
  return label;
}

std::string ViewLabel(const App& app) {
  return PositionLabel(app.st.viewPosition);
}

Pos DocPos(const App& app, int col, int row) {
  return {col, DocRow(app.st.viewPosition, row)};
}

Pos CursorPos(const App& app) {
  return DocPos(app, app.st.cursorCol, std::min(app.st.cursorRow, kEditRows));
}

GridView ViewOf(const App& app) {
  return {app.doc.grid, DocRow(app.st.viewPosition, 0)};
}

void ShowView(App& app) {
  DrawView(app, app.con.Video(), app.con.Attr());
  app.con.SetScreenCovered(false);
}

void ShowViewAt(App& app, int viewPosition) {
  app.st.viewPosition = std::clamp(viewPosition, 1, app.doc.LastViewPosition());
  ShowPaged(app);
}

void StoreView(App& app) {
  app.con.SaveScreen();
}

void RestoreScreen(App& app) {
  app.con.RestoreScreen();
  if (!app.con.ScreenCovered()) ShowView(app);
}

void PageDown(App& app) {
  if (app.st.viewPosition >= app.doc.LastViewPosition()) return;
  ++app.st.viewPosition;
  ShowPaged(app);
}

void PageUp(App& app) {
  if (app.st.viewPosition <= 1) return;
  --app.st.viewPosition;
  ShowPaged(app);
}

void PageTo(App& app, int viewPosition) {
  while (app.st.viewPosition < viewPosition && app.st.viewPosition < app.doc.LastViewPosition())
    PageDown(app);
  while (app.st.viewPosition > viewPosition && app.st.viewPosition > 1)
    PageUp(app);
}

std::vector<std::string> ViewLines(const App& app, int left, int top, int right, int bottom) {
  std::vector<std::string> lines;
  for (int row = top; row <= bottom; ++row)
    lines.push_back(app.doc.grid.Text(DocRow(app.st.viewPosition, row), left, right));
  return lines;
}

bool ScreenShowsDrawing(const App& app) {
  // Row by row against the grid, without drawing a copy of the screen: checked between events,
  // this must cost little.
  const ScreenBytes& video = app.con.Video();
  const Grid& grid = app.doc.grid;
  const bool marker = MarkerInView(app);
  for (int row = 1; row <= kEditRows; ++row) {
    const std::uint8_t* shown = video.data() + CellOffset(1, row);
    const std::uint8_t* cells =
        grid.Bytes() + 2 * grid.Index({1, DocRow(app.st.viewPosition, row)});
    std::size_t from = 0;
    if (marker && row == kMarkerRow) {
      // The marker blinks yellow on whatever background is shown there.
      const auto attr = static_cast<std::uint8_t>((shown[1] & 0x70) | (kMarkerColour & 0x8F));
      if (shown[0] != kPageMarker || shown[1] != attr) return false;
      from = 2;
    }
    if (std::memcmp(shown + from, cells + from, kRowBytes - from) != 0) return false;
  }
  return true;
}

}  // namespace tiva::core
