#include "console/console.hpp"

#include <gtest/gtest.h>

#include "console/cp437.hpp"
#include "console/scripted_terminal.hpp"

namespace tiva::console {
namespace {

using literals::operator""_cp;

class ConsoleTest : public ::testing::Test {
 protected:
  ScriptedTerminal term;
  Console con{term};
};

TEST_F(ConsoleTest, ForegroundBlinkAndBackground) {
  con.SetForeground(15);
  con.SetBackground(0);
  con.SetForeground(142);
  con.WriteChar(175);
  EXPECT_EQ(con.CellAt(1, 1), (Cell{175, 0x8E}));
  con.SetForeground(15);
  EXPECT_EQ(con.Attr(), 0x0F);
  con.SetBackground(4);
  con.SetForeground(139);
  EXPECT_EQ(con.Attr(), 0xCB);
  EXPECT_EQ(MakeAttr(15, 4), 0x4F);
  EXPECT_EQ(MakeAttr(14, 9), 0x9E);  // a background of 8 or more sets the blink bit
}

TEST_F(ConsoleTest, ControlCharacters) {
  con.SetForeground(15);
  con.ClearScreen();
  const ScreenBytes before = con.Video();
  con.GotoCell(5, 3);
  con.WriteChar(7);
  EXPECT_EQ(term.BellCount(), 1);
  EXPECT_EQ(con.Video(), before);
  EXPECT_EQ(con.WhereCol(), 5);
  con.WriteChar(13);
  EXPECT_EQ(con.WhereCol(), 1);
  con.WriteChar(8);  // at the left column: nothing
  EXPECT_EQ(con.WhereCol(), 1);
  con.WriteChar(10);
  EXPECT_EQ(con.WhereRow(), 4);
  EXPECT_EQ(con.Video(), before);
}

TEST_F(ConsoleTest, ClearScreenUsesTheCurrentAttribute) {
  con.SetForeground(15);
  con.SetBackground(0);
  con.ClearScreen();
  for (int i = 0; i < kScreenBytes; i += 2) {
    ASSERT_EQ(con.Video()[i], ' ');
    ASSERT_EQ(con.Video()[i + 1], 15);
  }
}

TEST_F(ConsoleTest, WindowWrapsAndScrollsInsideItself) {
  con.SetForeground(7);
  con.ClearScreen();
  con.SetWindow(10, 5, 12, 6);  // 3 wide, 2 high
  con.WriteText("abcdefghi");
  // "abc" scrolled away; "def" above "ghi"; the cursor wrapped to a new, blank bottom row.
  EXPECT_EQ(RowText(con.Video(), 5, 9, 13), " ghi ");
  EXPECT_EQ(RowText(con.Video(), 6, 9, 13), "     ");
  EXPECT_EQ(con.WhereCol(), 1);
  EXPECT_EQ(con.WhereRow(), 2);
  con.GotoCell(4, 1);  // outside the window: ignored
  EXPECT_EQ(con.WhereCol(), 1);
  con.SetWindow(0, 1, 80, 25);  // leaves the screen: ignored
  con.GotoCell(3, 1);
  con.ClearToEndOfLine();
  EXPECT_EQ(RowText(con.Video(), 5, 9, 13), " gh  ");
}

TEST_F(ConsoleTest, LastCellOfTheScreenScrolls) {
  con.SetForeground(7);
  con.ClearScreen();
  con.GotoCell(1, 1);
  con.WriteText("top");
  con.GotoCell(80, 25);
  con.WriteChar('x');
  EXPECT_EQ(RowText(con.Video(), 24, 80, 80), "x");
  EXPECT_EQ(RowText(con.Video(), 25), std::string(80, ' '));
  EXPECT_EQ(RowText(con.Video(), 1, 1, 3), "   ");
}

TEST_F(ConsoleTest, KeysAreReadWhole) {
  term.Push("<F1> a");
  EXPECT_EQ(con.ReadKey(), keys::Extended(keys::kF1));
  EXPECT_TRUE(con.KeyReady());
  EXPECT_EQ(con.ReadKey(), keys::Ordinary('a'));
  EXPECT_FALSE(con.KeyReady());
}

TEST_F(ConsoleTest, BeepIsTwoTonesPerCount) {
  using S = ScriptedTerminal::SoundEvent;
  con.Beep(2);
  const std::vector<S> one = {{SoundKind::ToneOff, 0}, {SoundKind::ToneOn, 880},
                              {SoundKind::Pause, 60},  {SoundKind::ToneOn, 440},
                              {SoundKind::Pause, 60},  {SoundKind::ToneOff, 0}};
  std::vector<S> two = one;
  two.insert(two.end(), one.begin(), one.end());
  EXPECT_EQ(term.Sounds(), two);
  EXPECT_EQ(term.NowMs(), 240);
  term.ClearSounds();
  con.Beep(0);
  EXPECT_TRUE(term.Sounds().empty());
}

TEST_F(ConsoleTest, FastWriteRunsOnInBufferOrder) {
  con.FastWrite("abc", 79, 3, 0x1E);
  EXPECT_EQ(con.CellAt(80, 3), (Cell{'b', 0x1E}));
  EXPECT_EQ(con.CellAt(1, 4), (Cell{'c', 0x1E}));
  EXPECT_EQ(con.WhereCol(), 1);
}

TEST(StringOfChar, Counts) {
  EXPECT_EQ(StringOfChar('\xC4', 0), "");
  EXPECT_EQ(StringOfChar('\xC4', -3), "");
  EXPECT_EQ(StringOfChar('\xC4', 3), "───"_cp);
}

TEST(Cp437, RoundTripsEveryByte) {
  for (int b = 1; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(cp437::FromUtf8(cp437::ToUtf8(one)), one) << b;
  }
  EXPECT_EQ(cp437::ToUtf8("\x10\x11\x1E\x1F\x7F"), "►◄▲▼⌂");
}

}  // namespace
}  // namespace tiva::console
