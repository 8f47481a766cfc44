#include "format/drawing_text.hpp"

#include <gtest/gtest.h>

#include "console/cp437.hpp"

namespace tiva::format {
namespace {

using literals::operator""_cp;

std::string Repeat(std::string_view text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i)
    all += text;
  return all;
}

TEST(DrawingTextTest, StrictUtf8) {
  EXPECT_EQ(cp437::DecodeUtf8("a\u2500\U0001F600"),
            (std::u32string{U'a', U'\u2500', U'\U0001F600'}));
  for (const char* bad : {"\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "\xE2\x94", "\x80", "\xFF"}) {
    EXPECT_FALSE(cp437::DecodeUtf8(bad)) << bad;
  }
}

TEST(DrawingTextTest, AFileInTheEditorsShapeIsCodePage437) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    bool utf8;
  };
  const std::string pic = "\xC3\xB4" + std::string(78, ' ');  // "├┤", valid UTF-8 for "ô"
  const std::string dashes = Repeat("\u2500", 30);            // 90 bytes
  for (const auto& [name, bytes, lines, utf8] : {
           Case{"PIC lines that are also UTF-8", pic + "\r\n" + pic + "\r\n", {pic, pic}, false},
           Case{"a CUT file's rectangle",
                "\xC3\xB4\r\n\xC3\xB4\r\n",
                {"\xC3\xB4", "\xC3\xB4"},
                false},
           Case{"the last line without its line end",
                "\xC3\xB4\r\n\xC3\xB4",
                {"\xC3\xB4", "\xC3\xB4"},
                false},
           Case{"a byte 26 at the end",
                "\xC3\xB4\r\n\xC3\xB4\r\n\x1A",
                {"\xC3\xB4", "\xC3\xB4"},
                false},
           Case{"lines of two lengths",
                "\xC3\xB4\r\n\xC3\xB4\xC3\xB4\r\n",
                {"\x93", "\x93\x93"},
                true},
           Case{"LF line ends", "\xC3\xB4\n\xC3\xB4\n", {"\x93", "\x93"}, true},
           Case{"lines longer than 80 bytes",
                dashes + "\r\n" + dashes + "\r\n",
                {std::string(30, '\xC4'), std::string(30, '\xC4')},
                true},
           Case{"one line without a line end", "\u2500\u256E", {"\xC4?"}, true},
           Case{"a byte-order mark", "\xEF\xBB\xBF\u2500\r\n", {"\xC4"}, true},
           Case{"nothing outside ASCII", "a\x1B[1mb\x07\n", {"a\x1B[1mb\x07"}, false},
           Case{"not UTF-8", "\xDA\xC4\xBF\n\xB3", {"\xDA\xC4\xBF", "\xB3"}, false},
           Case{"byte 26 ends the file", "\xC4\xBF\r\n\x1A\xE2\x94\x80\n", {"\xC4\xBF"}, false},
       }) {
    SCOPED_TRACE(name);
    const auto text = ReadDrawingText(bytes, TextSource::kFile);
    EXPECT_EQ(text.lines, lines);
    EXPECT_EQ(text.utf8, utf8);
  }
}

