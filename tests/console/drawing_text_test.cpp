#include "console/drawing_text.hpp"

#include <gtest/gtest.h>

#include "console/cp437.hpp"

namespace tiva::console {
namespace {

using literals::operator""_cp;

TEST(DrawingTextTest, StrictUtf8) {
  EXPECT_EQ(DecodeUtf8("a\u2500\U0001F600"), (std::u32string{U'a', U'\u2500', U'\U0001F600'}));
  for (const char* bad : {"\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "\xE2\x94", "\x80", "\xFF"}) {
    EXPECT_FALSE(DecodeUtf8(bad)) << bad;
  }
}

TEST(DrawingTextTest, Utf8DrawingsAreToldFromCodePage437) {
  struct Case {
    std::vector<std::string> lines;
    bool utf8;
    const char* name;
  };
  for (const auto& [lines, utf8, name] : {
           Case{{"\u250c\u2500\u2510", "\u2502 \u2502"}, true, "lines made elsewhere"},
           Case{{"plain", "ascii"}, false, "nothing outside ASCII"},
           Case{{"\xC4\xBF"}, false, "valid UTF-8 for a character outside code page 437"},
           Case{{"\u256D\u2500\u256E"}, false, "rounded corners have no code page 437 form"},
           Case{{"\xDA\xC4\xBF"}, false, "not UTF-8"},
       }) {
    EXPECT_EQ(Utf8DrawingLines(lines).has_value(), utf8) << name;
  }
  EXPECT_EQ(Utf8DrawingLines({"\u250c\u2500\u2510", "", "\u25ba\u2592\u2219"}),
            (std::vector<std::string>{"\xDA\xC4\xBF", "", "\x10\xB1\xF9"}));
}

TEST(DrawingTextTest, Utf8ExportTrimsAndPrefixes) {
  const std::vector<std::string> lines = {"\xDA\xC4\xBF   ", "\xB3 \xB3", "   ",
                                          "\xC0\xC4\xD9",    "",          "    "};
  EXPECT_EQ(ExportUtf8(lines), "\u250c\u2500\u2510\n\u2502 \u2502\n\n\u2514\u2500\u2518\n");
  EXPECT_EQ(ExportUtf8(lines, "// "),
            "// \u250c\u2500\u2510\n// \u2502 \u2502\n//\n// \u2514\u2500\u2518\n");
  EXPECT_EQ(ExportUtf8({"  ", ""}), "");
}

TEST(DrawingTextTest, AsciiExport) {
  const std::vector<std::string> lines = {"\xC9\xCD\xCB\xCD\xBB \xDA\xF9\xF9\xBF x\x10",
                                          "\xBA \xBA \xBA \xF9  \xF9 \x1E\x1F\x11",
                                          "\xC8\xCD\xCA\xCD\xBC \xC0\xF9\xF9\xD9 \xB0\xDB\x82\xE3"};
  EXPECT_EQ(ExportAscii(lines, "# "),
            "# +-+-+ +..+ x>\n"
            "# | | | :  : ^v<\n"
            "# +-+-+ +..+ ##ep\n");
  for (int ch = 0; ch < 256; ++ch) {
    const std::string text = ExportAscii({std::string(1, static_cast<char>(ch)) + "x"});
    for (char c : text)
      EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127)) << "character " << ch;
  }
}

TEST(DrawingTextTest, ImportMapsCutsAndCounts) {
  const auto in = ImportUtf8("\xEF\xBB\xBF\u250c\u2500\u2510\r\n\u2502\t|\r\n\u2192\u256D\xFF\n" +
                                 std::string(85, 'w') + "\nlast\nnot kept\n",
                             80, 5);
  EXPECT_EQ(in.lines, (std::vector<std::string>{"\xDA\xC4\xBF", "\xB3       |", "???",
                                                std::string(80, 'w'), "last"}));
  EXPECT_EQ(in.unmapped, 3);  // → would end a file, ╭ has no form, FF is no UTF-8
  EXPECT_EQ(in.cutLines, 1);
  EXPECT_EQ(in.droppedLines, 1);
}

TEST(DrawingTextTest, ImportGivesBackWhatExportWrote) {
  std::vector<std::string> lines;
  for (int row = 0; row < 8; ++row) {
    std::string line;
    for (int col = 0; col < 32; ++col) {
      const int ch = row * 32 + col;
      // Line ends, byte 26 and blanks at the end do not survive a text file.
      line += static_cast<char>(ch == 0 || ch == 10 || ch == 13 || ch == 26 ? '.' : ch);
    }
    lines.push_back(line);
  }
  EXPECT_EQ(ImportUtf8(ExportUtf8(lines), 80, 240).lines, TrimmedLines(lines));
}

}  // namespace
}  // namespace tiva::console
