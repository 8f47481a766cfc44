#include "files/pick_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "support/file_fixtures.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;
using test::TempDir;

std::string Numbered(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "F%02d.PIC", n);
  return name;
}

class PickFileTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Boot(); }
  void MakeFiles(int count) {
    for (int n = 1; n <= count; ++n)
      dir.Write(Numbered(n), "");
  }
  // Runs the picker on keys that do not end it, and stops at its next wait.
  void Browse(std::string_view keys) {
    ASSERT_FALSE(h.Call(keys, [&] { files::PickFile(h.app, dir.Slash() + "*.pic"); }));
  }
  std::string Pick(std::string_view keys) {
    std::string result = "not returned";
    h.Call(keys, [&] { result = files::PickFile(h.app, dir.Slash() + "*.pic"); });
    return result;
  }
  std::string ShownRow(int n) const { return h.Row(6 + n, 60, 72); }
  // The list row (1..14) shown highlighted, or 0.
  int HighlightedRow() const {
    int found = 0;
    for (int n = 1; n <= 14; ++n) {
      if (h.Attr(60, 6 + n) == 79) {
        EXPECT_EQ(found, 0) << "two rows highlighted";
        found = n;
      } else {
        EXPECT_EQ(h.Attr(60, 6 + n), 11);
      }
    }
    return found;
  }

  Harness h;
  TempDir dir;
};

TEST_F(PickFileTest, SortsNamesByteByByte) {
  const std::vector<std::string> names = {"b.pic", "A.PIC",  "_Z.PIC", "AB.PIC", "-X.PIC",
                                          "1.PIC", "A#.PIC", "a.pic",  "AA.PIC"};
  for (const auto& name : names)
    dir.Write(name, "");
  Browse("");
  const std::vector<std::string> sorted = {"-X.PIC", "1.PIC",  "A#.PIC", "A.PIC", "AA.PIC",
                                           "AB.PIC", "_Z.PIC", "a.pic",  "b.pic"};
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_EQ(ShownRow(static_cast<int>(i) + 1),
              sorted[i] + std::string(13 - sorted[i].size(), ' '));
  }
  EXPECT_EQ(h.Row(6, 61, 69), "Files:  9");
}

TEST_F(PickFileTest, ScrollsAsGiven) {
  MakeFiles(20);
  struct Case {
    const char* keys;
    int firstShown;   // entry on the first list row
    int highlighted;  // entry highlighted
  };
  const std::string down13 =
      "<Down> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <Down> "
      "<Down> <Down> <Down> <Down>";
  const std::string down14 = down13 + " <Down>";
  const std::string down19 = down14 + " <Down> <Down> <Down> <Down> <Down>";
  const std::string down20 = down19 + " <Down>";
  const std::string down19Up = down19 + " <WheelUp> <WheelUp>";
  for (auto [keys, firstShown, highlighted] : {
           Case{"", 1, 1},
           Case{down13.c_str(), 1, 14},
           Case{down14.c_str(), 2, 15},
           Case{down19.c_str(), 7, 20},
           Case{down20.c_str(), 7, 20},
           Case{"<Up>", 1, 1},
           Case{"<Down> <Down> <Up>", 1, 2},
           Case{"<PgDn>", 15, 15},
           Case{"<PgDn> <PgDn>", 15, 15},
           Case{"<PgDn> <PgUp>", 1, 1},
           Case{"<PgDn> <Up>", 14, 14},
           Case{"a 7 <Left> <F2>", 1, 1},
           // The wheel scrolls three names a notch, as far as the last name, and the highlight
           // stays in sight.
           Case{"<WheelDown>", 4, 4},
           Case{"<Down> <Down> <Down> <Down> <Down> <WheelDown>", 4, 6},
           Case{"<WheelDown> <WheelDown> <WheelDown>", 7, 7},
           Case{"<WheelDown> <WheelUp>", 1, 4},
           Case{"<WheelUp>", 1, 1},
           Case{down19Up.c_str(), 1, 14},
       }) {
    SCOPED_TRACE(keys);
    h.term.ClearSounds();
    Browse(keys);
    EXPECT_EQ(ShownRow(1), Numbered(firstShown) + "      ");
    EXPECT_EQ(HighlightedRow(), highlighted - firstShown + 1);
    EXPECT_EQ(h.term.BellCount(), 0);
    h.app.con.SetWindow(1, 1, 80, 25);
  }
  Browse("<PgDn>");
  EXPECT_EQ(ShownRow(6), Numbered(20) + "      ");
  EXPECT_EQ(ShownRow(7), std::string(13, ' '));
  EXPECT_EQ(ShownRow(14), std::string(13, ' '));
}

TEST_F(PickFileTest, FewFilesPageDownStaysOnTheFirst) {
  MakeFiles(3);
  Browse("<Down> <PgDn>");
  EXPECT_EQ(HighlightedRow(), 1);
  EXPECT_EQ(ShownRow(4), std::string(13, ' '));
}

TEST_F(PickFileTest, EnterReturnsTheHighlightedNameEscNothing) {
  MakeFiles(20);
  EXPECT_EQ(Pick("<Down> <Down> <Enter>"), "F03.PIC");
  EXPECT_EQ(Pick("<Down> <Esc>"), "");
}

