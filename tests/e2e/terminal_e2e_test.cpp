#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/tmux_session.hpp"

namespace tiva::e2e {
namespace {

const std::string kMainLine =
    "Sc 1/1   Pg 1 F2=Shapes  F3=Lines  F4=Characters  F5=Text  F6=Erase    F10=More";

// Past the title screen: the first key shows the editing area and the main status line.
void PassTitle(TmuxSession& s) {
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    return Joined(s.Lines()).find_first_not_of("\n ") != std::string::npos;
  })) << "no title screen";
  ASSERT_NE(s.Row(25), kMainLine);
  s.SendKeys({"x"});
  ASSERT_TRUE(s.WaitForRow(25, kMainLine)) << Joined(s.Lines());
}

long CpuTicks(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto name = stat.rfind(") ");
  if (name == std::string::npos) return 0;  // gone
  std::istringstream fields(stat.substr(name + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stol(field);  // utime, stime
  }
  return ticks;
}

void ExpectRestored(TmuxSession& s) {
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
  EXPECT_EQ(s.ExitStatus(), 0);
  const std::string stty = " " + s.SttyAfter();
  EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
  EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
  EXPECT_EQ(stty.find("-icanon"), std::string::npos) << stty;
  EXPECT_EQ(s.Display("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000");
  EXPECT_EQ(s.Display("#{alternate_on}"), "0");
}

TEST(TerminalE2E, MainMenuPagingMoreMenuHelpAndQuit) {
  TmuxSession s;
  PassTitle(s);
  EXPECT_EQ(s.Display("#{mouse_any_flag}#{mouse_sgr_flag}"), "11");
  EXPECT_EQ(s.Lines(), ExpectedScreen("x")) << Joined(s.Lines());
  for (int row = 1; row <= 24; ++row)
    EXPECT_EQ(s.Row(row), "") << "row " << row;
  // The pointer rests on column 1 of row 1, a blank, which it shows in reverse video.
  EXPECT_TRUE(CellAt(s, 1, 1).reverse);
  EXPECT_FALSE(CellAt(s, 2, 1).reverse);
  const auto status = s.StyledRow(25);
  ASSERT_GE(status.size(), 79u);
  struct Span {
    int first, last, fg;
  };
  for (auto [first, last, fg] :
       {Span{1, 2, 9}, Span{4, 9, 11}, Span{15, 17, 9}, Span{18, 23, 14}, Span{72, 75, 9}}) {
    for (int col = first; col <= last; ++col)
      EXPECT_EQ(status[col - 1].fg, fg) << "column " << col;
  }

  s.SendKeys({"PgDn", "PgDn", "PgDn"});
  ASSERT_TRUE(s.WaitFor([&] { return s.Row(25).substr(3, 10) == "2/3 Pg 1/2"; })) << s.Row(25);
  EXPECT_EQ(s.Row(25).substr(0, 13), "Sc 2/3 Pg 1/2");  // the label "2/3    1/2", "Pg" over it
  const auto marker = s.StyledRow(13);
  ASSERT_FALSE(marker.empty());
  EXPECT_EQ(marker[0].ch, "\xc2\xbb");
  EXPECT_EQ(marker[0].fg, 11);
  EXPECT_TRUE(marker[0].blink);

  s.SendKeys({"F10"});
  const auto more = ExpectedScreen("x <PgDn> <PgDn> <PgDn> <F10>");
  ASSERT_TRUE(s.WaitForScreen(more)) << Joined(s.Lines()) << "expected\n" << Joined(more);
  // The scripted screen runs the same menu code: the line itself is checked as the user reads it.
  EXPECT_EQ(s.Row(25),
            "Sc 2/3 Pg 1/2  F2=Load F3=Save F4=Print F5=Copy F6=Move F7=+Lines F8=Install");
  s.SendKeys({"F1"});
  const auto help = ExpectedScreen("x <PgDn> <PgDn> <PgDn> <F10> <F1>");
  ASSERT_TRUE(s.WaitForScreen(help)) << Joined(s.Lines()) << "expected\n" << Joined(help);
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForScreen(more)) << Joined(s.Lines());
  s.SendKeys({"Escape"});  // leaves the More menu
  ASSERT_TRUE(s.WaitFor([&] { return s.Row(25).find("F2=Shapes") != std::string::npos; }));
  const auto before = s.Lines();
  s.SendKeys({"F1"});
  const auto mainHelp = ExpectedScreen("x <F1>");
  ASSERT_TRUE(s.WaitFor([&] { return s.Lines()[1] == mainHelp[1]; })) << Joined(s.Lines());
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForScreen(before)) << Joined(s.Lines()) << "expected\n" << Joined(before);

  s.SendKeys({"Escape"});
  ExpectRestored(s);
}

// Mouse reports in the form each terminal sends: the More menu opens on a click on "F10=More",
// a right click leaves it, a click between two zones does nothing.
class TerminalMouseE2E : public testing::TestWithParam<const char*> {};

