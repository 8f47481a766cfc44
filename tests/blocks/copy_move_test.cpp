#include "blocks/copy_move.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/document.hpp"
#include "support/harness.hpp"

namespace tiva::blocks {
namespace {

using test::Harness;

using test::KeysFrom;

// After marking, the cursor stands on the second corner (14,6).
std::string To(int col, int row) {
  return KeysFrom(14, 6, col, row) + "<Enter> ";
}

// Copy and Move on a blank Document with the block ABCDE / FGHIJ at (10,5)-(14,6), written in
// attribute 15 (the attribute of the blank Document), the cursor on its first corner.
class BlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Boot();
    h.app.con.SetForeground(15);
    h.Draw(10, 5, "ABCDE");
    h.Draw(10, 6, "FGHIJ");
    h.app.con.SetForeground(11);
    h.PlaceCursor(10, 5);
  }
  // Marks the block (10,5)-(14,6); then the keys choose destinations.
  bool Copy(std::string_view keys) {
    return h.Call("<Enter> " + KeysFrom(10, 5, 14, 6) + "<Enter> " + std::string(keys),
                  [&] { CopyMode(h.app); });
  }
  bool Move(std::string_view keys) {
    return h.Call("<Enter> " + KeysFrom(10, 5, 14, 6) + "<Enter> " + std::string(keys),
                  [&] { MoveMode(h.app); });
  }
  Harness h;
};

TEST_F(BlockTest, CopyOneCellRightGivesAnExactShiftedCopy) {
  ASSERT_TRUE(Copy(To(11, 5) + "<Esc>"));
  EXPECT_EQ(h.Row(5, 9, 16), " AABCDE ");
  EXPECT_EQ(h.Row(6, 9, 16), " FFGHIJ ");
  EXPECT_EQ(h.Attr(10, 5), 15);
  for (int col = 11; col <= 15; ++col)
    EXPECT_EQ(h.Attr(col, 5), 11) << col;
  EXPECT_TRUE(h.AsksBeforeQuitting());
}

// A loaded drawing can hold bytes the console would act on; they are copied as characters.
TEST_F(BlockTest, ControlBytesInTheBlockAreCopiedAsCharacters) {
  h.app.con.SetForeground(15);
  h.Draw(11, 5, "\x07\x0A");
  h.Draw(13, 6, "\x0D\x08");
  h.app.con.SetForeground(11);
  ASSERT_TRUE(Copy(To(20, 23) + "<Esc>"));
  EXPECT_EQ(h.Row(23, 20, 24), h.Row(5, 10, 14));
  EXPECT_EQ(h.Row(24, 20, 24), h.Row(6, 10, 14));
  EXPECT_EQ(h.term.BellCount(), 0);
  // Nothing scrolled.
  EXPECT_EQ(h.Row(4, 10, 14), "     ");
  EXPECT_EQ(h.Row(5, 10, 10), "A");
  EXPECT_EQ(h.Row(25, 1, 2), "Sc");
}

TEST_F(BlockTest, CopyPastesTheMarkedBlockAtEveryDestination) {
  ASSERT_TRUE(Copy(To(11, 5) + KeysFrom(11, 5, 13, 5) + "<Enter> <Down> <Enter> <Esc>"));
  EXPECT_EQ(h.Row(5, 10, 17), "AABABCDE");
  EXPECT_EQ(h.Row(6, 10, 12), "FFG");
  EXPECT_EQ(h.Row(6, 13, 17), "ABCDE");
  EXPECT_EQ(h.Row(7, 13, 17), "FGHIJ");
  EXPECT_EQ(h.SavedLines()[6][16], 'J');
}

TEST_F(BlockTest, PasteIsClippedAtColumn80AndRow24) {
  ASSERT_TRUE(Copy(To(76, 24) + "<Esc>"));
  EXPECT_EQ(h.Row(24, 76, 80), "ABCDE");
  h.PlaceCursor(10, 5);
  ASSERT_TRUE(Copy(To(78, 5) + "<Esc>"));
  EXPECT_EQ(h.Row(5, 78, 80), "ABC");
  EXPECT_EQ(h.Row(6, 78, 80), "FGH");
  EXPECT_EQ(h.Row(6, 1, 9), std::string(9, ' '));
  EXPECT_EQ(h.Row(1), std::string(80, ' '));
  EXPECT_EQ(h.Row(25, 1, 2), "Sc");
}

TEST_F(BlockTest, MoveOneRowDownLeavesTheTopRowBlank) {
  ASSERT_TRUE(Move(To(10, 6)));
  EXPECT_EQ(h.Row(5, 10, 14), "     ");
  EXPECT_EQ(h.Row(6, 10, 14), "ABCDE");
  EXPECT_EQ(h.Row(7, 10, 14), "FGHIJ");
  EXPECT_EQ(h.Attr(10, 5), 11);
  EXPECT_TRUE(h.AsksBeforeQuitting());
}

