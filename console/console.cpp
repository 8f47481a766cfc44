#include "console/console.hpp"

#include <algorithm>
#include <cstring>

namespace tiva::console {

Console::Console(Terminal& terminal, bool monochrome)
    : terminal_(terminal), monochrome_(monochrome) {
  ClearScreen();
}

void Console::GotoCell(int col, int row) {
  if (col < 1 || row < 1 || col > WindowWidth() || row > WindowHeight()) return;
  curCol_ = col;
  curRow_ = row;
}

void Console::SetForeground(int colour) {
  if (colour < 16) {
    attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | colour);
  } else {
    attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (colour & 0x0F) | 0x80);
  }
}

void Console::SetBackground(int colour) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((colour & 7) << 4));
}

void Console::WriteText(std::string_view text) {
  for (char c : text)
    WriteChar(static_cast<std::uint8_t>(c));
}

void Console::WriteChar(std::uint8_t ch) {
  switch (ch) {
    case 7:
      terminal_.Sound(SoundKind::Bell, 0);
      return;
    case 8:
      if (curCol_ > 1) --curCol_;
      return;
    case 13:
      curCol_ = 1;
      return;
    case 10:
      LineFeed();
      return;
    default:
      break;
  }
  PutCell(winLeft_ + curCol_ - 1, winTop_ + curRow_ - 1, Cell{ch, attr_});
  if (++curCol_ > WindowWidth()) {
    curCol_ = 1;
    LineFeed();
  }
}

void Console::WriteLiteral(std::string_view text) {
  for (char c : text) {
    PutCell(winLeft_ + curCol_ - 1, winTop_ + curRow_ - 1,
            Cell{static_cast<std::uint8_t>(c), attr_});
    if (++curCol_ > WindowWidth()) {
      curCol_ = 1;
      LineFeed();
    }
  }
}

void Console::LineFeed() {
  if (curRow_ < WindowHeight()) {
    ++curRow_;
  } else {
    ScrollWindowUp();
  }
}

void Console::ScrollWindowUp() {
  if (winTop_ == 1 && winBottom_ == kScreenRows) ++screenScrolls_;
  const int width = WindowWidth() * 2;
  for (int row = winTop_; row < winBottom_; ++row) {
    std::memmove(&video_[CellOffset(winLeft_, row)], &video_[CellOffset(winLeft_, row + 1)], width);
  }
  for (int col = winLeft_; col <= winRight_; ++col)
    PutCell(col, winBottom_, Cell{' ', attr_});
}

void Console::ClearScreen() {
  // One row of blanks, copied to every row of the window.
  std::array<std::uint8_t, kRowBytes> blanks;
  for (std::size_t i = 0; i < blanks.size(); i += 2) {
    blanks[i] = ' ';
    blanks[i + 1] = attr_;
  }
  const auto width = static_cast<std::size_t>(WindowWidth()) * 2;
  for (int row = winTop_; row <= winBottom_; ++row)
    std::memcpy(&video_[static_cast<std::size_t>(CellOffset(winLeft_, row))], blanks.data(), width);
  curCol_ = 1;
  curRow_ = 1;
}

void Console::ClearToEndOfLine() {
  const int row = winTop_ + curRow_ - 1;
  for (int col = winLeft_ + curCol_ - 1; col <= winRight_; ++col) {
    PutCell(col, row, Cell{' ', attr_});
  }
}

void Console::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenCols || bottom > kScreenRows || left > right ||
      top > bottom) {
    return;
  }
  winLeft_ = left;
  winTop_ = top;
  winRight_ = right;
  winBottom_ = bottom;
  curCol_ = 1;
  curRow_ = 1;
}

bool Console::KeyReady() {
  return terminal_.KeyAvailable();
}

keys::PcKey Console::ReadKey() {
  if (!terminal_.KeyAvailable()) Present();
  const keys::PcKey key = terminal_.ReadKey();
  if (key == keys::Extended(keys::kPaste)) paste_ = terminal_.TakePaste();
  return key;
}

void Console::Pause(int ms) {
  Present();
  terminal_.Sound(SoundKind::Pause, ms);
  terminal_.Sleep(ms);
}

void Console::StartTone(int hz) {
  terminal_.Sound(SoundKind::ToneOn, hz);
}
void Console::StopTone() {
  terminal_.Sound(SoundKind::ToneOff, 0);
}

void Console::Beep(int count) {
  // More input already waiting (a paste, keys typed ahead): the refusal rings without holding it
  // up, so that refusing a long paste costs no more than reading it.
  const bool typedAhead = terminal_.KeyAvailable();
  for (int i = 0; i < count; ++i) {
    StopTone();
    StartTone(880);
    if (!typedAhead) Pause(60);
    StartTone(440);
    if (!typedAhead) Pause(60);
    StopTone();
  }
}

void Console::WaitKey() {
  while (!KeyReady()) {
    Present();
    terminal_.WaitInput(-1);
  }
}

void Console::AwaitInput() {
  Present();
  terminal_.WaitInput(-1);
}

void Console::IdleWait(int ms, bool untilInput) {
  if (KeyReady()) return;
  Present();
  terminal_.WaitInput(untilInput ? -1 : ms);
}

void Console::SetPointer(bool visible, int col, int row) {
  pointerVisible_ = visible;
  pointerCol_ = col;
  pointerRow_ = row;
}

std::uint8_t Console::CharAtCursor() const {
  return CellAt(winLeft_ + curCol_ - 1, winTop_ + curRow_ - 1).ch;
}

Cell Console::CellAt(int col, int row) const {
  const int at = CellOffset(col, row);
  return Cell{video_[at], video_[at + 1]};
}

void Console::PutCell(int col, int row, Cell cell) {
  const int at = CellOffset(col, row);
  video_[at] = cell.ch;
  video_[at + 1] = cell.attr;
}

void Console::CopyToVideo(const std::uint8_t* src, int dstOffset, int count) {
  std::memmove(&video_[dstOffset], src, count);
}

void Console::CopyFromVideo(int srcOffset, std::uint8_t* dst, int count) const {
  std::memmove(dst, &video_[srcOffset], count);
}

void Console::SaveScreen() {
  saveArea_ = video_;
  saveCovered_ = screenCovered_;
}
void Console::RestoreScreen() {
  video_ = saveArea_;
  screenCovered_ = saveCovered_;
}

void Console::FastWrite(std::string_view text, int col, int row, std::uint8_t attr) {
  int at = CellOffset(col, row);
  for (char c : text) {
    if (at + 1 >= kScreenBytes) break;
    video_[at] = static_cast<std::uint8_t>(c);
    video_[at + 1] = attr;
    at += 2;
  }
}

void Console::Present() {
  Overlay overlay;
  overlay.cursorVisible = cursorOn_;
  overlay.cursorCol = winLeft_ + curCol_ - 1;
  overlay.cursorRow = winTop_ + curRow_ - 1;
  overlay.pointerVisible = pointerVisible_;
  overlay.pointerCol = pointerCol_;
  overlay.pointerRow = pointerRow_;
  terminal_.Present(video_, overlay);
}

std::uint8_t MakeAttr(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground + 16 * background) & 0xFF);
}

std::string StringOfChar(char ch, int count) {
  return count > 0 ? std::string(static_cast<std::size_t>(count), ch) : std::string();
}

}  // namespace tiva::console
