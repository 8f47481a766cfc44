#include "draw/lines_mode.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/document.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;

const std::string kMainLine =
    "Sc 1/1   Pg 1 F2=Shapes  F3=Lines  F4=Characters  F5=Text  F6=Erase    F10=More";

TEST(LinesMode, StatusLineShowsStyleAndRestriction) {
  Harness h;
  h.RunProgram("x <F3>");
  EXPECT_EQ(h.Row(25, 1, 79),
            "Sc 1/1   Pg 1 Restr. Lines   F2=── F3=Rstr/Un F4=Char F5=Text F6=Erase ESC=Exit");
  EXPECT_EQ(h.Attrs(25, {15, 30, 33, 72, 79}), (std::vector<int>{10, 12, 11, 12, 11}));

  Harness toggled;
  toggled.RunProgram("x <F3> <F2> <F3> <Esc> <F3>");  // the settings outlive the mode
  EXPECT_EQ(toggled.Row(25, 15, 34), "UnRestr. Lines F2=∙∙");
}

TEST(LinesMode, StyleFieldShowsDoubleLinesAndArrowheads) {
  struct Case {
    const char* keys;
    const char* field;
  };
  for (auto [keys, field] : {
           Case{"<S-F2>", "══"}, Case{"=", "══"}, Case{"<S-F2> <S-F2>", "══"}, Case{"= <F2>", "──"},
           Case{"= <F2> <F2>", "∙∙"}, Case{">", "─►"}, Case{"<F2> >", "∙►"}, Case{"> =", "═►"},
           Case{"> >", "──"}, Case{"= > <Esc> <F3>", "═►"},  // the settings outlive the mode
       }) {
    Harness h;
    h.RunProgram(std::string("x <F3> ") + keys);
    EXPECT_EQ(h.Row(25, 1, 79), std::string("Sc 1/1   Pg 1 Restr. Lines   F2=") + field +
                                    " F3=Rstr/Un F4=Char F5=Text F6=Erase ESC=Exit")
        << keys;
    EXPECT_EQ(h.Attrs(25, {32, 33, 34, 35}), (std::vector<int>{12, 11, 11, 12})) << keys;
  }
  // With the start point fixed, they wait until the line is done.
  Harness h;
  h.RunProgram("x <F3>" + test::KeysTo(10, 5) + "<Enter> = > <S-F2>");
  EXPECT_EQ(h.Row(25, 30, 34), "F2=──");
}

TEST(LinesMode, DoubleLinesAndArrowheadsDrawnWithTheKeys) {
  Harness h;
  h.RunProgram("x <F3> =" + test::PickKeys(10, 5, 20, 5) + "<F2>" + test::PickKeys(10, 5, 10, 9) +
               "<S-F2>" + test::PickKeys(15, 9, 15, 5) + ">" + test::PickKeys(20, 5, 30, 9) +
               test::PickKeys(40, 9, 40, 3) + test::PickKeys(50, 3, 50, 3));
  const std::string sides = "│    ║" + test::Blank(14) + "║" + test::Blank(9) + "║";
  EXPECT_EQ(h.Screen(10, 3, 50, 9),
            test::Blank(30) + "▲" + test::Blank(9) + "║\n" +      // one cell: no arrowhead
                test::Blank(30) + "║" + test::Blank(10) + "\n" +  //
                "╒════╦══════════════╗" + test::Blank(9) + "║" + test::Blank(10) + "\n" + sides +
                test::Blank(10) + "\n" + sides + test::Blank(10) + "\n" + sides + test::Blank(10) +
                "\n" + "│    ║" + test::Blank(14) + "▼" + test::Blank(9) + "║" + test::Blank(10));
  EXPECT_EQ(h.Attr(30, 9), 11);
  EXPECT_EQ(h.SavedLines()[8].substr(29, 1), "\x1F");
  // One undo step takes the arrowhead with its line.
  h.Call("<C-Z> <C-Z> <Esc>", [&] { draw::LinesMode(h.app); });
  EXPECT_EQ(h.Screen(40, 3, 50, 9), test::Blank(11) + "\n" + test::Blank(11) + "\n" +
                                        test::Blank(11) + "\n" + test::Blank(11) + "\n" +
                                        test::Blank(11) + "\n" + test::Blank(11) + "\n" +
                                        test::Blank(11));
  EXPECT_EQ(h.Row(9, 30, 30), "▼");
}

