#pragma once
// The Document: 20 HalfScreens of drawing and the blank HalfScreen 21, and paging the view over
// them half a screen at a time.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell.hpp"

namespace tiva {
struct App;
}

namespace tiva::core {

inline constexpr int kHalfScreenRows = 12;
inline constexpr int kHalfScreenBytes = kHalfScreenRows * kRowBytes;  // 1920
inline constexpr int kDrawingBlocks = 20;
inline constexpr int kBlankBlock = 21;
inline constexpr int kLastViewPosition = 19;
inline constexpr std::uint8_t kPageMarker = 175;  // »
inline constexpr int kMarkerColour = 142;         // blinking yellow

using HalfScreen = std::array<std::uint8_t, kHalfScreenBytes>;

struct Document {
  std::array<HalfScreen, kBlankBlock> blocks{};
  HalfScreen& Block(int n) { return blocks[static_cast<std::size_t>(n - 1)]; }
  const HalfScreen& Block(int n) const { return blocks[static_cast<std::size_t>(n - 1)]; }
};

// The label of a view position (1..19).
std::string_view PositionLabel(int viewPosition);
// The lower half of the view begins a new printed page.
constexpr bool PageStartsInView(int viewPosition) {
  return viewPosition == 4 || viewPosition == 8 || viewPosition == 12 || viewPosition == 16;
}

// Fills every block from the blank rows 1-12 of the screen.
void FillDocument(App& app);
void StoreView(App& app);
void PageDown(App& app);
void PageUp(App& app);
// Pages step by step until the view is at viewPosition.
void PageTo(App& app, int viewPosition);
// Shows the stored blocks of the current view on rows 1-24, with the page marker where it belongs.
void ShowStoredView(App& app);
void SnapshotScreen(App& app);

// Where the page marker stands while the view at viewPosition shows it.
constexpr bool MarkerCell(int viewPosition, int col, int row) {
  return col == 1 && row == 13 && PageStartsInView(viewPosition);
}

// Everything that reads the drawing for output (files, printing, Copy and Move) reads it through
// these: only the marker's own Cell reads as the Cell it covers; any other 175 was drawn by the
// user and stays.
std::uint8_t ReadThroughMarker(const App& app, int col, int row, std::uint8_t ch);
// Columns left..right of rows top..bottom of a whole-screen copy taken in the current view.
std::vector<std::string> ScreenLines(const App& app, const ScreenBytes& screen, int left, int top,
                                     int right, int bottom);
// The character of the Cell at byte offset of HalfScreen block.
std::uint8_t BlockChar(const App& app, int block, int offset);

}  // namespace tiva::core