TEST_F(BlockTest, MoveNearTheRightEdgeLosesWhatIsCutOff) {
  ASSERT_TRUE(Move(To(77, 5)));
  EXPECT_EQ(h.Row(5, 1, 80), std::string(76, ' ') + "ABCD");
  EXPECT_EQ(h.Row(6, 1, 80), std::string(76, ' ') + "FGHI");
}

TEST_F(BlockTest, MoveAcrossViewsBlanksTheSourceInTheDocument) {
  ASSERT_TRUE(Move("<PgDn> <PgDn> " + To(10, 5)));
  EXPECT_EQ(h.Row(5, 10, 14), "ABCDE");
  EXPECT_EQ(h.Row(6, 10, 14), "FGHIJ");
  EXPECT_EQ(h.Row(25, 1, 25), "Sc 2/2   Pg 1  Move Block");
  const auto saved = h.SavedLines();
  ASSERT_EQ(saved.size(), 36u);
  EXPECT_EQ(saved[4].substr(9, 5), "     ");
  EXPECT_EQ(saved[5].substr(9, 5), "     ");
  EXPECT_EQ(saved[28].substr(9, 5), "ABCDE");
}

TEST_F(BlockTest, PageMarkerReadsAsTheCellItCovers) {
  // View position 4 starts a printed page: » stands over the Cell at (1,13), which holds Q.
  h.app.doc.grid.Put({1, 49}, {'Q', 15});
  ASSERT_TRUE(h.Call("<PgDn> <PgDn> <PgDn>", [&] { CopyMode(h.app); }) == false);
  ASSERT_EQ(h.At(1, 13).ch, core::kPageMarker);
  h.Draw(2, 12, "\xAF");  // a » the user drew inside the block
  h.PlaceCursor(1, 12);
  ASSERT_TRUE(h.Call(
      "<Enter> <Right> <Right> <Down> <Down> <Enter> " + KeysFrom(3, 14, 20, 12) + "<Enter> <Esc>",
      [&] { CopyMode(h.app); }));
  EXPECT_EQ(h.At(20, 13).ch, 'Q');
  EXPECT_EQ(h.At(21, 12).ch, core::kPageMarker);
  EXPECT_EQ(h.At(1, 13).ch, core::kPageMarker);
}

TEST_F(BlockTest, EscLeavesAtEveryStage) {
  const ScreenBytes before = h.app.con.Video();
  for (const char* keys : {"<Esc>", "<Enter> <Right> <Esc>"}) {
    SCOPED_TRACE(keys);
    ASSERT_TRUE(h.Call(keys, [&] { CopyMode(h.app); }));
    EXPECT_EQ(h.app.con.Video(), before);
    h.PlaceCursor(10, 5);
  }
  ASSERT_TRUE(Move("<Right> <Esc>"));
  EXPECT_EQ(h.app.con.Video(), before);
  EXPECT_FALSE(h.AsksBeforeQuitting());
}

TEST_F(BlockTest, HelpInEveryStageButNoPagingAtTheSecondCorner) {
  // F1 shows help (closed by Esc) at every stage; PgDn and PgUp in the second-corner stage do
  // nothing.
  ASSERT_TRUE(
      h.Call("<F1> <Esc> <Enter> <F1> <Esc> <PgDn> <PgUp> <Right> <Enter> <F1> <Esc> "
             "<Right> <Enter> <Esc>",
             [&] { CopyMode(h.app); }));
  EXPECT_EQ(h.Row(25, 1, 13), "Sc 1/1   Pg 1");
  EXPECT_EQ(h.Row(5, 10, 14), "ABABE");
}

TEST(BlockWiring, MoreMenuStartsCopyAndMove) {
  Harness h;
  EXPECT_FALSE(h.RunProgram("x <F5> ab <Enter> <Esc> <F10> <F5>"));
  EXPECT_EQ(h.Row(25, 16, 25), "Copy Block");
  Harness m;
  EXPECT_FALSE(
      m.RunProgram("x <F5> ab <Enter> <Esc> <F10> <F6> <Enter> <Right> <Enter> <Down> "
                   "<Enter>"));
  EXPECT_EQ(m.Row(1, 1, 2), "  ");
  EXPECT_EQ(m.Row(2, 2, 3), "ab");
  EXPECT_EQ(m.Row(25, 41, 47), "F5=Copy");
}

TEST(BlockStatusLines, Layout) {
  Harness h;
  h.Boot();
  DrawCopyStatusLine(h.app.con, core::ViewLabel(h.app));
  EXPECT_EQ(h.Row(25, 1, 79), "Sc 1/1   Pg 1  Copy Block" + std::string(46, ' ') + "ESC=Exit");
  EXPECT_EQ(h.Attrs(25, {16, 72, 76}), (std::vector<int>{10, 12, 11}));
  DrawMoveStatusLine(h.app.con, core::ViewLabel(h.app));
  EXPECT_EQ(h.Row(25, 16, 25), "Move Block");
}

}  // namespace
}  // namespace tiva::blocks
