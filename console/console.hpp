#pragma once
// The console: the video buffer and every text, keyboard, sound and copy operation on it.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "console/cell.hpp"
#include "console/terminal.hpp"

namespace tiva::console {

class Console {
 public:
  explicit Console(Terminal& terminal, bool monochrome = false);

  bool Monochrome() const { return monochrome_; }

  // Text output at the cursor, in the current attribute, through the text window.
  void GotoCell(int col, int row);
  void SetForeground(int colour);
  void SetBackground(int colour);
  void WriteText(std::string_view text);
  void WriteChar(std::uint8_t ch);
  // Writes drawing bytes as they are: like WriteText, but 7, 8, 10 and 13 are shown as their
  // characters instead of ringing or moving the cursor. For text read back from the drawing.
  void WriteLiteral(std::string_view text);
  void ClearScreen();
  void ClearToEndOfLine();
  void SetWindow(int left, int top, int right, int bottom);
  int WhereCol() const { return curCol_; }
  int WhereRow() const { return curRow_; }
  int WindowWidth() const { return winRight_ - winLeft_ + 1; }
  int WindowHeight() const { return winBottom_ - winTop_ + 1; }
  // The character byte of the Cell under the text cursor.
  std::uint8_t CharAtCursor() const;
  void Bell() { WriteChar(7); }
  std::uint8_t Attr() const { return attr_; }
  void SetAttr(std::uint8_t attr) { attr_ = attr; }

  // Keyboard and time.
  bool KeyReady();
  // Waits for a key and reads it whole: an ordinary key, or an extended key with its scan code.
  keys::PcKey ReadKey();
  // The UTF-8 text of the paste whose key (keys::kPaste) was read last; empty once taken.
  std::string TakePaste() { return std::exchange(paste_, {}); }
  void CopyToClipboard(std::string_view utf8) { terminal_.CopyToClipboard(utf8); }
  void Pause(int ms);
  void StartTone(int hz);
  void StopTone();
  void Beep(int count);
  // Blocks until a key is ready.
  void WaitKey();
  // Shows the screen and blocks until input arrives, a key or a mouse report, for a caller that
  // has just found no key ready.
  void AwaitInput();
  // The wait between two mouse polls: at most ms, cut short by input. With untilInput it may
  // wait for input however long that takes (nothing can change on screen before then).
  void IdleWait(int ms, bool untilInput);

  // Cursor shape.
  void CursorOn() { cursorOn_ = true; }
  void CursorOff() { cursorOn_ = false; }
  bool CursorShown() const { return cursorOn_; }

  // The mouse pointer overlay; the pointer is never stored in the buffer.
  void SetPointer(bool visible, int col, int row);

  // Video buffer access.
  ScreenBytes& Video() { return video_; }
  const ScreenBytes& Video() const { return video_; }
  Cell CellAt(int col, int row) const;
  void PutCell(int col, int row, Cell cell);
  void CopyToVideo(const std::uint8_t* src, int dstOffset, int count);
  void CopyFromVideo(int srcOffset, std::uint8_t* dst, int count) const;
  void SaveScreen();
  void RestoreScreen();
  ScreenBytes& SaveArea() { return saveArea_; }
  const ScreenBytes& SaveArea() const { return saveArea_; }
  // Set while rows 1-24 show something laid over the drawing (a dialog, a help page, a picker, a
  // preview or a marker); otherwise they show the drawing itself. SaveScreen keeps it with the
  // screen and RestoreScreen puts it back.
  void CoverScreen() { screenCovered_ = true; }
  void SetScreenCovered(bool covered) { screenCovered_ = covered; }
  bool ScreenCovered() const { return screenCovered_; }
  void FastWrite(std::string_view text, int col, int row, std::uint8_t attr);

  // How often text output scrolled the whole screen (it never should: row 25 would be lost).
  int ScreenScrolls() const { return screenScrolls_; }

  // Shows the buffer now (the console does so itself before every wait).
  void Present();

 private:
  void LineFeed();
  void ScrollWindowUp();

  Terminal& terminal_;
  bool monochrome_;
  ScreenBytes video_{};
  ScreenBytes saveArea_{};
  std::uint8_t attr_ = 7;
  int winLeft_ = 1, winTop_ = 1, winRight_ = kScreenCols, winBottom_ = kScreenRows;
  int curCol_ = 1, curRow_ = 1;  // relative to the window
  bool cursorOn_ = true;
  bool pointerVisible_ = false;
  int pointerCol_ = 1, pointerRow_ = 1;
  int screenScrolls_ = 0;
  bool screenCovered_ = false;
  bool saveCovered_ = false;
  std::string paste_;
};

// Helpers with no state.
std::uint8_t MakeAttr(int foreground, int background);
std::string StringOfChar(char ch, int count);

}  // namespace tiva::console
