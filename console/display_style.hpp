#pragma once
// How a Cell looks on a terminal: the PC attribute as terminal colours and video attributes, the
// mouse pointer overlay, and the stand-in glyphs for terminals that cannot show Unicode.

#include <cstdint>

#include "console/cell.hpp"

namespace tiva::console {

enum class ColourMode {
  Mono,     // no colours: the monochrome adapter's attributes
  Eight,    // 8 colours: bright foregrounds are bold
  Sixteen,  // 16 colours: bright foregrounds are colours 8-15
};

struct CellStyle {
  int fg = 7;  // terminal colour numbers (ANSI order)
  int bg = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool hidden = false;  // nothing of the character shows
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The terminal colour of a PC colour 0-7 (PC: 1 blue, 3 cyan, 4 red, 6 brown; ANSI: 4, 6, 1, 3).
int AnsiColour(int pcColour);

CellStyle StyleOf(std::uint8_t attr, ColourMode mode);

// The Cell under the mouse pointer in the pointer's colours: its own character, so that the
// pointer never hides the drawing, with the attribute ANDed with 76h (background kept; blinking,
// bright and the lowest foreground bit cleared).
constexpr Cell PointerCell(Cell under) {
  return Cell{under.ch, static_cast<std::uint8_t>(under.attr & 0x76)};
}

// How the cell under the pointer looks: in the pointer's colours where they set it apart, else in
// reverse video (without colours, on a blank whose background they keep, or where they leave the
// attribute as it is), so that the cell the pointer marks as the cursor is always seen.
CellStyle PointerStyle(Cell under, ColourMode mode);

// A cell as a backend shows it: the video buffer's Cell, and whether the pointer is over it.
struct ShownCell {
  Cell cell;
  bool pointer = false;
  friend bool operator==(const ShownCell&, const ShownCell&) = default;
};

inline CellStyle StyleOf(ShownCell shown, ColourMode mode) {
  return shown.pointer ? PointerStyle(shown.cell, mode) : StyleOf(shown.cell.attr, mode);
}

// The terminal's own line-drawing set, for terminals outside a UTF-8 locale.
enum class LineGlyph {
  None,
  HLine,
  VLine,
  ULCorner,
  URCorner,
  LLCorner,
  LRCorner,
  LTee,
  RTee,
  TTee,
  BTee,
  Plus,
  Block,
  Board,
  UArrow,
  DArrow,
  LArrow,
  RArrow,
  Degree,
  PlusMinus,
  Bullet,
  GreaterEqual,
  LessEqual,
  Pi,
  Sterling,
};

// The line-drawing stand-in of a code page 437 character, or None.
LineGlyph LineGlyphOf(std::uint8_t ch);
// The closest plain ASCII character (for a character with no line-drawing stand-in, or a
// terminal without line drawing).
char AsciiOf(std::uint8_t ch);

}  // namespace tiva::console