TEST_F(PickFileTest, EmptyListGivesNoName) {
  Browse("");
  EXPECT_EQ(h.Row(6, 61, 69), "Files:  0");
  EXPECT_EQ(Pick("<Enter>"), "");
  EXPECT_EQ(Pick("<Down> <PgDn> <Esc>"), "");
  std::string result = "not returned";
  h.Call("<Enter>", [&] { result = files::PickFile(h.app, dir.Slash() + "missing/*.pic"); });
  EXPECT_EQ(result, "");
}

// Past 400 files the list used to hold nothing but "* OVERFLOW *"; now it scrolls to every one.
TEST_F(PickFileTest, EveryFileIsReachedHoweverMany) {
  for (int n = 1; n <= 401; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "F%03d.PIC", n);
    dir.Write(name, "");
  }
  Browse("");
  EXPECT_EQ(h.Row(6, 61, 69), "Files:401");
  h.app.con.SetWindow(1, 1, 80, 25);
  const std::string lastPage = test::Repeat("<PgDn>", 28);
  Browse(lastPage);
  EXPECT_EQ(ShownRow(1), "F393.PIC     ");
  EXPECT_EQ(ShownRow(9), "F401.PIC     ");
  EXPECT_EQ(ShownRow(10), std::string(13, ' '));
  h.app.con.SetWindow(1, 1, 80, 25);
  EXPECT_EQ(Pick(test::Repeat("<Down>", 400) + "<Enter>"), "F401.PIC");
}

TEST_F(PickFileTest, LongNamesAreShortenedOnScreenAndReturnedWhole) {
  dir.Write("a-very-long-drawing-name.pic", "");
  dir.Write("averylongnamewithoutdot", "");
  h.app.con.SetWindow(1, 1, 80, 25);
  Browse("");
  EXPECT_EQ(ShownRow(1), "a-very~1.pic ");
  EXPECT_EQ(Pick("<Enter>"), "a-very-long-drawing-name.pic");
  EXPECT_EQ(files::ShownName("averylongnamewithoutdot"), "averylongn~1");
  EXPECT_EQ(files::ShownName("NOTES.pic"), "NOTES.pic");
}

TEST_F(PickFileTest, ShortenedNamesStayDistinctAndUtf8NamesShowTheirCharacters) {
  dir.Write("abcdefgh1.pic", "");
  dir.Write("abcdefgh2.pic", "");
  dir.Write("abcdef~1.pic", "");      // a real name that looks like a shortened one
  dir.Write("caf\xC3\xA9.pic", "");   // café in UTF-8
  dir.Write("\xE6\x97\xA5.pic", "");  // a character code page 437 lacks
  h.app.con.SetWindow(1, 1, 80, 25);
  Browse("");
  std::vector<std::string> rows;
  for (int n = 1; n <= 5; ++n)
    rows.push_back(ShownRow(n));
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"?.pic        ", "abcdef~1.pic ", "abcdef~2.pic ",
                                            "abcdef~3.pic ", "café.pic     "}));
  EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), 5u);
}

TEST_F(PickFileTest, OpensAFramedWindowAndLeavesTheScreenAsItWas) {
  MakeFiles(20);
  std::filesystem::create_directory(dir.Path("SUBDIR.PIC"));
  h.Draw(33, 7, "under the window");
  h.app.con.GotoCell(61, 12);
  h.app.con.CursorOff();
  const ScreenBytes before = h.app.con.Video();
  h.term.ClearSounds();
  Browse("");
  EXPECT_EQ(h.Row(6, 59, 73), "\u2554\u2550Files: 21\u2550\u2550\u2550\u2557");
  EXPECT_EQ(
      h.Row(21, 59, 73), "\u255a" + std::string() + [] {
        std::string s;
        for (int i = 0; i < 13; ++i)
          s += "\u2550";
        return s;
      }() + "\u255d");
  EXPECT_EQ(h.Attr(59, 6), 13);
  EXPECT_EQ(ShownRow(14), "F14.PIC      ");
  int pauses = 0;
  for (const auto& sound : h.term.Sounds())
    pauses += sound.kind == SoundKind::Pause;
  EXPECT_EQ(pauses, 6);
  EXPECT_FALSE(h.app.con.CursorShown());
  for (const char* keys : {"<Enter>", "<Esc>"}) {
    h.app.con.SetWindow(1, 1, 80, 25);
    h.app.con.Video() = before;
    h.app.con.GotoCell(61, 12);
    h.app.con.CursorOff();
    Pick(keys);
    EXPECT_TRUE(h.app.con.Video() == before) << keys;
    EXPECT_EQ(h.Cursor(), std::pair(61, 12)) << "shown where it was";
  }
}

TEST(PickFileMonochrome, HighlightsInBlackOnLightGrey) {
  TempDir dir;
  dir.Write("A.pic", "");
  dir.Write("B.pic", "");
  ScriptedTerminal term;
  term.monochrome = true;
  App app(term);
  term.Push("<Down>");
  EXPECT_THROW(files::PickFile(app, dir.Slash() + "*.pic"), ScriptEnded);
  EXPECT_EQ(app.con.CellAt(60, 7).attr, 11);
  EXPECT_EQ(app.con.CellAt(60, 8).attr, 112);
}

}  // namespace
}  // namespace tiva
