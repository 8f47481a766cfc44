#include <gtest/gtest.h>

#include "app/main_loop.hpp"
#include "core/edit.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;

TEST(MainMenu, MainStatusLineLayout) {
  Harness h;
  h.Boot();
  EXPECT_EQ(h.Row(25, 1, 79),
            "Sc 1/1   Pg 1 F2=Shapes  F3=Lines  F4=Characters  F5=Text  F6=Erase    F10=More");
  struct Span {
    int first, last;
    std::uint8_t attr;
  };
  for (auto [first, last, attr] :
       {Span{1, 2, 12}, Span{4, 9, 14}, Span{10, 11, 11}, Span{12, 13, 14}, Span{15, 17, 12},
        Span{18, 23, 11}, Span{26, 28, 12}, Span{29, 33, 11}, Span{36, 38, 12}, Span{39, 48, 11},
        Span{51, 53, 12}, Span{54, 57, 11}, Span{60, 62, 12}, Span{63, 67, 11}, Span{72, 75, 12},
        Span{76, 79, 11}}) {
    for (int col = first; col <= last; ++col)
      EXPECT_EQ(h.Attr(col, 25), attr) << "column " << col;
  }
}

TEST(MainMenu, EscWithNothingDrawnEndsAtOnce) {
  Harness h;
  EXPECT_TRUE(h.RunProgram("x <Esc>"));
  EXPECT_EQ(h.exitCode, 0);
  EXPECT_TRUE(h.app.con.CursorShown());
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(h.Row(row), std::string(80, ' '));
  EXPECT_EQ(h.Attr(40, 12), 15);
}

// A character typed whose byte is Esc's (←) is no command, nor are the cursor keys here.
TEST(MainMenu, TypedControlCharactersAndUnusedKeysDoNothing) {
  Harness before;
  EXPECT_FALSE(before.RunProgram("x"));
  Harness h;
  EXPECT_FALSE(h.RunProgram("x \u2190 \u266a \u25d8 <C-Left> <C-Down> <S-Right> <S-Up> <Right>"));
  EXPECT_EQ(h.Screen(), before.Screen());
}

// A notch of the wheel pages half a screen wherever PgUp and PgDn do, and nowhere else.
TEST(MouseWheel, PagesWherePagingWorks) {
  struct Case {
    const char* keys;
    const char* label;
  };
  for (auto [keys, label] : {
           Case{"<WheelDown>", "1/2   Pg 1"},
           Case{"<WheelDown> <WheelDown> <WheelUp>", "1/2   Pg 1"},
           Case{"<WheelUp>", "1/1   Pg 1"},
           Case{"<F10> <WheelDown>", "1/2   Pg 1"},
           Case{"<F3> <WheelDown>", "1/2   Pg 1"},
           Case{"<F5> <WheelDown> <WheelDown>", "2/2   Pg 1"},
           Case{"<F10> <F5> <WheelDown>", "1/2   Pg 1"},
           // A second point pending, and the Save menu: no paging.
           Case{"<F3> <Enter> <WheelDown>", "1/1   Pg 1"},
           Case{"<F10> <F3> <WheelDown>", "1/1   Pg 1"},
       }) {
    Harness h(true);
    EXPECT_FALSE(h.RunProgram(std::string("x ") + keys));
    EXPECT_EQ(h.Row(25, 4, 13), label) << keys;
  }
}

TEST(MainMenu, ThreePageDownsShowTheMarkerAndLabel) {
  Harness h;
  EXPECT_FALSE(h.RunProgram("x <PgDn> <PgDn> <PgDn>"));
  EXPECT_EQ(h.Row(25, 4, 13), "2/3 Pg 1/2");
  EXPECT_EQ(h.At(1, 13).ch, 175);
  EXPECT_EQ(h.Attr(1, 13), 142);
}

}  // namespace
}  // namespace tiva

