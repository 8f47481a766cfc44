#include "screens/images.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/scripted_terminal.hpp"
#include "screens/screen_image.hpp"
#include "support/screen_fixtures.hpp"

namespace tiva::screens {
namespace {

using test::CellOf;

// The image decoded over a screen of '~' in 70h, which no image uses.
ScreenBytes Decoded(std::span<const std::uint8_t> image) {
  ScreenBytes video;
  for (std::size_t i = 0; i < video.size(); i += 2) {
    video[i] = '~';
    video[i + 1] = 0x70;
  }
  DecodeScreenImage(image, video);
  return video;
}

// A text at its place, every cell of it in one colour.
struct Text {
  int col, row;
  std::string text;
  std::uint8_t attr;
};

void ExpectTexts(const ScreenBytes& video, const std::vector<Text>& texts) {
  for (const Text& t : texts) {
    const std::string bytes = cp437::FromUtf8(t.text);
    const int last = t.col + static_cast<int>(bytes.size()) - 1;
    EXPECT_EQ(RowText(video, t.row, t.col, last), t.text) << "row " << t.row << ", col " << t.col;
    for (int col = t.col; col <= last; ++col) {
      EXPECT_EQ(CellOf(video, col, t.row).attr, t.attr)
          << "\"" << t.text << "\" at column " << col << ", row " << t.row;
    }
  }
}

void ExpectBox(const ScreenBytes& video, int l, int t, int r, int b, bool dbl, std::uint8_t attr) {
  const std::string h = dbl ? "═" : "─", v = dbl ? "║" : "│";
  std::string top = dbl ? "╔" : "┌", bottom = dbl ? "╚" : "└";
  for (int col = l + 1; col < r; ++col)
    top += h, bottom += h;
  top += dbl ? "╗" : "┐";
  bottom += dbl ? "╝" : "┘";
  std::vector<Text> texts = {{l, t, top, attr}, {l, b, bottom, attr}};
  for (int row = t + 1; row < b; ++row) {
    texts.push_back({l, row, v, attr});
    texts.push_back({r, row, v, attr});
  }
  ExpectTexts(video, texts);
}

struct Image {
  const char* name;
  std::function<std::span<const std::uint8_t>()> get;
  int left, top, right, bottom;
};

TEST(Images, EachCoversItsRectangle) {
  std::vector<Image> images = {
      {"title", TitleImage, 1, 1, 80, 25},
      {"character table", CharacterTableImage, 1, 1, 80, 25},
      {"shape list", ShapeListImage, 1, 1, 80, 25},
      {"save dialog", SaveDialogImage, 1, 1, 80, 25},
      {"install dialog", InstallDialogImage, 1, 1, 80, 25},
  };
  const int help[][2] = {{1, 25}, {2, 22}, {1, 24}, {1, 25}, {1, 22}, {1, 25}, {3, 22}, {3, 20},
                         {3, 22}, {1, 25}, {1, 25}, {1, 25}, {1, 24}, {1, 25}, {2, 23}};
  for (int t = 1; t <= kHelpTopics; ++t) {
    images.push_back({"help", [t] { return HelpImage(t); }, 1, help[t - 1][0], 77, help[t - 1][1]});
  }
  for (const Image& image : images) {
    const auto bytes = image.get();
    SCOPED_TRACE(std::string(image.name) + " rows " + std::to_string(image.top));
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(std::vector<int>(bytes.begin() + 8, bytes.begin() + 14),
              (std::vector<int>{'W', 'S', image.left, image.top, image.right, image.bottom}));
    const ScreenBytes video = Decoded(bytes);
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenCols; ++col) {
        const bool inside =
            col >= image.left && col <= image.right && row >= image.top && row <= image.bottom;
        const Cell cell = CellOf(video, col, row);
        ASSERT_EQ(cell == (Cell{'~', 0x70}), !inside) << "column " << col << ", row " << row;
      }
    }
  }
  EXPECT_TRUE(HelpImage(0).empty());
  EXPECT_TRUE(HelpImage(16).empty());
}