TEST(DrawingTextTest, Utf8BecomesWhatALineCanHoldAndIsCounted) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
    TextCounts counts;
    int maxCols = 80, maxLines = 240;
  };
  for (const auto& [name, text, lines, counts, maxCols, maxLines] : {
           Case{"the arrow is an arrowhead; characters for line ends are not",
                "\u2192x\u266A\u25D9",
                {"\x10x??"},
                {.replaced = 2}},
           Case{"a wide character takes two columns, a combining mark none",
                "\u2502\u7CFB\u7EDF\u2502e\u0301\U0001F600|",
                {"\xB3????\xB3"
                 "e??|"},
                {.replaced = 3}},
           Case{"tabs go to the next multiple of 8 columns",
                "a\tb\t\u7CFB\tc",
                {"a       b       ??      c"},
                {.replaced = 1}},
           Case{"escape sequences are dropped whole",
                "\x1B[1;31mred\x1B[0m \x1B]8;;http://x\x07link\x1B]8;;\x1B\\ \x1B(Bz\x1B",
                {"red link z"},
                {.controls = 6}},
           Case{"other controls are dropped",
                std::string("a\0b\x7F\u0085c\x1A\x07", 9),
                {"abc"},
                {.controls = 5}},
           Case{"a byte that is no UTF-8 is '?'",
                "a\xFF\xC0\x80"
                "b\xE2\x94",
                {"a???b??"},
                {.invalidBytes = 5}},
           Case{"lines end at CR LF, CR and LF", "a\r\nb\rc\nd\n", {"a", "b", "c", "d"}, {}},
           Case{"a line that loses more than blanks is cut",
                "abcdefg\nab        \nab\u7CFB\n",
                {"abcd", "ab  ", "ab??"},
                {.replaced = 1, .cutLines = 1},
                4},
           Case{"a wide character at the last column is cut in half",
                "abc\u7CFB",
                {"abc?"},
                {.replaced = 1, .cutLines = 1},
                4},
           Case{"rows past the last up to the last one that is not blank",
                "a\nb\nc\n\nd\n\n \t\x1B[m\n",
                {"a", "b"},
                {.rowsPast = 3},
                80,
                2},
           Case{"what the rows left out hold is not counted",
                "a\n\u2500\u256E\xFF",
                {"a"},
                {.rowsPast = 1},
                80,
                1},
       }) {
    SCOPED_TRACE(name);
    const auto read = ReadDrawingText(text, TextSource::kUtf8, maxCols, maxLines);
    EXPECT_EQ(read.lines, lines);
    EXPECT_EQ(read.counts, counts);
  }
}

TEST(DrawingTextTest, AUtf8FileGetsTheSameConversionAndNeverBytesThatEndALine) {
  const auto text = ReadDrawingText(
      "\u250C\u2192\u266A\u2013\u2510\n\x1B[31m\u2502\u7CFB\u2502\t.\n", TextSource::kFile);
  EXPECT_TRUE(text.utf8);
  EXPECT_EQ(text.lines, (std::vector<std::string>{"\xDA\x10??\xBF", "\xB3??\xB3    ."}));
  EXPECT_EQ(text.counts, (TextCounts{.replaced = 3, .controls = 1}));
  // Whatever comes in, no line holds a byte that would end it or the file when it is read back.
  std::string every;
  for (char32_t cp = 1; cp < 0x3000; ++cp)
    cp437::AppendUtf8(every, cp);
  for (const auto source : {TextSource::kFile, TextSource::kUtf8}) {
    for (const auto& line : ReadDrawingText(every, source, 100000).lines) {
      EXPECT_EQ(line.find_first_of(std::string("\n\r\x1A\0", 4)), std::string::npos);
    }
  }
}

TEST(DrawingTextTest, TheCountsAreToldInWords) {
  EXPECT_EQ(CountsSummary({}), "");
  EXPECT_EQ(CountsSummary({.replaced = 3, .controls = 2, .cutLines = 1}),
            "3 characters became '?', 2 controls dropped, 1 line cut");
  EXPECT_EQ(CountsSummary(
                {.replaced = 1, .controls = 1, .cutLines = 2, .rowsPast = 1, .invalidBytes = 2}),
            "1 character became '?', 1 control dropped, 2 lines cut, 1 row past 240 left out, "
            "2 invalid bytes became '?'");
  EXPECT_EQ(CountsSummary({.rowsPast = 5}, 24), "5 rows past 24 left out");
}

TEST(DrawingTextTest, WidthsWithoutAUtf8LocaleAgreeWithTheCLibrary) {
  for (const char32_t cp :
       {U'\u2013', U'\u2014', U'\u25C6', U'\u256D', U'\u25B6', U'\u0301', U'\u200D', U'\uFE0F',
        U'\u1100', U'\u3042', U'\u7CFB', U'\uAC00', U'\uFF21', U'\U0001F600', U'\U0001F680',
        U'\U0001F914', U'\U00020000'}) {
    EXPECT_EQ(TableWidth(cp), TerminalWidth(cp)) << std::hex << static_cast<unsigned>(cp);
  }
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
            "# +=+=+ +..+ x>\n"
            "# | | | :  : ^v<\n"
            "# +=+=+ +..+ ##ep\n");
  for (int ch = 0; ch < 256; ++ch) {
    const std::string text = ExportAscii({std::string(1, static_cast<char>(ch)) + "x"});
    for (char c : text)
      EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127)) << "character " << ch;
  }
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
  EXPECT_EQ(ReadDrawingText(ExportUtf8(lines), TextSource::kUtf8).lines, TrimmedLines(lines));
}

}  // namespace
}  // namespace tiva::format
