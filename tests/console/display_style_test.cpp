#include "console/display_style.hpp"

#include <gtest/gtest.h>

namespace tiva::console {
namespace {

TEST(DisplayStyle, PcColoursTakeTheTerminalsOrder) {
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // black blue green cyan red magenta brown grey
  for (int pc = 0; pc < 8; ++pc)
    EXPECT_EQ(AnsiColour(pc), expected[pc]) << "PC colour " << pc;
}

TEST(DisplayStyle, AttributesByColourMode) {
  struct Case {
    std::uint8_t attr;
    ColourMode mode;
    CellStyle style;
  };
  using enum ColourMode;
  const Case cases[] = {
      {11, Sixteen, {.fg = 14, .bg = 0}},                  // light cyan
      {11, Eight, {.fg = 6, .bg = 0, .bold = true}},       // cyan made bright by bold
      {12, Sixteen, {.fg = 9, .bg = 0}},                   // light red
      {14, Sixteen, {.fg = 11, .bg = 0}},                  // yellow
      {142, Sixteen, {.fg = 11, .bg = 0, .blink = true}},  // blinking yellow
      {79, Sixteen, {.fg = 15, .bg = 1}},                  // white on red
      {0x16, Eight, {.fg = 3, .bg = 4}},                   // brown on blue
      {112, Mono, {.reverse = true}},                      // black on grey
      {15, Mono, {.bold = true}},                          // bright
      {0x01, Mono, {.underline = true}},                   // underline
      {0x00, Mono, {.hidden = true}},                      // nothing shows
      {0x8b, Mono, {.bold = true, .blink = true}},         // blinking bright
  };
  for (const auto& c : cases) {
    const CellStyle got = StyleOf(c.attr, c.mode);
    EXPECT_EQ(got, c.style) << "attribute " << int(c.attr) << " mode " << int(c.mode) << ": fg "
                            << got.fg << " bg " << got.bg << " bold " << got.bold;
  }
}

TEST(DisplayStyle, PointerKeepsTheCharacterInItsOwnColours) {
  EXPECT_EQ(PointerCell(Cell{'x', 0x1f}), (Cell{'x', 0x16}));
  EXPECT_EQ(PointerCell(Cell{196, 0x8b}), (Cell{196, 0x02}));
}

// The cell under the pointer always differs from the same cell without it.
TEST(DisplayStyle, PointerCellStandsOutInEveryColourMode) {
  struct Case {
    Cell under;
    ColourMode mode;
    CellStyle style;
  };
  using enum ColourMode;
  const Case cases[] = {
      {{196, 0x0b}, Sixteen, {.fg = 2, .bg = 0}},                   // ─ in green
      {{'x', 0x1f}, Sixteen, {.fg = 3, .bg = 4}},                   // brown on blue
      {{'x', 0x8e}, Sixteen, {.fg = 3, .bg = 0}},                   // no longer blinking
      {{196, 0x0b}, Eight, {.fg = 2, .bg = 0}},                     // bold cleared
      {{' ', 0x0b}, Sixteen, {.fg = 2, .bg = 0, .reverse = true}},  // a blank keeps black
      {{0, 0x1f}, Eight, {.fg = 3, .bg = 4, .reverse = true}},      // NUL shows as a blank
      {{'x', 0x70}, Sixteen, {.fg = 0, .bg = 7, .reverse = true}},  // the rule keeps 70h
      {{'x', 0x16}, Eight, {.fg = 3, .bg = 4, .reverse = true}},    // and 16h
      {{196, 0x0b}, Mono, {.bold = true, .reverse = true}},         // no colours
      {{' ', 0x07}, Mono, {.reverse = true}},                       //
      {{'x', 0x70}, Mono, {}},                                      // reversed back
      {{'x', 0x00}, Mono, {.reverse = true, .hidden = true}},       // a block
      {{'x', 0x81}, Mono, {.blink = true, .reverse = true, .underline = true}},
  };
  for (const auto& c : cases) {
    const CellStyle got = PointerStyle(c.under, c.mode);
    EXPECT_EQ(got, c.style) << "cell " << int(c.under.ch) << "/" << int(c.under.attr) << " mode "
                            << int(c.mode) << ": fg " << got.fg << " bg " << got.bg << " reverse "
                            << got.reverse;
    EXPECT_NE(got, StyleOf(c.under.attr, c.mode));
    EXPECT_EQ(StyleOf(ShownCell{c.under, true}, c.mode), got);
    EXPECT_EQ(StyleOf(ShownCell{c.under, false}, c.mode), StyleOf(c.under.attr, c.mode));
  }
}

TEST(DisplayStyle, StandInsOutsideUnicode) {
  EXPECT_EQ(LineGlyphOf(196), LineGlyph::HLine);
  EXPECT_EQ(LineGlyphOf(186), LineGlyph::VLine);
  EXPECT_EQ(LineGlyphOf(201), LineGlyph::ULCorner);
  EXPECT_EQ(LineGlyphOf(217), LineGlyph::LRCorner);
  EXPECT_EQ(LineGlyphOf(206), LineGlyph::Plus);
  EXPECT_EQ(LineGlyphOf('A'), LineGlyph::None);
  EXPECT_EQ(AsciiOf('A'), 'A');
  EXPECT_EQ(AsciiOf(130), 'e');  // é
  EXPECT_EQ(AsciiOf(175), '>');  // »
  EXPECT_EQ(AsciiOf(196), '-');
  EXPECT_EQ(AsciiOf(179), '|');
  EXPECT_EQ(AsciiOf(0), ' ');
  for (int ch = 0; ch < 256; ++ch) {
    const char a = AsciiOf(static_cast<std::uint8_t>(ch));
    EXPECT_TRUE(a >= 32 && a < 127) << ch;
  }
}

}  // namespace
}  // namespace tiva::console
