#include "console/browser_terminal.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>

#include "console/cp437.hpp"
#include "console/key_notation.hpp"
#include "console/mouse.hpp"

namespace tiva {
namespace {

using keys::Extended;
using keys::Ordinary;

// The page as the terminal sees it: bytes and size changes that arrive at given times on a
// virtual clock, and every byte written, as xterm.js would receive it.
class RecordingHost : public BrowserHost {
 public:
  struct Arrival {
    std::int64_t at;
    std::string bytes;
    int columns = 0;  // a new size when not 0
    int rows = 0;
  };

  void Arrive(std::int64_t at, std::string bytes) { arrivals.push_back({at, std::move(bytes)}); }
  void Resize(std::int64_t at, int newColumns, int newRows) {
    arrivals.push_back({at, {}, newColumns, newRows});
  }
  std::string TakeWritten() { return std::exchange(written, {}); }

  void Write(std::string_view bytes) override { written += bytes; }
  std::string TakeInput() override {
    std::string bytes;
    while (!arrivals.empty() && arrivals.front().at <= now) {
      bytes += arrivals.front().bytes;
      if (arrivals.front().columns != 0) {
        columns = arrivals.front().columns;
        rows = arrivals.front().rows;
      }
      arrivals.pop_front();
    }
    return bytes;
  }
  void Wait(int ms) override {
    ++waits;
    if (!arrivals.empty() && arrivals.front().at <= now) return;
    if (arrivals.empty() && ms < 0) throw ScriptEnded{};
    std::int64_t until = ms < 0 ? arrivals.front().at : now + ms;
    if (!arrivals.empty()) until = std::min(until, arrivals.front().at);
    now = std::max(now, until);
  }
  std::int64_t NowMs() override { return now; }
  int Columns() override { return columns; }
  int Rows() override { return rows; }

