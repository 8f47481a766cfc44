// The display side of the real terminal: the video buffer and its overlay drawn through ncurses,
// which sends the terminal only what changed.
#include <curses.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "console/cp437.hpp"
#include "console/curses_impl.hpp"

namespace tiva {
namespace {

using console::ColourMode;
using console::LineGlyph;

chtype AcsOf(LineGlyph glyph) {
  switch (glyph) {
    case LineGlyph::HLine:
      return ACS_HLINE;
    case LineGlyph::VLine:
      return ACS_VLINE;
    case LineGlyph::ULCorner:
      return ACS_ULCORNER;
    case LineGlyph::URCorner:
      return ACS_URCORNER;
    case LineGlyph::LLCorner:
      return ACS_LLCORNER;
    case LineGlyph::LRCorner:
      return ACS_LRCORNER;
    case LineGlyph::LTee:
      return ACS_LTEE;
    case LineGlyph::RTee:
      return ACS_RTEE;
    case LineGlyph::TTee:
      return ACS_TTEE;
    case LineGlyph::BTee:
      return ACS_BTEE;
    case LineGlyph::Plus:
      return ACS_PLUS;
    case LineGlyph::Block:
      return ACS_BLOCK;
    case LineGlyph::Board:
      return ACS_CKBOARD;
    case LineGlyph::UArrow:
      return ACS_UARROW;
    case LineGlyph::DArrow:
      return ACS_DARROW;
    case LineGlyph::LArrow:
      return ACS_LARROW;
    case LineGlyph::RArrow:
      return ACS_RARROW;
    case LineGlyph::Degree:
      return ACS_DEGREE;
    case LineGlyph::PlusMinus:
      return ACS_PLMINUS;
    case LineGlyph::Bullet:
      return ACS_BULLET;
    case LineGlyph::GreaterEqual:
      return ACS_GEQUAL;
    case LineGlyph::LessEqual:
      return ACS_LEQUAL;
    case LineGlyph::Pi:
      return ACS_PI;
    case LineGlyph::Sterling:
      return ACS_STERLING;
    case LineGlyph::None:
      break;
  }
  return ' ';
}

// Pair 0 is light grey on black (see InitColours); the others follow in a fixed order, so that
// a terminal with only 64 pairs still has one for each of 8 x 8 combinations.
int PairOf(const console::CellStyle& style, ColourMode mode) {
  if (mode == ColourMode::Mono) return 0;
  const int fgCount = mode == ColourMode::Sixteen ? 16 : 8;
  return (style.fg ^ 7) + fgCount * style.bg;
}

}  // namespace

void CursesTerminal::Impl::InitColours() {
  const char* noColor = std::getenv("NO_COLOR");
  if ((noColor != nullptr && *noColor != '\0') || !has_colors() || start_color() == ERR) {
    colours = ColourMode::Mono;
    return;
  }
  if (COLORS >= 16 && COLOR_PAIRS >= 128) {
    colours = ColourMode::Sixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    colours = ColourMode::Eight;
  } else {
    colours = ColourMode::Mono;
    return;
  }
  // The PC's screen is light grey on black whatever the terminal's own colours are.
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  const int fgCount = colours == ColourMode::Sixteen ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < fgCount; ++fg) {
      const int pair = (fg ^ 7) + fgCount * bg;
      if (pair != 0)
        init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
    }
  }
}

bool CursesTerminal::Impl::TooSmall() const {
  return LINES < kScreenRows || COLS < kScreenCols;
}

void CursesTerminal::Impl::DrawCell(int col, int row, console::ShownCell look) {
  const Cell cell = look.cell;
  const console::CellStyle style = console::StyleOf(look, colours);
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.blink) attrs |= A_BLINK;
  if (style.reverse) attrs |= A_REVERSE;
  if (style.underline) attrs |= A_UNDERLINE;
  const int pair = PairOf(style, colours);
  const std::uint8_t ch = style.hidden ? ' ' : cell.ch;
  if (utf8) {
    const wchar_t text[2] = {static_cast<wchar_t>(cp437::ToUnicode(ch)), 0};
    cchar_t wide;
    setcchar(&wide, text, attrs, static_cast<short>(pair), nullptr);
    mvwadd_wch(stdscr, row - 1, col - 1, &wide);
    return;
  }
  const LineGlyph glyph = console::LineGlyphOf(ch);
  const chtype glyphChar =
      glyph != LineGlyph::None ? AcsOf(glyph) : static_cast<unsigned char>(console::AsciiOf(ch));
  mvwaddch(stdscr, row - 1, col - 1, glyphChar | attrs | COLOR_PAIR(pair));
}

void CursesTerminal::Impl::SetCursor(bool visible) {
  const int state = visible ? 1 : 0;
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (state != cursorState) {
    curs_set(state);
    cursorState = state;
  }
}

void CursesTerminal::Impl::Draw() {
  const auto inside = [](int col, int row) {
    return col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
  };
  const int pointer = overlay.pointerVisible && inside(overlay.pointerCol, overlay.pointerRow)
                          ? (overlay.pointerRow - 1) * kScreenCols + overlay.pointerCol - 1
                          : -1;
  const auto holds = [](int cell, int first) {
    return cell >= first && cell < first + kScreenCols;
  };
  // Most frames change a row or two: rows whose bytes and pointer are as last drawn are skipped
  // whole.
  for (int first = 0; first < kScreenCols * kScreenRows; first += kScreenCols) {
    if (!repaint && !holds(pointer, first) && !holds(drawnPointer, first) &&
        std::memcmp(&video[2 * first], &drawn[2 * first], 2 * kScreenCols) == 0)
      continue;
    for (int i = first; i < first + kScreenCols; ++i) {
      const console::ShownCell cell{Cell{video[2 * i], video[2 * i + 1]}, i == pointer};
      if (!repaint && cell == shown[i]) continue;
      DrawCell(i % kScreenCols + 1, i / kScreenCols + 1, cell);
      shown[i] = cell;
    }
  }
  drawn = video;
  drawnPointer = pointer;
  repaint = false;
  const bool cursor = overlay.cursorVisible && inside(overlay.cursorCol, overlay.cursorRow);
  SetCursor(cursor);
  if (cursor) wmove(stdscr, overlay.cursorRow - 1, overlay.cursorCol - 1);
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesTerminal::Impl::DrawNotice() {
  werase(stdscr);
  const char* times = utf8 ? " \u00d7 " : " x ";
  std::string notice = std::string("Make the window at least 80") + times + "25";
  if (MayQuitWhileSmall()) notice += utf8 ? " \u2014 Esc quits" : " - Esc quits";
  const std::string size = "This window: " + std::to_string(COLS) + times + std::to_string(LINES);
  mvwaddstr(stdscr, 0, 0, notice.c_str());
  mvwaddstr(stdscr, COLS < static_cast<int>(notice.size()) ? 3 : 1, 0, size.c_str());
  SetCursor(false);
  wnoutrefresh(stdscr);
  doupdate();
  repaint = true;
}

void CursesTerminal::Present(const ScreenBytes& video, const Overlay& overlay) {
  Impl& m = *impl_;
  if (m.restored || m.gone) return;
  // Shown already: a wait after a wait changes nothing on the terminal.
  if (m.presented && !m.repaint && video == m.video && overlay == m.overlay && !m.TooSmall())
    return;
  m.video = video;
  m.overlay = overlay;
  m.presented = true;
  if (m.TooSmall()) {
    m.WaitUntilBigEnough();
    return;
  }
  m.Draw();
}

}  // namespace tiva
