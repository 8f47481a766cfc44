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

}  // namespace
}  // namespace tiva::e2e
