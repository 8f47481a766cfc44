// Input as real terminals send it: mouse reports, keys, window sizes and terminal types.

#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_session.hpp"

namespace tiva::e2e {
namespace {

const std::string kLinesLine =
    "Sc 1/1   Pg 1 Restr. Lines   F2=── F3=Rstr/Un F4=Char F5=Text F6=Erase ESC=Exit";

// Two clicks on "F2=──" without moving: the style turns dotted and back; nothing is drawn.
TEST(InputE2E, TwoClicksOnTheSameStatusLineCellActTwice) {
  TmuxSession s;
  Start(s);
  s.SendKeys({"F3"});
  ASSERT_TRUE(s.WaitForRow(25, kLinesLine)) << s.Row(25);
  // On "F" of "F2=", where the pointer hides no part of the style.
  s.SendRaw("\x1b[<0;30;25M\x1b[<0;30;25m");
  ASSERT_TRUE(RowHas(s, 25, "=\u2219\u2219 F3=")) << s.Row(25);
  s.SendRaw("\x1b[<0;30;25M\x1b[<0;30;25m");
  ASSERT_TRUE(RowHas(s, 25, "=\u2500\u2500 F3=")) << Joined(s.Lines());
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More")) << Joined(s.Lines());
  EXPECT_EQ(s.Row(24), "");
}

}  // namespace
}  // namespace tiva::e2e