TEST(Images, TitleScreen) {
  const ScreenBytes video = Decoded(TitleImage());
  ExpectTexts(video, {{13, 20, "TIVA Version 1.00", 0x2F},
                      {29, 25, "Press any key to continue", 0x4F},
                      {4, 21, std::string(74, ' '), 0x2F},
                      {30, 20, std::string(48, ' '), 0x2F},
                      {4, 20, std::string(9, ' '), 0x2F}});
  int letters = 0, shadow = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const Cell cell = CellOf(video, col, row);
      const bool band = row >= 20 && row <= 21 && col >= 4 && col <= 77;
      if (band || row == 25) continue;
      if (row < 3 || row > 17) {
        EXPECT_EQ(cell, (Cell{' ', 0x4F})) << col << "," << row;
        continue;
      }
      const std::string glyph = RowText(video, row, col, col);
      EXPECT_TRUE(glyph == " " || glyph == "█" || glyph == "▀" || glyph == "▄" || glyph == "▐")
          << glyph << " at " << col << "," << row;
      EXPECT_TRUE(cell.attr == 0x4F || cell.attr == 0x48) << col << "," << row;
      if (cell.ch != ' ') ++(cell.attr == 0x4F ? letters : shadow);
    }
  }
  EXPECT_GT(letters, 200);
  EXPECT_GT(shadow, 40);
}

TEST(Images, CharacterTableHoldsEveryCharacterAtItsCell) {
  const ScreenBytes video = Decoded(CharacterTableImage());
  ExpectTexts(video,
              {{31, 1, "CHARACTER SELECTION", 0x1E},
               {45, 5, "EXIT = ESC or Right Mouse Button", 0x0E},
               {8, 25, "Click the mouse on a char or place the cursor on a char and ENTER", 0x4E}});
  ExpectBox(video, 4, 6, 76, 23, true, 0x07);
  struct Row {
    int row;
    std::string chars;
    std::uint8_t attr;
  };
  const std::vector<Row> rows = {
      {7, "abcdefghijklmnopqr", 0x0B}, {8, "stuvwxyz", 0x0B},
      {9, "ABCDEFGHIJKLMNOPQR", 0x0B}, {10, "STUVWXYZ", 0x0B},
      {11, "0123456789", 0x0F},        {12, ".,'\";:[]{}-_=+*&^%", 0x0A},
      {13, "$#@!()`\\/?<>", 0x0A},     {15, "\xB3\xC4\xDA\xBF\xC0\xD9\xC3\xB4\xC2\xC1\xC5", 0x0C},
      {21, "\x10\x11\x1E\x1F", 0x0E},
  };
  int offered = 0;
  for (int row = 7; row <= 22; ++row) {
    std::string chars;
    std::uint8_t attr = 0;
    for (const Row& r : rows) {
      if (r.row == row) chars = r.chars, attr = r.attr;
    }
    for (int col = 5; col <= 75; ++col) {
      const int k = (col - 6) / 4;
      const bool offers = col >= 6 && (col - 6) % 4 == 0 && k < static_cast<int>(chars.size());
      const Cell cell = CellOf(video, col, row);
      if (offers) {
        ++offered;
        EXPECT_EQ(cell, (Cell{static_cast<std::uint8_t>(chars[static_cast<std::size_t>(k)]), attr}))
            << "column " << col << ", row " << row;
      } else {
        EXPECT_EQ(cell.ch, ' ') << "column " << col << ", row " << row;
      }
    }
  }
  EXPECT_EQ(offered, 107);
}