namespace tiva {
namespace {

using test::Harness;

TEST(QuitQuestion, AskedAfterDrawingAndAnsweredWithNOrY) {
  Harness h;
  h.Boot();
  core::Commit(h.app, {{{3, 3}, Cell{'#', 11}}}, {3, 3});
  const ScreenBytes before = h.app.con.Video();
  // Any key but N or Y rings; an extended key is two codes and rings twice.
  EXPECT_TRUE(h.Call("q <F2> n", [&] { app::ConfirmQuit(h.app); }));
  EXPECT_EQ(h.term.BellCount(), 3);
  EXPECT_EQ(h.app.con.Video(), before);
  EXPECT_EQ(h.app.con.Attr() & 0x0F, 11);

  h.term.Push("<Esc>");
  bool ended = false;
  h.Call("", [&] {
    try {
      app::ConfirmQuit(h.app);
    } catch (const ScriptEnded&) {
      // The question is on screen, waiting.
      EXPECT_EQ(h.Row(12, 5, 34), "Are you sure you want to exit?");
      EXPECT_EQ(h.Attr(5, 12), 12);
      EXPECT_EQ(h.Row(14, 9, 72),
                "If you have made any changes and have not saved them, Press N to");
      EXPECT_EQ(h.Row(15, 9, 49), "abort the exit or Y to complete the exit.");
      EXPECT_EQ(h.Attr(68, 14), 15);
      EXPECT_EQ(h.Attr(69, 14), 12);
      EXPECT_EQ(h.Attr(27, 15), 12);
      EXPECT_EQ(h.Attr(28, 15), 15);
      h.term.Push("y");
      try {
        h.app.con.ReadKey();  // drop the Esc that started nothing
      } catch (...) {
      }
    }
  });
  h.term.Push("Y");
  try {
    app::ConfirmQuit(h.app);
  } catch (const ProgramEnd& end) {
    ended = true;
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(h.app.con.CursorShown());
  EXPECT_EQ(h.Row(12), std::string(80, ' '));
  EXPECT_EQ(h.Attr(1, 1), 15);
}

TEST(MainMenu, ClicksOnTheStatusLine) {
  struct Case {
    const char* script;
    bool moreOpened;
  };
  for (const Case& c : {Case{"x <Click 14,25>", false}, Case{"x <Click 24,25>", false},
                        Case{"x <Click 80,25>", false}, Case{"x <Click 72,25>", true},
                        Case{"x <Click 79,25>", true}, Case{"x <Click 72,10>", false},
                        Case{"x <RClick 72,25>", false}}) {
    Harness h(true);
    EXPECT_FALSE(h.RunProgram(c.script));
    EXPECT_EQ(h.Row(25, 16, 22) == "F2=Load", c.moreOpened) << c.script;
  }
}

TEST(MainMenu, TheKeyThatPassesTheTitleScreenIsUsedUpWhole) {
  Harness h;
  // F1 (or Alt-P, whose scan code is Ctrl-Y's code) only passes the title screen.
  EXPECT_FALSE(h.RunProgram("<F1>"));
  EXPECT_EQ(h.Row(1, 1, 20), std::string(20, ' '));
  Harness alt;
  EXPECT_FALSE(alt.RunProgram("<A-p>"));
  EXPECT_EQ(alt.term.BellCount(), 0);
}

TEST(MainMenu, HelpRestoresTheScreen) {
  Harness shown;
  shown.Boot();
  shown.Call("<F1>", [&] { app::MainLoop(shown.app); });
  EXPECT_NE(shown.Row(1, 1, 77).find(" TIVA MAIN MENU HELP "), std::string::npos);
  EXPECT_EQ(shown.Row(1, 78, 80), "   ");

  Harness h;
  h.Boot();
  h.Draw(40, 10, "*");
  const ScreenBytes before = h.app.con.Video();
  // Enter and F1 inside the page do nothing; Esc brings back exactly the screen before.
  h.Call("<F1> <Enter> <F1> <Esc>", [&] { app::MainLoop(h.app); });
  EXPECT_EQ(h.app.con.Video(), before);
}

TEST(MainMenu, NotEnoughMemory) {
  Harness h;
  h.app.freeMemory = [] { return 23999LL; };
  EXPECT_TRUE(h.RunProgram(""));
  EXPECT_EQ(h.exitCode, 0);
  EXPECT_EQ(h.Row(1, 1, 32), "Insufficient Memory to run TIVA.");
  EXPECT_EQ(h.Cursor(), std::pair(1, 2));
}

TEST(MoreMenu, KeysClicksAndLeaving) {
  Harness h(true);
  EXPECT_FALSE(h.RunProgram("x <F10>"));
  EXPECT_EQ(h.Row(25, 1, 79),
            "Sc 1/1   Pg 1  F2=Load F3=Save F4=Print F5=Copy F6=Move F7=+Lines F8=Install   ");
  EXPECT_EQ(h.Attrs(25, {57, 60, 65, 67, 70, 76}), (std::vector<int>{12, 11, 11, 12, 11, 11}));
  // Clicks between fields and F10 do nothing; PgDn pages and redraws the More line.
  Harness k(true);
  EXPECT_FALSE(k.RunProgram("x <F10> <Click 23,25> <Click 40,25> <Click 66,25> <F10> <PgDn>"));
  EXPECT_EQ(k.Row(25, 4, 13), "1/2   Pg 1");
  EXPECT_EQ(k.Row(25, 57, 76), "F7=+Lines F8=Install");
  // The ends of the F7 and F8 fields start their commands.
  for (const char* click : {"<Click 57,25>", "<Click 65,25>", "<F7>"}) {
    Harness f7(true);
    EXPECT_FALSE(f7.RunProgram(std::string("x <F10> ") + click));
    EXPECT_EQ(f7.Row(25, 16, 30), "Move with Lines") << click;
  }
  for (const char* click : {"<Click 67,25>", "<Click 76,25>"}) {
    Harness f8(true);
    EXPECT_FALSE(f8.RunProgram(std::string("x <F10> ") + click));
    EXPECT_NE(f8.Row(4).find("TIVA INSTALLATION OPTIONS"), std::string::npos) << click;
  }
  // A right click anywhere leaves; so does Esc.
  for (const char* leave : {"<RClick 5,5>", "<Esc>"}) {
    Harness m(true);
    EXPECT_FALSE(m.RunProgram(std::string("x <F10> ") + leave));
    EXPECT_EQ(m.Row(25, 72, 79), "F10=More") << leave;
    EXPECT_TRUE(m.PointerShown());
  }
}

TEST(MoreMenu, HelpIsPageTwo) {
  Harness h;
  h.Boot();
  const ScreenBytes before = h.app.con.Video();
  h.Call("<F10> <F1>", [&] { app::MainLoop(h.app); });
  EXPECT_EQ(h.Row(1), RowText(before, 1));  // page 2 starts on row 2
  EXPECT_EQ(h.Row(25, 16, 22), "F2=Load");
  EXPECT_NE(h.Screen().find("F7    Move Block with its lines"), std::string::npos);
}

TEST(ModeInput, CursorKeySwitchesTheMouseOffUntilTheModeIsLeft) {
  constexpr core::ClickZone zones[] = {{15, 20, keys::kF2}};
  Harness h(true);
  h.Boot();
  core::Input in;
  h.Call("<Move 30,10> <Right>", [&] { in = core::ReadModeInput(h.app, zones); });
  EXPECT_EQ(in.scan, keys::kRight);
  EXPECT_NE(h.Cursor(), std::pair(0, 0)) << "the cursor is shown";
  EXPECT_FALSE(h.Call("", [&] { in = core::ReadModeInput(h.app, zones); }));
  EXPECT_FALSE(h.PointerShown()) << "the mouse stays off in the mode";
  h.Call("<Esc>", [&] { in = core::ReadModeInput(h.app, zones); });
  EXPECT_TRUE(in.Leave());
  core::LeaveMode(h.app);
  EXPECT_FALSE(h.PointerShown());
  EXPECT_FALSE(h.Call("", [&] { in = core::ReadModeInput(h.app, zones); }));
  EXPECT_TRUE(h.PointerShown()) << "the mouse is on again for the next mode";
}

TEST(ModeInput, ClicksAndButtons) {
  constexpr core::ClickZone zones[] = {{15, 20, keys::kF2}};
  struct Case {
    const char* script;
    std::uint8_t scan;
    bool leave, select;
  };
  for (const Case& c :
       {Case{"<Click 16,25>", keys::kF2, false, false}, Case{"<Click 21,25>", 0, false, false},
        Case{"<Click 21,24>", 0, false, true}, Case{"<RClick 3,3>", 0, true, false},
        Case{"<Both 3,3>", 0, false, false}, Case{"<Enter>", 0, false, true}}) {
    Harness h(true);
    h.Boot();
    core::Input in;
    h.Call(c.script, [&] { in = core::ReadModeInput(h.app, zones); });
    EXPECT_EQ(in.scan, c.scan) << c.script;
    EXPECT_EQ(in.Leave(), c.leave) << c.script;
    EXPECT_EQ(in.Select(), c.select) << c.script;
  }
}

}  // namespace
}  // namespace tiva

namespace tiva {
namespace {

TEST(ModeInput, WaitingForAReleaseEndsWhenAKeyIsTyped) {
  test::Harness h(true);
  h.Boot();
  h.term.Push("<Press 5,5>");
  h.app.con.IdleWait(150, true);  // the press arrives and stays down
  h.term.Push("a");
  EXPECT_TRUE(h.Call("", [&] { core::WaitForRelease(h.app); }));
  EXPECT_TRUE(h.app.con.KeyReady());
}

}  // namespace
}  // namespace tiva

namespace tiva {
namespace {

// The pointer rests on the status line and a key is typed: the mode acts inside the editing area.
TEST(ModeInput, AKeyWithThePointerOnTheStatusLineActsOnRow24) {
  constexpr core::ClickZone zones[] = {{15, 20, keys::kF2}};
  test::Harness h(true);
  h.Boot();
  core::Input in;
  h.Call("<Move 80,25> <Enter>", [&] { in = core::ReadModeInput(h.app, zones); });
  EXPECT_TRUE(in.Select());
  EXPECT_FALSE(in.SelectOffStatusLine());
  EXPECT_EQ(h.app.st.cursorCol, 80);
  EXPECT_EQ(h.app.st.cursorRow, 24);
}

}  // namespace
}  // namespace tiva
