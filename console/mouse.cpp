#include "console/mouse.hpp"

#include <algorithm>

namespace tiva {

namespace {
constexpr int kLeftButton = 1;
}

void MouseReports::Take(int col, int row, int pressed, int released) {
  const bool onScreen = col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
  const bool leftUp = (released & held_ & kLeftButton) != 0;
  if (!onScreen && !leftUp && (released & held_) == 0) return;
  if (onScreen && (col != pointer_.col || row != pointer_.row)) {
    pointer_.col = col;
    pointer_.row = row;
    ++pointer_.motions;
  }
  if (leftUp) {
    leftReleased_ = true;
    pointer_.releaseCol = pointer_.col;
    pointer_.releaseRow = pointer_.row;
  }
  held_ &= ~released;
  if (onScreen && pressed != 0) {
    held_ |= pressed;
    latched_ |= pressed;
    if ((pressed & kLeftButton) != 0) {
      pointer_.pressCol = col;
      pointer_.pressRow = row;
      leftReleased_ = false;  // a release before this press ended an earlier gesture
    }
  }
  ++count_;
}

MouseReport MouseReports::Read() {
  MouseReport report = pointer_;
  report.held = held_;
  report.buttons = latched_;
  report.leftReleased = leftReleased_;
  ForgetButtons();
  return report;
}

}  // namespace tiva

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
  if ((report.buttons & kLeftButton) != 0) {
    pressCol_ = report.pressCol;
    pressRow_ = report.pressRow;
    // The press acts where it happened, though the pointer may have moved on since (the next
    // poll shows where it is now); a position the program set holds until the pointer moves.
    if (followsReport_) {
      col_ = std::clamp(pressCol_, left_, right_);
      row_ = std::clamp(pressRow_, top_, bottom_);
    }
    dragging_ = true;
    dragEnded_ = false;
  }
  if (report.leftReleased && dragging_) {
    dragging_ = false;
    releaseCol_ = report.releaseCol;
    releaseRow_ = report.releaseRow;
    dragEnded_ = releaseCol_ != pressCol_ || releaseRow_ != pressRow_;
  }
  UpdateOverlay();
  col = col_;
  row = row_;
  return report.buttons;
}

bool Mouse::TakeDragEnd(int& col, int& row) {
  if (!dragEnded_) return false;
  dragEnded_ = false;
  // The pointer may have moved on since; the next poll shows where it is now.
  col_ = std::clamp(releaseCol_, left_, right_);
  row_ = std::clamp(releaseRow_, top_, bottom_);
  UpdateOverlay();
  col = col_;
  row = row_;
  return true;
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
