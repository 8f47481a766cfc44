#include "core/document.hpp"

#include <array>

#include "core/app.hpp"

namespace tiva::core {
namespace {

constexpr std::array<std::string_view, kLastViewPosition> kLabels = {
    "1/1      1", "1/2      1", "2/2      1", "2/3    1/2", "3/3      2",
    "3/4      2", "4/4      2", "4/5    2/3", "5/5      3", "5/6      3",
    "6/6      3", "6/7    3/4", "7/7      4", "7/8      4", "8/8      4",
    "8/9    4/5", "9/9      5", "9/10     5", "10/10    5"};

constexpr int kLowerHalf = kHalfScreenBytes;  // byte offset of row 13

void StoreHalves(App& app) {
  const int v = app.st.viewPosition;
  app.con.CopyFromVideo(0, app.doc.Block(v).data(), kHalfScreenBytes);
  app.con.CopyFromVideo(kLowerHalf, app.doc.Block(v + 1).data(), kHalfScreenBytes);
}

void RemoveMarker(App& app) {
  if (PageStartsInView(app.st.viewPosition) && app.con.CellAt(1, 13).ch == kPageMarker) {
    app.con.PutCell(1, 13, app.st.markerSavedCell);
  }
}

}  // namespace

void ShowStoredView(App& app) {
  const int v = app.st.viewPosition;
  app.con.CopyToVideo(app.doc.Block(v).data(), 0, kHalfScreenBytes);
  app.con.CopyToVideo(app.doc.Block(v + 1).data(), kLowerHalf, kHalfScreenBytes);
  if (PageStartsInView(v)) {
    app.con.SetForeground(kMarkerColour);
    app.st.markerSavedCell = app.con.CellAt(1, 13);
    app.con.GotoCell(1, 13);
    app.con.WriteChar(kPageMarker);
    app.con.SetForeground(11);
  }
  app.st.positionLabel = PositionLabel(v);
}

std::string_view PositionLabel(int viewPosition) {
  return kLabels[static_cast<std::size_t>(viewPosition - 1)];
}

void FillDocument(App& app) {
  for (int n = 1; n <= kBlankBlock; ++n) {
    app.con.CopyFromVideo(0, app.doc.Block(n).data(), kHalfScreenBytes);
  }
}

void StoreView(App& app) {
  app.con.SaveScreen();
  StoreHalves(app);
  app.st.positionLabel = PositionLabel(app.st.viewPosition);
}

void PageDown(App& app) {
  if (app.st.viewPosition >= kLastViewPosition) return;
  RemoveMarker(app);
  StoreHalves(app);
  ++app.st.viewPosition;
  ShowStoredView(app);
}

void PageUp(App& app) {
  if (app.st.viewPosition <= 1) return;
  RemoveMarker(app);
  StoreHalves(app);
  --app.st.viewPosition;
  ShowStoredView(app);
}

void PageTo(App& app, int viewPosition) {
  while (app.st.viewPosition < viewPosition)
    PageDown(app);
  while (app.st.viewPosition > viewPosition)
    PageUp(app);
}

void SnapshotScreen(App& app) {
  app.snapshot = app.con.Video();
}

std::uint8_t ReadThroughMarker(const App& app, int col, int row, std::uint8_t ch) {
  const bool marker = ch == kPageMarker && MarkerCell(app.st.viewPosition, col, row);
  return marker ? app.st.markerSavedCell.ch : ch;
}

std::vector<std::string> ScreenLines(const App& app, const ScreenBytes& screen, int left, int top,
                                     int right, int bottom) {
  std::vector<std::string> lines;
  for (int row = top; row <= bottom; ++row) {
    std::string line;
    for (int col = left; col <= right; ++col) {
      const std::uint8_t ch = screen[static_cast<std::size_t>(CellOffset(col, row))];
      line.push_back(static_cast<char>(ReadThroughMarker(app, col, row, ch)));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::uint8_t BlockChar(const App& app, int block, int offset) {
  const std::uint8_t ch = app.doc.Block(block)[static_cast<std::size_t>(offset)];
  // Only the lower HalfScreen in view can hold the marker, which StoreView left there.
  if (block != app.st.viewPosition + 1) return ch;
  const int cell = offset / 2;
  return ReadThroughMarker(app, cell % kScreenCols + 1, kHalfScreenRows + cell / kScreenCols + 1,
                           ch);
}

}  // namespace tiva::core
