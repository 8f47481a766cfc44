#include "console/mouse.hpp"

#include <algorithm>

namespace tiva::console {

bool Mouse::Reset() {
  present_ = terminal_.HasMouse();
  shown_ = false;
  if (present_) seenMotions_ = terminal_.ReadMouse().motions;
  UpdateOverlay();
  return present_;
}

void Mouse::Show() {
  shown_ = true;
  UpdateOverlay();
}

void Mouse::Hide() {
  shown_ = false;
  UpdateOverlay();
}

int Mouse::Poll(int& col, int& row) {
  if (!present_) {
    col = col_;
    row = row_;
    return 0;
  }
  MouseReport report = terminal_.ReadMouse();
  held_ = report.held;
  // A position set by the program holds until the real pointer moves again: what it did before
  // (while the keyboard had the cursor, say) is past.
  if (positionSet_) {
    positionSet_ = false;
    seenMotions_ = report.motions;
  }
  if (report.motions != seenMotions_) {
    seenMotions_ = report.motions;
    reportCol_ = report.col;
    reportRow_ = report.row;
    followsReport_ = true;
  }
  Clamp();
  UpdateOverlay();
  col = col_;
  row = row_;
  return report.buttons;
}

void Mouse::SetPosition(int col, int row) {
  followsReport_ = false;
  positionSet_ = true;
  col_ = col;
  row_ = row;
  Clamp();
  UpdateOverlay();
}

void Mouse::SetWindow(int left, int top, int right, int bottom) {
  left_ = std::clamp(std::min(left, right), 1, kScreenCols);
  right_ = std::clamp(std::max(left, right), 1, kScreenCols);
  top_ = std::clamp(std::min(top, bottom), 1, kScreenRows);
  bottom_ = std::clamp(std::max(top, bottom), 1, kScreenRows);
  Clamp();
  UpdateOverlay();
}

void Mouse::Clamp() {
  if (followsReport_) {
    col_ = reportCol_;
    row_ = reportRow_;
  }
  col_ = std::clamp(col_, left_, right_);
  row_ = std::clamp(row_, top_, bottom_);
}

void Mouse::UpdateOverlay() {
  console_.SetPointer(present_ && shown_, col_, row_);
}

}  // namespace tiva::console
