#include "screens/screen_image.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/screen_fixtures.hpp"

namespace tiva::screens {
namespace {

using test::CellOf;

ScreenBytes Filled(std::uint8_t ch, std::uint8_t attr) {
  ScreenBytes video;
  for (int i = 0; i < kScreenBytes; i += 2) {
    video[static_cast<std::size_t>(i)] = ch;
    video[static_cast<std::size_t>(i) + 1] = attr;
  }
  return video;
}

CellRect Blank(int l, int t, int r, int b, Cell cell) {
  CellRect rect{l, t, r, b, {}};
  rect.cells.assign(static_cast<std::size_t>(rect.Width() * rect.Height()), cell);
  return rect;
}

// Decodes onto a screen of '~' so that cells the image must not touch stay recognisable.
void ExpectRoundTrip(const CellRect& rect) {
  ScreenBytes video = Filled('~', 0x70);
  const ScreenBytes before = video;
  DecodeScreenImage(EncodeScreenImage(rect), video);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const bool inside =
          col >= rect.left && col <= rect.right && row >= rect.top && row <= rect.bottom;
      const Cell want = inside ? rect.At(col, row) : CellOf(before, col, row);
      const bool transparent = want.ch == kTransparentChar && want.attr == kTransparentAttr;
      EXPECT_EQ(CellOf(video, col, row), transparent ? CellOf(before, col, row) : want)
          << "column " << col << ", row " << row;
    }
  }
}

TEST(ScreenImage, HeaderDescribesTheRectangle) {
  const auto image = EncodeScreenImage(Blank(1, 3, 77, 22, Cell{' ', 0x0F}));
  ASSERT_GE(image.size(), 16u);
  const std::vector<std::uint8_t> header(image.begin(), image.begin() + 14);
  const int start = CellOffset(1, 3);
  const int total = 154 * 20;
  EXPECT_EQ(header,
            (std::vector<std::uint8_t>{
                static_cast<std::uint8_t>(start & 0xFF), static_cast<std::uint8_t>(start >> 8), 154,
                0, 20, 0, static_cast<std::uint8_t>(total & 0xFF),
                static_cast<std::uint8_t>(total >> 8), 'W', 'S', 1, 3, 77, 22}));
  // 20 x 77 = 1540 blanks: six runs of 256 and one of 4 in each stream; the last attribute
  // run is written as 256 too.
  const int toAttrs = image[14] | (image[15] << 8);
  EXPECT_EQ(toAttrs, 2 + 7 * 2);
  const std::vector<std::uint8_t> chars(image.begin() + 16, image.begin() + 30);
  const std::vector<std::uint8_t> attrs(image.begin() + 30, image.end());
  EXPECT_EQ(chars, (std::vector<std::uint8_t>{32, 0, 32, 0, 32, 0, 32, 0, 32, 0, 32, 0, 32, 4}));
  EXPECT_EQ(attrs, (std::vector<std::uint8_t>{15, 0, 15, 0, 15, 0, 15, 0, 15, 0, 15, 0, 15, 0}));
}

TEST(ScreenImage, RoundTrips) {
  // A whole blank screen: runs of exactly 256 are written with count 0.
  ExpectRoundTrip(Blank(1, 1, 80, 25, Cell{' ', 0x4F}));

  // Line runs that go on past the end of a row, single characters between them, NUL runs.
  CellRect lines = Blank(20, 5, 29, 9, Cell{0, 0x0B});
  for (int i = 3; i < 28; ++i)
    lines.cells[static_cast<std::size_t>(i)] = Cell{196, 0x0C};
  for (int i = 30; i < 45; ++i)
    lines.cells[static_cast<std::size_t>(i)] = Cell{205, 0x0A};
  lines.At(25, 9) = Cell{'x', 0x1E};
  lines.At(20, 8) = Cell{219, 0x48};
  ExpectRoundTrip(lines);

  // Changing attributes cell by cell, and more than 256 cells of one attribute.
  CellRect colours = Blank(1, 1, 80, 6, Cell{'A', 0x07});
  for (std::size_t i = 0; i < 80; ++i)
    colours.cells[i].attr = static_cast<std::uint8_t>(i);
  ExpectRoundTrip(colours);

  // The transparent Cell keeps what the screen held; 176 in another colour is written.
  CellRect holes = Blank(70, 20, 80, 25, Cell{'#', 0x0F});
  holes.At(70, 20) = Cell{kTransparentChar, kTransparentAttr};
  holes.At(80, 25) = Cell{kTransparentChar, kTransparentAttr};
  holes.At(75, 22) = Cell{kTransparentChar, 0x64};
  holes.At(76, 22) = Cell{177, kTransparentAttr};
  ExpectRoundTrip(holes);

  ExpectRoundTrip(Blank(40, 12, 40, 12, Cell{'z', 0x8E}));
}

TEST(ScreenImage, ZeroCountCoversTheRestOfTheImage) {
  // 3 x 2 at (10, 4): "ab" then a run of four blanks; one attribute pair with count 0.
  const std::vector<std::uint8_t> image = {static_cast<std::uint8_t>(CellOffset(10, 4) & 0xFF),
                                           static_cast<std::uint8_t>(CellOffset(10, 4) >> 8),
                                           6,
                                           0,
                                           2,
                                           0,
                                           12,
                                           0,
                                           'W',
                                           'S',
                                           10,
                                           4,
                                           12,
                                           5,
                                           2 + 4,
                                           0,
                                           'a',
                                           'b',
                                           ' ',
                                           4,
                                           0x1E,
                                           0};
  ScreenBytes video = Filled('~', 0x70);
  DecodeScreenImage(image, video);
  EXPECT_EQ(CellOf(video, 10, 4), (Cell{'a', 0x1E}));
  EXPECT_EQ(CellOf(video, 11, 4), (Cell{'b', 0x1E}));
  for (int col = 10; col <= 12; ++col)
    EXPECT_EQ(CellOf(video, col, 5), (Cell{' ', 0x1E}));
  EXPECT_EQ(CellOf(video, 12, 4), (Cell{' ', 0x1E}));
  EXPECT_EQ(CellOf(video, 13, 4), (Cell{'~', 0x70}));
  EXPECT_EQ(CellOf(video, 10, 6), (Cell{'~', 0x70}));
}

TEST(ScreenImage, EncoderEndsWithAZeroCount) {
  const auto image = EncodeScreenImage(Blank(1, 1, 4, 1, Cell{'-', 0x0F}));
  EXPECT_EQ(image.back(), 0);
  EXPECT_EQ(image[image.size() - 2], 0x0F);
}

TEST(ScreenImage, MalformedImagesStayInsideTheBuffer) {
  const auto good = EncodeScreenImage(Blank(1, 20, 80, 25, Cell{'q', 0x1F}));
  for (std::size_t cut : {0u, 5u, 16u, 17u, 100u, 480u}) {
    ScreenBytes video = Filled('~', 0x70);
    DecodeScreenImage(std::span(good).first(cut), video);
    EXPECT_EQ(CellOf(video, 1, 1), (Cell{'~', 0x70})) << cut;
  }
  // A start offset near the end and rows that run off the bottom of the screen.
  std::vector<std::uint8_t> wild = good;
  wild[0] = 0x90;
  wild[1] = 0x0F;  // 3984
  wild[4] = 200;
  ScreenBytes video = Filled('~', 0x70);
  DecodeScreenImage(wild, video);
  EXPECT_EQ(CellOf(video, 73, 25), (Cell{'q', 0x1F}));
}

}  // namespace
}  // namespace tiva::screens
