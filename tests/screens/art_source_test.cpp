#include "screens/art_source.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tiva::screens {
namespace {

TEST(ArtSource, ReadsCharactersAndColoursPaddingShortRows) {
  const CellRect rect = ParseArt(
      "# a comment\n"
      "area 10 4 14 6\n"
      "colour . 0F  ground\n"
      "colour r 4F\n"
      "\n"
      "art\n"
      "┌─╥┐\r\n"
      "\n"
      "#x░►\n"
      "colours\n"
      " rr\n"
      "\n"
      "rrrrr\n"
      "# trailing comment\n");
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 4);
  EXPECT_EQ(rect.right, 14);
  EXPECT_EQ(rect.bottom, 6);
  ASSERT_EQ(rect.cells.size(), 15u);
  EXPECT_EQ(rect.At(10, 4), (Cell{218, 0x0F}));
  EXPECT_EQ(rect.At(11, 4), (Cell{196, 0x4F}));
  EXPECT_EQ(rect.At(12, 4), (Cell{210, 0x4F}));
  EXPECT_EQ(rect.At(13, 4), (Cell{191, 0x0F}));
  EXPECT_EQ(rect.At(14, 4), (Cell{' ', 0x0F}));
  for (int col = 10; col <= 14; ++col)
    EXPECT_EQ(rect.At(col, 5), (Cell{' ', 0x0F}));
  // An art row may start with "#": inside the sections every line is a row.
  EXPECT_EQ(rect.At(10, 6), (Cell{'#', 0x4F}));
  EXPECT_EQ(rect.At(12, 6), (Cell{176, 0x4F}));
  EXPECT_EQ(rect.At(13, 6), (Cell{16, 0x4F}));
  EXPECT_EQ(rect.At(14, 6), (Cell{' ', 0x4F}));
}

TEST(ArtSource, FaultsNameTheirLine) {
  const std::string head = "area 1 1 3 2\ncolour . 07\nart\n";
  struct Case {
    std::string text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {head + "abcd\n\ncolours\n\n\n", 4, "4 cells wide"},
      {head + "a\tb\n\ncolours\n\n\n", 4, "U+0009"},
      {head + "€\n\ncolours\n\n\n", 4, "U+20AC"},
      {head + "\xE2\x94\n\ncolours\n\n\n", 4, "malformed"},
      {head + "a\n\ncolours\n.x\n\n", 7, "'x'"},
      {head + "a\n\ncolours\n....\n\n", 7, "4 cells wide"},
      {head + "a\n\ncolours\n\n", 7, "colours end"},
      {head + "a\n", 4, "art ends"},
      {head + "a\n\nmore\n", 6, "colours section"},
      {head + "a\n\ncolours\n\n\nextra\n", 9, "after the colours"},
      {"colour . 07\nart\n", 2, "no area"},
      {"area 1 1 3 2\nart\n", 2, "no colour"},
      {"area 0 1 3 2\n", 1, "outside the screen"},
      {"area 5 1 3 2\n", 1, "outside the screen"},
      {"area 1 1 81 2\n", 1, "outside the screen"},
      {"area 1 1 3\n", 1, "area wants"},
      {"area 1 1 3 x2\n", 1, "not a number"},
      {"area 1 1 3 2\ncolour . 07\ncolour . 0F\n", 3, "twice"},
      {"area 1 1 3 2\ncolour . 7\n", 2, "colour wants"},
      {"area 1 1 3 2\ncolour . 0G\n", 2, "not a number"},
      {"area 1 1 3 2\npicture\n", 2, "unknown line"},
      {"# only a comment\n", 1, "no art section"},
  };
  for (const Case& c : cases) {
    try {
      ParseArt(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ArtError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << e.what() << " for: " << c.text;
    }
  }
}

}  // namespace
}  // namespace tiva::screens