TEST(LinesMode, KeyboardLineFromPointToPoint) {
  Harness h;
  h.RunProgram("x <F3>" + test::PickKeys(10, 5, 20, 9));
  EXPECT_EQ(h.Screen(9, 4, 21, 10), test::kLineTo20x9);
  EXPECT_EQ(h.Attr(15, 5), 11);
  EXPECT_EQ(h.Row(25, 15, 28), "Restr. Lines  ");
  EXPECT_TRUE(h.AsksBeforeQuitting());
}

TEST(LinesMode, LineEndingOnALineFormsATee) {
  Harness h;
  h.RunProgram("x <F3>" + test::PickKeys(18, 9, 22, 9) + test::PickKeys(10, 5, 20, 9));
  EXPECT_EQ(h.Row(9, 18, 22), "──┴──");
}

TEST(LinesMode, RestrictedLineBlockedByItsCornerIsRefused) {
  Harness h;
  h.RunProgram("x <F4>" + test::KeysTo(20, 5) + "<Enter> <Esc> <F3>" +
               test::PickKeys(10, 5, 20, 9));
  EXPECT_EQ(h.term.BellCount(), 1);
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(h.Row(row),
              row == 5 ? std::string(19, ' ') + "─" + std::string(60, ' ') : std::string(80, ' '))
        << "row " << row;
  }
  EXPECT_TRUE(h.AsksBeforeQuitting());
}

TEST(LinesMode, MarkerShowsTheStartUntilTheSecondPoint) {
  Harness h;
  h.RunProgram("x <F3>" + test::KeysTo(10, 5) + "<Enter> <F2> <F3> <PgDn> <Right>");
  EXPECT_EQ(h.Row(5, 9, 12), " »  ");
  EXPECT_EQ(h.Attr(10, 5), 11);
  // Style, restriction and paging wait until the line is done.
  EXPECT_EQ(h.Row(25, 1, 34), "Sc 1/1   Pg 1 Restr. Lines   F2=──");
}

TEST(LinesMode, EscWithTheSecondPointPendingLeavesNoTrace) {
  Harness h;
  h.RunProgram("x <F3>" + test::KeysTo(10, 5) + "<Enter>" + test::KeysTo(20, 9) + "<Esc>");
  EXPECT_EQ(h.Screen(1, 1, 80, 24), test::BlankEditingArea());
  EXPECT_EQ(h.Row(25, 1, 79), kMainLine);
  EXPECT_FALSE(h.AsksBeforeQuitting());
}

TEST(LinesMode, SwitchingToCharactersAndBack) {
  Harness h;
  // F4 with the marker shown drops the pending line.
  h.RunProgram("x <F3>" + test::KeysTo(10, 5) + "<Enter> <F4>");
  EXPECT_EQ(h.Row(5, 10, 10), " ");
  EXPECT_EQ(h.Row(25, 16, 19), "Char");

  Harness back;
  back.RunProgram("x <F3> <F4> <Esc>");
  EXPECT_EQ(back.Row(25, 15, 28), "Restr. Lines  ");

  // However often the modes are switched, one Esc in Lines mode reaches the main menu, whose Esc
  // then ends the program.
  std::string keys = "x <F3>";
  for (int i = 0; i < 200; ++i)
    keys += "<F4> <Enter> <Esc>";
  Harness many;
  EXPECT_TRUE(many.RunProgram(keys + "<Esc> <Esc> y"));
  EXPECT_EQ(many.exitCode, 0);
}

TEST(LinesMode, PagingRedrawsTheLabel) {
  Harness h;
  h.RunProgram("x <F3> <PgDn> <PgDn> <PgDn>");
  EXPECT_EQ(h.Row(25, 4, 13), "2/3 Pg 1/2");
  EXPECT_EQ(h.Row(25, 15, 28), "Restr. Lines  ");
}