  std::deque<Arrival> arrivals;
  std::string written;
  std::int64_t now = 0;
  int waits = 0;
  int columns = kScreenCols;
  int rows = kScreenRows;
};

ScreenBytes BlankScreen(std::uint8_t attr = 7) {
  ScreenBytes video{};
  for (int i = 0; i < kScreenBytes; i += 2) {
    video[i] = ' ';
    video[i + 1] = attr;
  }
  return video;
}

void Put(ScreenBytes& video, int col, int row, std::string_view cp437, std::uint8_t attr) {
  for (char c : cp437) {
    video[CellOffset(col, row)] = static_cast<std::uint8_t>(c);
    video[CellOffset(col, row) + 1] = attr;
    ++col;
  }
}

std::string KeysRead(BrowserTerminal& terminal, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (!text.empty()) text += ' ';
    text += KeyToNotation(terminal.ReadKey());
  }
  return text;
}

TEST(BrowserTerminal, TakesOverXtermsModesAtStart) {
  RecordingHost host;
  BrowserTerminal terminal(host);
  const std::string setUp = host.TakeWritten();
  // No scrolling at the last cell, no cursor, a clear screen; any-event mouse tracking with SGR
  // reports and bracketed paste, as the curses terminal asks for them.
  for (const char* mode : {"\x1b[?7l", "\x1b[?25l", "\x1b[2J", "\x1b[?1000h", "\x1b[?1002h",
                           "\x1b[?1003h", "\x1b[?1006h", "\x1b[?2004h"}) {
    EXPECT_NE(setUp.find(mode), std::string::npos) << mode + 1;
  }
}

TEST(BrowserTerminal, XtermJsKeysBecomePcKeys) {
  struct Case {
    const char* bytes;
    const char* keys;
    int count;
  };
  // What xterm.js sends for these keys, in normal and application cursor mode.
  const Case cases[] = {
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", "<F1> <F2> <F3> <F4>", 4},
      {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", "<F5> <F6> <F7> <F8> <F9> <F10>", 6},
      {"\x1b"
       "1\x1b"
       "0",
       "<F1> <F10>", 2},
      {"\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA\x1bOD", "<Up> <Down> <Right> <Left> <Up> <Left>", 6},
      {"\x1b[H\x1b[F\x1b[1;5H\x1b[1;5F", "<Home> <End> <C-Home> <C-End>", 4},
      {"\x1b[5~\x1b[6~\r\x7f", "<PgUp> <PgDn> <Enter> <BS>", 4},
      {"\x1a\x19", "<C-Z> <C-Y>", 2},
      {"\xe2\x94\x8c", "\xe2\x94\x8c", 1},  // a typed ┌ is its code page 437 character
  };
  for (const auto& c : cases) {
    RecordingHost host;
    BrowserTerminal terminal(host);
    host.Arrive(5, c.bytes);
    EXPECT_EQ(KeysRead(terminal, c.count), c.keys) << c.keys;
  }
}

TEST(BrowserTerminal, LoneEscIsTheEscKeyAfterTheEscapeDelay) {
  RecordingHost host;
  BrowserTerminal terminal(host);
  host.Arrive(10, "\x1b");
  EXPECT_EQ(terminal.ReadKey(), Ordinary(keys::kEsc));
  EXPECT_GE(host.now, 10 + 25);
  EXPECT_LT(host.now, 10 + 100);
}

TEST(BrowserTerminal, WaitsSleepUntilInputInsteadOfPolling) {
  RecordingHost host;
  BrowserTerminal terminal(host);
  host.Arrive(60'000, "x");
  terminal.WaitInput(-1);
  EXPECT_EQ(host.now, 60'000);
  EXPECT_LE(host.waits, 2);
  EXPECT_EQ(terminal.ReadKey(), Ordinary('x'));
}

TEST(BrowserTerminal, SleepLastsItsTimeAndKeepsWhatWasTyped) {
  RecordingHost host;
  BrowserTerminal terminal(host);
  host.Arrive(10, "a");
  terminal.Sleep(150);
  EXPECT_EQ(host.now, 150);
  const int waits = host.waits;
  EXPECT_TRUE(terminal.KeyAvailable());
  EXPECT_EQ(terminal.ReadKey(), Ordinary('a'));
  EXPECT_EQ(host.waits, waits);
}

TEST(BrowserTerminal, SgrMouseReportsMoveThePointerAndLatchPresses) {
  RecordingHost host;
  BrowserTerminal terminal(host);
  // Motion, a left press, a drag, and the release, all before the program looks.
  host.Arrive(5, "\x1b[<35;10;5M\x1b[<0;12;6M\x1b[<32;20;6M\x1b[<0;20;6m");
  terminal.WaitInput(-1);
  MouseReport report = terminal.ReadMouse();
  EXPECT_EQ(report.col, 20);
  EXPECT_EQ(report.row, 6);
  EXPECT_EQ(report.buttons, 1);  // the press is seen once, though the button is up again
  EXPECT_EQ(report.held, 0);
  EXPECT_EQ(std::pair(report.pressCol, report.pressRow), std::pair(12, 6));
  EXPECT_TRUE(report.leftReleased);
  EXPECT_EQ(std::pair(report.releaseCol, report.releaseRow), std::pair(20, 6));
  report = terminal.ReadMouse();
  EXPECT_EQ(report.buttons, 0);
  EXPECT_FALSE(report.leftReleased);
  // A right button held down; a report outside the 80 x 25 screen is not a position.
  host.Arrive(10, "\x1b[<2;3;4M\x1b[<34;81;4M");
  terminal.WaitInput(-1);
  report = terminal.ReadMouse();
  EXPECT_EQ(report.col, 3);
  EXPECT_EQ(report.row, 4);
  EXPECT_EQ(report.held, 2);
  EXPECT_EQ(report.buttons, 2);
  // Held on, it is not pressed again.
  report = terminal.ReadMouse();
  EXPECT_EQ(report.held, 2);
  EXPECT_EQ(report.buttons, 0);
}

// The classic X10 reports, whose release names no button, carry a drag as well.
TEST(BrowserTerminal, X10ReportsCarryADrag) {
  RecordingHost host;
  BrowserTerminal terminal(host);
  host.Arrive(5, "\x1b[M ,&\x1b[M@4&\x1b[M#4&");
  terminal.WaitInput(-1);
  const MouseReport report = terminal.ReadMouse();
  EXPECT_EQ(report.buttons, 1);
  EXPECT_EQ(std::pair(report.pressCol, report.pressRow), std::pair(12, 6));
  EXPECT_TRUE(report.leftReleased);
  EXPECT_EQ(std::pair(report.releaseCol, report.releaseRow), std::pair(20, 6));
  EXPECT_EQ(report.held, 0);
}

// A left button let go beyond the screen ends its drag where the pointer was last seen on it.
TEST(BrowserTerminal, ALeftButtonLetGoBeyondTheScreenIsReleased) {
  RecordingHost host;
  BrowserTerminal terminal(host);
  host.Arrive(5, "\x1b[<0;12;6M\x1b[<32;70;6M\x1b[<32;90;6M");
  terminal.WaitInput(-1);
  EXPECT_EQ(terminal.ReadMouse().held, 1);
  host.Arrive(10, "\x1b[<0;95;6m");
  terminal.WaitInput(-1);
  const MouseReport report = terminal.ReadMouse();
  EXPECT_EQ(report.held, 0);
  EXPECT_TRUE(report.leftReleased);
  EXPECT_EQ(std::pair(report.releaseCol, report.releaseRow), std::pair(70, 6));
}

// A whole drag that arrives before the program looks is still a press where the button went down
// and the end of a drag where it came up, kept in the mouse window.
TEST(BrowserTerminal, ADragReadAtOnceKeepsBothEnds) {
  RecordingHost host;
  BrowserTerminal terminal(host);
  console::Console con(terminal);
  console::Mouse mouse(terminal, con);
  ASSERT_TRUE(mouse.Reset());
  host.Arrive(5, "\x1b[<0;12;6M\x1b[<32;30;6M\x1b[<32;30;9M\x1b[<0;30;9m");
  terminal.WaitInput(-1);
  int col = 0;
  int row = 0;
  EXPECT_EQ(mouse.Poll(col, row), 1);
  EXPECT_EQ(std::pair(col, row), std::pair(12, 6));
  mouse.SetWindow(1, 1, 25, 24);
  EXPECT_TRUE(mouse.TakeDragEnd(col, row));
  EXPECT_EQ(std::pair(col, row), std::pair(25, 9));
  EXPECT_FALSE(mouse.TakeDragEnd(col, row));

  // A click is no drag.
  host.Arrive(10, "\x1b[<0;7;7M\x1b[<0;7;7m");
  terminal.WaitInput(-1);
  EXPECT_EQ(mouse.Poll(col, row), 1);
  EXPECT_FALSE(mouse.TakeDragEnd(col, row));
}

TEST(BrowserTerminal, BracketedPasteIsOnePasteKeyWithItsText) {
  RecordingHost host;
  BrowserTerminal terminal(host);
  host.Arrive(5, "\x1b[200~Box \xe2\x94\x80\r\nnext\x1b[201~z");
  EXPECT_EQ(terminal.ReadKey(), Extended(keys::kPaste));
  EXPECT_EQ(terminal.TakePaste(), "Box \xe2\x94\x80\r\nnext");
  EXPECT_EQ(terminal.ReadKey(), Ordinary('z'));
}

TEST(BrowserTerminal, ShowsOnlyWhatChangedInThePcColours) {
  RecordingHost host;
  BrowserTerminal terminal(host);
  ScreenBytes video = BlankScreen();
  terminal.Present(video, {});
  const std::string first = host.TakeWritten();
  EXPECT_NE(first.find("\x1b[1;1H\x1b[0;37;40m" + std::string(80, ' ')), std::string::npos);
  EXPECT_NE(first.find("\x1b[25;1H"), std::string::npos);

  Put(video, 5, 3, "\xDA\xC4\xC4\xBF", 11);  // ┌──┐ in light cyan
  terminal.Present(video, {});
  EXPECT_EQ(host.TakeWritten(),
            "\x1b[3;5H\x1b[0;96;40m\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x80\xe2\x94\x90");

  Put(video, 1, 25, "F1", 0x1E);    // yellow on blue
  Put(video, 1, 13, "\xAF", 0x8E);  // the blinking page marker »
  Put(video, 80, 24, "\x10", 12);   // ► in light red
  terminal.Present(video, {});
  EXPECT_EQ(host.TakeWritten(),
            "\x1b[13;1H\x1b[0;38;5;27;40m\xc2\xbb"
            "\x1b[24;80H\x1b[0;91;40m\xe2\x96\xba"
            "\x1b[25;1H\x1b[0;93;44mF1");

  terminal.Present(video, {});
  EXPECT_EQ(host.TakeWritten(), "");
}

TEST(BrowserTerminal, CursorAndPointerAreDrawnOverTheBuffer) {
  RecordingHost host;
  BrowserTerminal terminal(host);
  ScreenBytes video = BlankScreen(0x1F);
  terminal.Present(video, {});
  host.TakeWritten();

  Overlay overlay;
  overlay.cursorVisible = true;
  overlay.cursorCol = 10;
  overlay.cursorRow = 4;
  terminal.Present(video, overlay);
  EXPECT_EQ(host.TakeWritten(), "\x1b[4;10H\x1b[?25h");

  // The pointer keeps the cell's character in its attribute ANDed with 76h, here brown on blue,
  // and reverses a blank, whose background that keeps.
  overlay.cursorVisible = false;
  overlay.pointerVisible = true;
  overlay.pointerCol = 7;
  overlay.pointerRow = 2;
  terminal.Present(video, overlay);
  EXPECT_EQ(host.TakeWritten(), "\x1b[2;7H\x1b[0;33;44;7m \x1b[?25l");
  video[CellOffset(7, 2)] = 196;
  terminal.Present(video, overlay);
  EXPECT_EQ(host.TakeWritten(), "\x1b[2;7H\x1b[0;33;44m\xe2\x94\x80");

  overlay.pointerVisible = false;
  terminal.Present(video, overlay);
  EXPECT_EQ(host.TakeWritten(), "\x1b[2;7H\x1b[0;97;44m\xe2\x94\x80");
}

TEST(BrowserTerminal, BellAndClipboardReachThePage) {
  RecordingHost host;
  BrowserTerminal terminal(host);
  host.TakeWritten();
  terminal.Sound(SoundKind::Bell, 0);
  EXPECT_EQ(host.TakeWritten(), "\a");
  // A Beep's two tones ring once.
  terminal.Sound(SoundKind::ToneOn, 880);
  terminal.Sound(SoundKind::ToneOn, 440);
  terminal.Sound(SoundKind::ToneOff, 0);
  EXPECT_EQ(host.TakeWritten(), "\a");

  terminal.CopyToClipboard("\xe2\x94\x8c\xe2\x94\x80 hi");
  EXPECT_EQ(host.TakeWritten(), "\x1b]52;c;4pSM4pSAIGhp\a");
}

TEST(BrowserTerminal, TooSmallAPageShowsTheNoticeUntilItGrows) {
  RecordingHost host;
  host.columns = 60;
  host.rows = 20;
  BrowserTerminal terminal(host);
  host.TakeWritten();
  ScreenBytes video = BlankScreen();
  Put(video, 1, 1, "TIVA", 14);
  // Keys typed meanwhile are not acted on; the screen comes back whole when the page grows.
  host.Arrive(10, "q\x1b[21~");
  host.Resize(20, 80, 24);
  host.Resize(30, 80, 25);
  host.Arrive(40, "k");
  terminal.Present(video, {});
  const std::string shown = host.TakeWritten();
  const std::string notice = "Make the window at least 80 \xc3\x97 25";
  EXPECT_NE(shown.find(notice + "\x1b[2;1HThis window: 60 \xc3\x97 20"), std::string::npos);
  EXPECT_NE(shown.find("This window: 80 \xc3\x97 24"), std::string::npos);
  const auto redrawn = shown.rfind("\x1b[2J");
  ASSERT_NE(redrawn, std::string::npos);
  EXPECT_EQ(shown.find(notice, redrawn), std::string::npos);
  EXPECT_NE(shown.find("\x1b[0;93;40mTIVA", redrawn), std::string::npos);
  EXPECT_EQ(terminal.ReadKey(), Ordinary('k'));
}

// The page's font is cut down to these characters at build time: a character missing there would
// come from another font, of another width.
TEST(BrowserTerminal, ThePagesFontHoldsEveryCharacterTheScreenShows) {
  std::ifstream file(TIVA_WEB_GLYPHS);
  ASSERT_TRUE(file) << TIVA_WEB_GLYPHS;
  std::stringstream glyphs;
  glyphs << file.rdbuf();
  for (int ch = 0; ch < 256; ++ch) {
    std::string shown;
    cp437::AppendUtf8(shown, cp437::ToUnicode(static_cast<std::uint8_t>(ch)));
    EXPECT_NE(glyphs.str().find(shown), std::string::npos) << "code page 437 character " << ch;
  }
  EXPECT_NE(glyphs.str().find("\u00d7"), std::string::npos) << "the notice's \u00d7";
}

}  // namespace
}  // namespace tiva