TEST(Images, ShapeListDrawingsAndLegend) {
  const ScreenBytes video = Decoded(ShapeListImage());
  ExpectTexts(video,
              {{33, 1, "SHAPE SELECTION", 0x1E},
               {51, 3, "EXIT = ESC or Right Button", 0x0C},
               {7, 25, "Click the mouse on a shape or place the cursor on a shape and enter", 0x0E},
               // disk
               {43, 5, "_____", 0x0B},
               {42, 6, "(_____)", 0x0B},
               {42, 7, "│DISK │", 0x0B},
               {42, 8, "│ I/O │", 0x0B},
               {42, 9, "└─────┘", 0x0B},
               // process and dotted process
               {6, 6, "┌───────────┐   ┌∙∙∙∙∙∙∙∙∙∙∙┐", 0x0B},
               {6, 7, "│  PROCESS  │   ∙  PROCESS  ∙", 0x0B},
               {6, 8, "│           │   ∙           ∙", 0x0B},
               {6, 9, "└───────────┘   └∙∙∙∙∙∙∙∙∙∙∙┘", 0x0B},
               // document, tape, connector
               {6, 11, "┌───────────┐       ____            __", 0x0B},
               {6, 12, "│ DOCUMENT  │      /    \\          /  \\", 0x0B},
               {6, 13, "│     ┌─────┘     │ TAPE │        *CONN*", 0x0B},
               {6, 14, " \\___/            │ I/O  │         \\__/", 0x0B},
               {25, 15, "\\____/___", 0x0B},
               // decision
               {6, 15, "      *      ", 0x0B},
               {6, 16, "    *   *    ", 0x0B},
               {6, 17, "  *       *  ", 0x0B},
               {6, 18, "* DECISION  *", 0x0B},
               {6, 19, "  *       *  ", 0x0B},
               {6, 20, "    *   *    ", 0x0B},
               {6, 21, "      *      ", 0x0B},
               // arrows, yes and no
               {26, 18, "│  ▲", 0x0B},
               {26, 19, "▼  │      yes", 0x0B},
               {27, 21, "──►", 0x0B},
               {27, 22, "◄──      no", 0x0B},
               // legend heading
               {55, 6, "Alt keys", 0x0C},
               {63, 6, " to select", 0x0E},
               {54, 7, "new shape here or in", 0x0E},
               {56, 8, "previous screen", 0x0E}});
  ExpectBox(video, 4, 4, 76, 23, false, 0x0B);
  ExpectBox(video, 52, 5, 74, 22, true, 0x0A);

  struct Legend {
    std::string line;
    int letter;  // the column of the Alt key's letter within the name
  };
  const Legend legend[] = {
      {"Alt-P = Process ──", 62},  {"Alt-S = ProceSs ∙∙", 67}, {"Alt-I = DIsk I/O", 63},
      {"Alt-C = Connector", 62},   {"Alt-O = DOcument", 63},   {"Alt-T = Tape I/O", 62},
      {"Alt-E = DEcision", 63},    {"Alt-U = Up Arrow", 62},   {"Alt-D = Down Arrow", 62},
      {"Alt-R = Right Arrow", 62}, {"Alt-L = Left Arrow", 62}, {"Alt-Y = yes", 62},
      {"Alt-N = no", 62},
  };
  for (int i = 0; i < 13; ++i) {
    const int row = 9 + i;
    const Legend& l = legend[i];
    const int last = 53 + static_cast<int>(cp437::FromUtf8(l.line).size());
    EXPECT_EQ(RowText(video, row, 54, last), l.line);
    for (int col = 53; col <= 73; ++col) {
      const std::uint8_t want = (col >= 54 && col <= 58) || col == l.letter ? 0x0C
                                : col == 60                                 ? 0x0F
                                                                            : 0x0B;
      EXPECT_EQ(CellOf(video, col, row).attr, want) << l.line << " column " << col;
    }
  }
}

TEST(Images, SaveDialog) {
  const ScreenBytes video = Decoded(SaveDialogImage());
  ExpectBox(video, 1, 1, 80, 19, true, 0x0C);
  ExpectBox(video, 26, 2, 55, 6, false, 0x1E);
  ExpectBox(video, 6, 8, 42, 12, false, 0x0E);
  ExpectBox(video, 26, 16, 49, 18, false, 0x0E);
  ExpectTexts(video, {{30, 4, "Save Document To File", 0x1E},
                      {27, 3, std::string(28, ' '), 0x1E},
                      {8, 10, "SELECT FILE NAME =====>", 0x0B},
                      {28, 17, "FILE EXTENSION =", 0x0B},
                      {58, 22, "Press ESC to abort", 0x1E}});
}

TEST(Images, InstallDialog) {
  const ScreenBytes video = Decoded(InstallDialogImage());
  ExpectBox(video, 1, 1, 80, 25, true, 0x0E);
  ExpectBox(video, 25, 3, 54, 5, false, 0x4F);
  ExpectBox(video, 12, 8, 67, 16, false, 0x0B);
  ExpectBox(video, 27, 17, 54, 23, false, 0x0B);
  ExpectTexts(video, {{28, 4, "TIVA INSTALLATION OPTIONS", 0x4F},
                      {58, 7, "Press ESC to abort", 0x0E},
                      {14, 10, "EXISTING PATH WHERE TIVA WORK FILES ARE SAVED", 0x0B},
                      {14, 13, "ENTER NEW PATH WHERE TIVA WORK FILES ARE TO BE SAVED", 0x0B},
                      {29, 18, "FORMFEED PRINTER", 0x0B},
                      {33, 19, "1 = Before", 0x0B},
                      {33, 20, "2 = After", 0x0B},
                      {33, 21, "3 = Before & After", 0x0B},
                      {33, 22, "4 = No Formfeed", 0x0B}});
}

}  // namespace
}  // namespace tiva::screens
