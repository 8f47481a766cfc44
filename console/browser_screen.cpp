#include "console/browser_screen.hpp"

#include "console/cp437.hpp"
#include "console/display_style.hpp"

namespace tiva::console {
namespace {

void AppendNumber(std::string& out, int n) {
  out += std::to_string(n);
}

void MoveTo(std::string& out, int col, int row) {
  out += "\x1b[";
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, col);
  out += 'H';
}

// xterm.js shows no blinking text of its own: a blinking cell takes its colour from a palette
// entry that the page animates.
void AppendStyle(std::string& out, const CellStyle& style) {
  out += "\x1b[0;";
  if (style.blink) {
    out += "38;5;";
    AppendNumber(out, kBlinkPaletteBase + style.fg);
  } else {
    AppendNumber(out, style.fg < 8 ? 30 + style.fg : 90 + style.fg - 8);
  }
  out += ';';
  AppendNumber(out, 40 + style.bg);
  if (style.reverse) out += ";7";
  out += 'm';
}

}  // namespace

std::string ScreenSetUp() {
  // Without auto-wrap a character at the last cell of the last row never scrolls the screen.
  return "\x1b[?7l\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
}

std::string BrowserScreen::Update(const ScreenBytes& video, const Overlay& overlay) {
  std::array<ShownCell, kScreenCols * kScreenRows> frame;
  for (int i = 0; i < kScreenCols * kScreenRows; ++i)
    frame[i] = {Cell{video[2 * i], video[2 * i + 1]}};
  const auto inside = [](int col, int row) {
    return col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
  };
  if (overlay.pointerVisible && inside(overlay.pointerCol, overlay.pointerRow))
    frame[(overlay.pointerRow - 1) * kScreenCols + overlay.pointerCol - 1].pointer = true;

  std::string out;
  if (!valid_) out += "\x1b[0m\x1b[2J";
  // Where the terminal's cursor stands after what was written so far (0: not known), and the
  // style last set.
  int atCol = 0;
  int atRow = 0;
  bool styled = false;
  CellStyle last;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const int i = (row - 1) * kScreenCols + col - 1;
      const ShownCell cell = frame[i];
      if (valid_ && cell == shown_[i]) continue;
      if (atCol != col || atRow != row) MoveTo(out, col, row);
      const CellStyle style = StyleOf(cell, ColourMode::Sixteen);
      if (!styled || style != last) {
        AppendStyle(out, style);
        last = style;
        styled = true;
      }
      cp437::AppendUtf8(out, cp437::ToUnicode(cell.cell.ch));
      // At the last column the cursor stays where it is.
      atCol = col < kScreenCols ? col + 1 : 0;
      atRow = row;
    }
  }
  shown_ = frame;
  valid_ = true;

  const bool cursor = overlay.cursorVisible && inside(overlay.cursorCol, overlay.cursorRow);
  if (cursor &&
      (!out.empty() || overlay.cursorCol != cursorCol_ || overlay.cursorRow != cursorRow_))
    MoveTo(out, overlay.cursorCol, overlay.cursorRow);
  cursorCol_ = overlay.cursorCol;
  cursorRow_ = overlay.cursorRow;
  if (static_cast<int>(cursor) != cursorVisible_) {
    out += cursor ? "\x1b[?25h" : "\x1b[?25l";
    cursorVisible_ = cursor ? 1 : 0;
  }
  return out;
}

}  // namespace tiva::console
