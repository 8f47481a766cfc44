// Drawings in and out of the editor: a file named on the command line, the clipboard, exports.

#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.hpp"

namespace tiva::e2e {
namespace {

const std::string kData = TIVA_TEST_DATA;

TEST(ExchangeE2E, AFileNamedAtStartIsLoaded) {
  std::vector<std::string> shown;
  // The code page 437 file and its UTF-8 export open as the same drawing.
  for (const char* name : {"every_line_char.pic", "every_line_char.txt"}) {
    TmuxSession s("xterm-256color", TIVA_BINARY, {kData + "/" + name});
    Start(s);
    // Column 1 of row 1 holds the mouse pointer.
    ASSERT_TRUE(RowHas(s, 1, "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510  \u2554"))
        << name << "\n"
        << Joined(s.Lines());
    const auto lines = s.Lines();
    if (shown.empty()) {
      shown = lines;
    } else {
      EXPECT_EQ(Joined(lines), Joined(shown));
    }
    EXPECT_TRUE(RowHas(s, 25, "F10=More"));
  }
}

TEST(ExchangeE2E, ABracketedPasteIsPlacedAtTheCursor) {
  TmuxSession s;
  Start(s);
  s.SendRaw("\x1b[<35;10;5M");  // the pointer, and with it the cursor, to column 10, row 5
  s.Tmux(
      {"set-buffer", "-b", "box", "\u250c\u2500\u2510\n\u2502\u25ba\u2502\n\u2514\u2500\u2518\n"});
  s.Tmux({"paste-buffer", "-p", "-b", "box", "-t", "e2e"});
  ASSERT_TRUE(RowIs(s, 7, "         \u2514\u2500\u2518")) << Joined(s.Lines());
  EXPECT_TRUE(RowIs(s, 6, "         \u2502\u25ba\u2502"));
  EXPECT_TRUE(RowHas(s, 25, "F10=More"));
  // The paste is one step.
  s.SendKeys({"C-z"});
  ASSERT_TRUE(RowIs(s, 7, "")) << Joined(s.Lines());
  EXPECT_TRUE(RowIs(s, 6, ""));
}

TEST(ExchangeE2E, CopyToTheClipboardReachesTmux) {
  TmuxSession s("xterm-256color", TIVA_BINARY, {kData + "/every_line_char.pic"});
  s.Tmux({"set-option", "-g", "set-clipboard", "on"});
  Start(s);
  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  s.SendKeys({"F3"});
  ASSERT_TRUE(RowHas(s, 25, "F4=Export"));
  s.SendKeys({"F4"});
  ASSERT_TRUE(RowHas(s, 25, "F4=Clipboard"));
  s.SendKeys({"F4"});
  ASSERT_TRUE(RowHas(s, 25, "Copy to Clipboard"));
  // The first corner where the pointer rests (column 1, row 1), the second by keys.
  s.SendKeys({"Enter"});
  for (int i = 0; i < 8; ++i)
    s.SendKeys({"Right"});
  s.SendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install")) << Joined(s.Lines());
  const std::string expected =
      "\u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510\n"
      "\u2502 single\u2502\n"
      "\u251c\u2500\u2500\u2500\u252c\u2500\u2500\u2500\u2524\n";
  EXPECT_TRUE(TmuxSession::WaitFor([&] { return s.Tmux({"show-buffer"}) == expected; }))
      << s.Tmux({"show-buffer"});
}

TEST(ExchangeE2E, ExportFromTheSaveMenuWritesTextAndSvg) {
  TmuxSession s("xterm-256color", TIVA_BINARY, {kData + "/every_line_char.pic"});
  Start(s);
  s.SendKeys({"F10"});
  ASSERT_TRUE(RowHas(s, 25, "F8=Install"));
  for (const char* key : {"F2", "F3"}) {
    s.SendKeys({"F3"});
    ASSERT_TRUE(RowHas(s, 25, "F4=Export"));
    s.SendKeys({"F4"});
    ASSERT_TRUE(RowHas(s, 25, "F3=SVG File"));
    s.SendKeys({key});
    ASSERT_TRUE(RowHas(s, 6, "Files:  0")) << Joined(s.Lines());
    s.SendKeys({"Escape"});
    ASSERT_TRUE(ScreenHas(s, "EXPORT DOCUMENT AS")) << Joined(s.Lines());
    s.SendKeys({"flow", "Enter"});
    ASSERT_TRUE(RowHas(s, 25, key == std::string("F2") ? "Saved FLOW.txt" : "Saved FLOW.svg"))
        << Joined(s.Lines());
  }
  EXPECT_EQ(ReadFile(s.Dir() + "/FLOW.txt"), ReadFile(kData + "/every_line_char.txt"));
  const std::string svg = ReadFile(s.Dir() + "/FLOW.svg");
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg;
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
}  // namespace tiva::e2e