TEST_P(TerminalMouseE2E, ClicksOnTheStatusLine) {
  TmuxSession s(GetParam());
  PassTitle(s);
  EXPECT_EQ(s.Display("#{mouse_any_flag}"), "1");
  const auto more = ExpectedScreen("x <Click 72,25>");

  s.SendRaw("\x1b[<0;72;25M\x1b[<0;72;25m");  // SGR
  ASSERT_TRUE(s.WaitForScreen(more)) << Joined(s.Lines()) << "expected\n" << Joined(more);
  s.SendRaw("\x1b[<2;40;10M\x1b[<2;40;10m");
  ASSERT_TRUE(s.WaitForRow(25, kMainLine)) << Joined(s.Lines());

  s.SendRaw("\x1b[M h9\x1b[M#h9");  // X10: left press and release at column 72, row 25
  ASSERT_TRUE(s.WaitForScreen(more)) << Joined(s.Lines());
  s.SendRaw("\x1b[M\"H*\x1b[M#H*");  // X10 right click at column 40, row 10
  ASSERT_TRUE(s.WaitForRow(25, kMainLine)) << Joined(s.Lines());

  // Column 14 lies between two zones: the PgDn after it must still page the main menu.
  s.SendRaw("\x1b[<0;14;25M\x1b[<0;14;25m");
  s.SendKeys({"PgDn"});
  const auto paged = ExpectedScreen("x <Click 14,25> <PgDn>");
  ASSERT_TRUE(s.WaitForScreen(paged)) << Joined(s.Lines()) << "expected\n" << Joined(paged);
}

INSTANTIATE_TEST_SUITE_P(Terms, TerminalMouseE2E,
                         testing::Values("xterm-256color", "tmux-256color", "screen-256color"),
                         [](const auto& param) {
                           std::string name = param.param;
                           for (char& c : name)
                             c = c == '-' ? '_' : c;
                           return name;
                         });

TEST(TerminalE2E, WaitingInAMenuUsesNoCpu) {
  TmuxSession s;
  PassTitle(s);
  s.SendKeys({"F10"});
  ASSERT_TRUE(s.WaitFor([&] {
    return s.Row(25).find("ESC=Exit") != std::string::npos ||
           s.Row(25).find("F2=Load") != std::string::npos;
  })) << s.Row(25);
  const long before = CpuTicks(s.Pid());
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the window over which CPU is read
  const long after = CpuTicks(s.Pid());
  EXPECT_LE(after - before, 3) << "ticks while idle";
}

TEST(TerminalE2E, ShrunkTerminalWaitsAndComesBackWhole) {
  TmuxSession s;
  PassTitle(s);
  s.SendKeys({"PgDn", "PgDn", "PgDn"});
  const auto paged = ExpectedScreen("x <PgDn> <PgDn> <PgDn>");
  ASSERT_TRUE(s.WaitForScreen(paged)) << Joined(s.Lines());

  s.Resize(60, 20);
  ASSERT_TRUE(s.WaitFor([&] { return s.Row(1).find("80 \u00d7 25") != std::string::npos; }))
      << Joined(s.Lines());
  s.SendKeys({"F10"});  // not acted on while the screen cannot be shown
  s.Resize(80, 25);
  ASSERT_TRUE(s.WaitForScreen(paged)) << Joined(s.Lines()) << "expected\n" << Joined(paged);
  s.SendKeys({"F10"});
  const auto more = ExpectedScreen("x <PgDn> <PgDn> <PgDn> <F10>");
  ASSERT_TRUE(s.WaitForScreen(more)) << Joined(s.Lines());
}

// Alt and Meta as Esc and the key, so that Alt-digits work in a stock xterm (which sends 8-bit
// meta); the user's own setting is saved first and put back on every way out.
TEST(TerminalE2E, AltAsEscIsAskedForAndGivenBackOnEveryWayOut) {
  const std::string asked = "\x1b[?1036;1039s\x1b[?1036h\x1b[?1039h";
  const std::string givenBack = "\x1b[?1036;1039r";
  const auto count = [](const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  };
  const auto backAtTheEnd = [&](const TmuxSession& s) {
    const std::string out = s.Output();
    return out.rfind(givenBack) != std::string::npos && out.rfind(givenBack) > out.rfind(asked);
  };
  for (int sig : {0, SIGTERM, SIGSEGV}) {
    SCOPED_TRACE(sig);
    TmuxSession s("xterm-256color", TIVA_BINARY, {}, 80, 25);
    PassTitle(s);
    ASSERT_EQ(count(s.Output(), asked), 1);
    if (sig != 0) {
      ASSERT_EQ(kill(s.Pid(), sig), 0);
    } else {
      // Suspended and continued: given back, then asked again.
      ASSERT_EQ(kill(s.Pid(), SIGTSTP), 0);
      ASSERT_TRUE(TmuxSession::WaitFor([&] { return count(s.Output(), givenBack) == 1; }));
      ASSERT_EQ(kill(s.Pid(), SIGCONT), 0);
      ASSERT_TRUE(TmuxSession::WaitFor([&] { return !backAtTheEnd(s); }));
      QuitFromMainMenu(s);
    }
    ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; }));
    EXPECT_TRUE(TmuxSession::WaitFor([&] { return backAtTheEnd(s); }))
        << testing::PrintToString(s.Output());
  }
}

TEST(TerminalE2E, HangUpEndsTheProgramWithoutSpinning) {
  int pid = 0;
  long before = 0;
  {
    TmuxSession s;
    PassTitle(s);
    pid = s.Pid();
    before = CpuTicks(pid);
  }  // the server goes, and with it the terminal
  // The CPU the program used after the hang-up, as last seen before it went: a loop reading a
  // closed terminal would burn it until the wait gives up.
  long last = before;
  EXPECT_TRUE(TmuxSession::WaitFor([&] {
    if (const long ticks = CpuTicks(pid); ticks > last) last = ticks;
    return ProcessEnded(pid);
  }));
  EXPECT_LE(last - before, 20) << "ticks after the hang-up";
}

}  // namespace
}  // namespace tiva::e2e