TEST(LinesMode, MouseClicksDrawAndTheStatusLineActsAsKeys) {
  Harness h(true);
  h.RunProgram(
      "x <Click 30,25> <Click 31,25> <Click 40,25> <Click 73,25> <Click 78,25>"
      "<Click 10,5> <Move 15,7> <Click 20,9>");
  EXPECT_EQ(h.Row(5, 10, 20), "∙∙∙∙∙∙∙∙∙∙┐");
  EXPECT_EQ(h.Row(9, 20, 20), "∙");
  EXPECT_EQ(h.Row(25, 15, 34), "UnRestr. Lines F2=∙∙");
  EXPECT_TRUE(h.PointerShown());

  Harness right(true);
  right.RunProgram("x <Click 30,25> <Click 10,5> <RClick 20,9>");
  EXPECT_EQ(right.Row(5, 10, 10), " ");
  EXPECT_EQ(right.Row(25, 1, 79), kMainLine);
}

// Press on the start point, move with the button held, let go on the end point: one line, one
// undo step. While the button is held the line follows the pointer in the preview colour.
TEST(LinesMode, DragDrawsOneLineWithALivePreview) {
  const std::string drag = "x <F3> <Press 10,8> <Move 20,8> <Move 30,12>";
  Harness held(true);
  held.RunProgram(drag);
  EXPECT_EQ(held.Screen(1, 1, 80, 24), test::EditingAreaWith({{10, 8, "────────────────────┐"},
                                                              {30, 9, "│"},
                                                              {30, 10, "│"},
                                                              {30, 11, "│"},
                                                              {30, 12, "│"}}));
  EXPECT_EQ(held.Attrs(8, {10, 20, 30}), (std::vector<int>{12, 12, 12}));

  const std::string line = "─────────────────────";
  Harness h(true);
  h.RunProgram(drag + "<Move 30,8> <Release 30,8>");
  EXPECT_EQ(h.Screen(1, 1, 80, 24), test::EditingAreaWith({{10, 8, line}}));
  EXPECT_EQ(h.Attrs(8, {10, 20, 30}), (std::vector<int>{11, 11, 11}));
  EXPECT_TRUE(h.PointerShown());

  Harness undone(true);
  undone.RunProgram(drag + "<Move 30,8> <Release 30,8> <C-Z>");
  EXPECT_EQ(undone.Screen(1, 1, 80, 24), test::BlankEditingArea());

  // A cursor key gives the cursor to the keyboard: the marker again, for the next Enter.
  Harness keys(true);
  keys.RunProgram(drag + "<Right>");
  EXPECT_EQ(keys.Screen(1, 1, 80, 24), test::EditingAreaWith({{10, 8, "»"}}));
  Harness keyEnd(true);
  keyEnd.RunProgram(drag + "<Right> <Enter>");
  EXPECT_EQ(keyEnd.Row(8, 10, 10), "─");
  EXPECT_EQ(keyEnd.Row(12, 31, 31), "│");
}

// A press and release on one cell is a click, as before: the start point waits for the next click.
// A drag that starts with the click of a second point ends nothing.
TEST(LinesMode, APressAndReleaseOnOneCellIsAClick) {
  Harness h(true);
  h.RunProgram("x <F3> <Press 10,8> <Move 12,9> <Move 10,8> <Release 10,8> <Move 20,8>");
  EXPECT_EQ(h.Screen(1, 1, 80, 24), test::EditingAreaWith({{10, 8, "»"}}));

  Harness next(true);
  next.RunProgram("x <F3> <Click 10,8> <Press 20,8> <Move 30,12> <Release 30,12>");
  EXPECT_EQ(next.Screen(1, 1, 80, 24), test::EditingAreaWith({{10, 8, "───────────"}}));
}

TEST(LinesMode, CursorKeysTakeTheMouseOffUntilTheModeIsLeft) {
  Harness h(true);
  h.RunProgram("x <F3> <Right> <Move 40,10> <Enter> <Enter>");
  EXPECT_FALSE(h.PointerShown());
  const auto [col, row] = h.Cursor();
  ASSERT_GT(col, 0) << "the keyboard cursor is shown";
  EXPECT_EQ(h.At(col, row).ch, 179);  // │ at the keyboard cursor
  EXPECT_EQ(h.Row(10, 40, 40), " ");

  Harness left(true);
  left.RunProgram("x <F3> <Right> <Esc>");
  EXPECT_TRUE(left.PointerShown());
}

}  // namespace
}  // namespace tiva
