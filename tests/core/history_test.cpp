#include "core/history.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/document.hpp"
#include "core/edit.hpp"
#include "files/document_file.hpp"
#include "support/file_fixtures.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;
using test::KeysTo;
using test::PickKeys;
using test::TempDir;

// A line on row 2 drawn before each case, so that an undo must take back exactly one step.
const std::string kBase = "x <F3>" + PickKeys(2, 2, 8, 2) + "<Esc>";

struct Outcome {
  std::string screen;   // rows 1-24
  std::string colours;  // of rows 1-24
  std::string pic;      // the Document as Save Document writes it
  bool asksBeforeQuitting;
};

// What the user would see and save at the point where the script ran out.
Outcome Capture(Harness& h, const TempDir& dir) {
  Outcome out;
  out.screen = h.Screen(1, 1, 80, 24);
  for (int row = 1; row <= 24; ++row) {
    for (int col = 1; col <= 80; ++col)
      out.colours += static_cast<char>(h.Attr(col, row));
  }
  for (const auto& line : files::DocumentLines(h.app))
    out.pic += line + "\r\n";
  (void)dir;
  out.asksBeforeQuitting = h.AsksBeforeQuitting();
  return out;
}

Outcome Drive(const std::string& keys) {
  TempDir dir;
  dir.Write("A.pic", "loaded\r\n  from a file\r\n");
  dir.Write("P.cut", "cut\r\npart\r\n");
  Harness h;
  h.app.config.SetDataPath(dir.Slash());
  EXPECT_FALSE(h.RunProgram(keys)) << keys;
  return Capture(h, dir);
}

TEST(History, EveryKindOfStepUndoesAndRedoes) {
  struct Case {
    const char* name;
    std::string setup;   // from the main menu to where the change starts
    std::string change;  // one step, ending at a wait where Ctrl-Z is answered
    std::string before;  // keys after the base to a state showing the drawing before the change
  };
  const std::string typed = "<F5>" + KeysTo(10, 5) + "abc <Enter>";
  const std::string block = "<Enter> <Right> <Right> <Enter>" + KeysTo(30, 12);
  const Case cases[] = {
      {"line", "<F3>" + KeysTo(10, 5), "<Enter>" + KeysTo(20, 9) + "<Enter>", "<F3>"},
      {"box", "<F2>" + KeysTo(10, 5), "<Enter>" + KeysTo(20, 9) + "<Enter>", "<F2>"},
      {"symbol", "<F2> <F3> <A-d>" + KeysTo(20, 8), "<Enter>", "<F2>"},
      {"character", "<F4>" + KeysTo(30, 10), "<Enter>", "<F4>"},
      {"text entry", "<F5>" + KeysTo(10, 5), "abc <Enter>", "<F5>"},
      {"erase", "<F6>" + KeysTo(3, 2), "<Enter> <Right> <Right> <Enter>", "<F6>"},
      {"copy", "<F10> <F5>" + KeysTo(2, 2) + block, "<Enter>", "<F10> <F5>" + KeysTo(2, 2) + block},
      {"move", "<F10> <F6>" + KeysTo(2, 2) + block, "<Enter> <Esc>",
       "<F10> <F6>" + KeysTo(2, 2) + block},
      {"whole-line centring", typed + "<F4>", "<F2> <Esc>", typed},
      {"marked-area centring", typed + "<F4> <F3>" + KeysTo(5, 5),
       "<Enter>" + KeysTo(40, 6) + "<Enter> <Esc>", typed},
      {"partial file placed", "<F10> <F2> <F3> <Enter>" + KeysTo(40, 20), "<Enter>", ""},
      {"Load Document", "<F10> <F2> <F2>", "<Enter> y <Esc> <Esc>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string changed = kBase + c.setup + c.change;
    const Outcome before = Drive(kBase + c.before);
    const Outcome after = Drive(changed);
    ASSERT_NE(after.screen, before.screen) << "the change changed nothing";
    const Outcome undone = Drive(changed + "<C-Z>");
    EXPECT_EQ(undone.screen, before.screen);
    EXPECT_TRUE(undone.colours == before.colours);
    EXPECT_EQ(undone.pic, before.pic);
    EXPECT_TRUE(undone.asksBeforeQuitting);  // the base line is still there
    const Outcome redone = Drive(changed + "<C-Z> <C-Y>");
    EXPECT_EQ(redone.screen, after.screen);
    EXPECT_TRUE(redone.colours == after.colours);
    EXPECT_EQ(redone.pic, after.pic);
  }
}

TEST(History, F9InEraseIsAnUndoThatCtrlYRedoes) {
  const std::string erased = kBase + "<F6>" + KeysTo(3, 2) + "<Enter> <Right> <Right> <Enter>";
  const Outcome before = Drive(kBase + "<F6>");
  const Outcome after = Drive(erased);
  EXPECT_EQ(Drive(erased + "<F9>").pic, before.pic);
  EXPECT_EQ(Drive(erased + "<F9> <C-Y>").pic, after.pic);
  // F9 takes back only the erasure: the line before it stays.
  EXPECT_EQ(Drive(erased + "<F9> <F9>").pic, before.pic);
}

TEST(History, UndoActsAtEveryWaitBetweenOperationsAndRingsWhereSomethingIsPending) {
  struct Case {
    const char* where;
    std::string keys;  // from the main menu, after the base line
    bool acts;
  };
  const Case cases[] = {
      {"main menu", "", true},
      {"Lines", "<F3>", true},
      {"Text mode", "<F5>", true},
      {"Center Text", "<F5> <F4>", true},
      {"Erase", "<F6>", true},
      {"More menu", "<F10>", true},
      {"Load menu", "<F10> <F2>", true},
      {"Save menu", "<F10> <F3>", true},
      {"Print menu", "<F10> <F4>", true},
      {"Copy, choosing the block", "<F10> <F5>", true},
      {"a line's first point fixed", "<F3> <Enter>", false},
      {"a box's first corner fixed", "<F2>" + KeysTo(30, 10) + "<Enter>", false},
      {"an erasure's first corner fixed", "<F6> <Enter>", false},
      {"a marked area's first corner fixed", "<F5> <F4> <F3> <Enter>", false},
      {"the character picker", "<F4> <F2>", false},
      {"the shape list", "<F2> <F3> <F2>", false},
      {"the file picker", "<F10> <F2> <F2>", false},
      {"a help page", "<F1>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Harness h;
    EXPECT_FALSE(h.RunProgram(kBase + c.keys + "<C-Z>"));
    const auto lines = files::DocumentLines(h.app);
    const bool lineThere = lines.size() > 1 && lines[1].substr(1, 7) == std::string(7, '\xC4');
    EXPECT_EQ(lineThere, !c.acts);
    EXPECT_EQ(h.term.BellCount(), c.acts ? 0 : 1);
  }
}

TEST(History, UndoDuringCopyMovesWhatTheScreenShows) {
  // A block marked over the base line; while its place is chosen, Ctrl-Z takes the line away:
  // the copy then places what the block holds now.
  Harness h;
  EXPECT_FALSE(h.RunProgram(kBase + "<F10> <F5>" + KeysTo(2, 2) +
                            "<Enter> <Right> <Right> <Enter>" + "<C-Z>" + KeysTo(2, 10) +
                            "<Enter>"));
  EXPECT_EQ(h.Row(10, 1, 6), "      ");
  EXPECT_EQ(h.Row(2, 1, 6), "      ");
  Harness redone;
  EXPECT_FALSE(redone.RunProgram(kBase + "<F10> <F5>" + KeysTo(2, 2) +
                                 "<Enter> <Right> <Right> <Enter> <C-Z> <C-Y>" + KeysTo(2, 10) +
                                 "<Enter>"));
  EXPECT_EQ(redone.Row(10, 1, 6), " \u2500\u2500\u2500  ");
}

TEST(History, UndoPutsTheCursorBackWhereTheChangeBegan) {
  Harness h;
  EXPECT_FALSE(h.RunProgram("x <F3>" + PickKeys(10, 5, 20, 9) + KeysTo(40, 20) + "<C-Z>"));
  EXPECT_EQ(h.Cursor(), std::pair(10, 5));
  Harness redone;
  EXPECT_FALSE(
      redone.RunProgram("x <F3>" + PickKeys(10, 5, 20, 9) + KeysTo(40, 20) + "<C-Z> <C-Y>"));
  EXPECT_EQ(redone.Cursor(), std::pair(20, 9));
}

TEST(History, AChangeOfNoCharacterIsNoStep) {
  // Erasing blanks changes nothing: the undo after it takes back the base line.
  Harness h;
  EXPECT_FALSE(h.RunProgram(kBase + "<F6>" + KeysTo(30, 10) + "<Enter> <Right> <Enter> <C-Z>"));
  EXPECT_EQ(files::DocumentLines(h.app), std::vector<std::string>{});
}

// A large edit (a load, a paste, a block) may come in grid order or not, and may name a cell
// twice: the cell ends as the edit last names it, and the undo puts back what it held before.
TEST(History, ALargeEditTakesTheLastOfACellNamedTwiceAndUndoesWhole) {
  struct Case {
    const char* what;
    bool reversed;
    bool twice;
  };
  for (const Case c :
       {Case{"InGridOrder", false, false}, Case{"Reversed", true, false},
        Case{"InOrderThenACellAgain", false, true}, Case{"ReversedThenACellAgain", true, true}}) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.Boot();
    h.Change(5, 2, "before");
    const std::string screen = h.Screen(1, 1, 80, 24);
    core::Edit edit;
    for (int col = 1; col <= 80; ++col)
      edit.push_back(
          {core::DocPos(h.app, col, 2), {static_cast<std::uint8_t>('a' + col % 26), 11}});
    if (c.reversed) std::reverse(edit.begin(), edit.end());
    if (c.twice) edit.push_back({core::DocPos(h.app, 5, 2), {'#', 11}});
    ASSERT_TRUE(core::Commit(h.app, edit, core::DocPos(h.app, 1, 2)));
    EXPECT_EQ(h.Row(2, 5, 5), c.twice ? "#" : "f");
    EXPECT_EQ(h.Row(2, 4, 4), "e");
    ASSERT_TRUE(core::UndoStep(h.app));
    EXPECT_EQ(h.Screen(1, 1, 80, 24), screen);
    ASSERT_TRUE(core::RedoStep(h.app));
    EXPECT_EQ(h.Row(2, 5, 5), c.twice ? "#" : "f");
  }
}

TEST(History, ARefusedLineIsNoStep) {
  // The character blocks the restricted line, so nothing is drawn: the undo takes back the
  // character, the step before.
  const std::string character = kBase + "<F4>" + KeysTo(20, 5) + "<Enter> <Esc>";
  const Outcome undone = Drive(character + "<F3>" + PickKeys(10, 5, 20, 9) + "<C-Z>");
  const Outcome expected = Drive(kBase + "<F3>");
  EXPECT_EQ(undone.screen, expected.screen);
  EXPECT_EQ(undone.pic, expected.pic);
}

TEST(History, UndoPagesToTheChangeAndNeverRecordsTheMarker) {
  const std::string line = "<Enter>" + KeysTo(20, 5) + "<Enter>";
  // A line in view 1, one in view 4 (where the page marker shows), then back up to view 2.
  const std::string drawn = "x <F3>" + KeysTo(1, 5) + line + "<PgDn> <PgDn> <PgDn>" + KeysTo(1, 5) +
                            line + "<PgUp> <PgUp>";
  Harness first;
  EXPECT_FALSE(first.RunProgram(drawn + "<C-Z>"));
  EXPECT_EQ(first.Row(25, 4, 13), "2/3 Pg 1/2");
  EXPECT_EQ(first.Row(13, 1, 1), "»");
  EXPECT_EQ(first.Row(5, 1, 20), std::string(20, ' '));

  Harness both;
  EXPECT_FALSE(both.RunProgram(drawn + "<C-Z> <C-Z>"));
  EXPECT_EQ(both.Row(25, 4, 13), "1/1   Pg 1");
  EXPECT_EQ(both.Row(5, 1, 20), std::string(20, ' '));
  EXPECT_FALSE(both.AsksBeforeQuitting());  // back to the drawing the editor started with

  TempDir dir;
  Harness redone;
  EXPECT_FALSE(redone.RunProgram(drawn + "<C-Z> <C-Z> <C-Y> <C-Y> <PgUp> <PgUp> <PgUp>"));
  const Outcome out = Capture(redone, dir);
  EXPECT_EQ(out.pic.find('\xAF'), std::string::npos);
  EXPECT_EQ(out.pic.substr(4 * 82, 21), std::string(20, '\xC4') + " ");
  EXPECT_EQ(out.pic.substr(40 * 82, 21), std::string(20, '\xC4') + " ");
  EXPECT_TRUE(out.asksBeforeQuitting);
}

TEST(History, SavingMarksTheStateWithNothingToLose) {
  TempDir dir;
  const std::string line = "<Enter>" + KeysTo(20, 5) + "<Enter>";
  const std::string saved =
      "x <F3>" + KeysTo(1, 5) + line + "<Esc> <F10> <F3> <F2> <Esc> SAVED <Enter> <Esc>";
  Harness h;
  h.app.config.SetDataPath(dir.Slash());
  EXPECT_FALSE(h.RunProgram(saved + "<F3>" + KeysTo(1, 8) + line + "<C-Z>"));
  EXPECT_TRUE(dir.Exists("SAVED.pic"));
  EXPECT_FALSE(h.AsksBeforeQuitting());
  Harness further;
  further.app.config.SetDataPath(dir.Slash());
  EXPECT_FALSE(further.RunProgram(saved + "<F3>" + KeysTo(1, 8) + line + "<C-Z> <C-Z>"));
  EXPECT_TRUE(further.AsksBeforeQuitting());
}

// A change of one cell of the grid, as the commit door records it.
void ChangeCell(core::Grid& grid, core::History& history, core::Pos at, std::uint8_t ch) {
  const Cell before = grid.At(at);
  grid.Put(at, {ch, 11});
  history.Record(grid, {{{at, before, grid.At(at)}}, at, at});
}

TEST(History, UndoesAndRedoesAndDropsRedoOnANewChange) {
  core::Grid grid(80, 240);
  core::History history;
  for (int col = 1; col <= 5; ++col)
    ChangeCell(grid, history, {col, 7}, 'x');
  EXPECT_EQ(grid.Text(7, 1, 6), "xxxxx ");
  const auto undone = history.Undo(grid);
  ASSERT_TRUE(undone);
  EXPECT_EQ(grid.Text(7, 1, 6), "xxxx  ");
  EXPECT_EQ(undone->firstRow, 7);
  EXPECT_EQ(undone->cursor, (core::Pos{5, 7}));
  ASSERT_TRUE(history.Redo(grid));
  EXPECT_EQ(grid.Text(7, 1, 6), "xxxxx ");
  ASSERT_TRUE(history.Undo(grid));
  ChangeCell(grid, history, {1, 9}, 'y');
  EXPECT_FALSE(history.Redo(grid));
  ASSERT_TRUE(history.Undo(grid));
  EXPECT_EQ(grid.Text(9, 1, 1), " ");
  EXPECT_EQ(grid.Text(7, 1, 6), "xxxx  ");
}

TEST(History, TrimsOldStepsButAlwaysKeepsAHundred) {
  // Many small steps: no more than the step limit are kept.
  {
    core::Grid grid(80, 240);
    core::History history;
    for (int i = 0; i < 1100; ++i)
      ChangeCell(grid, history, {i % 80 + 1, i / 80 + 1}, 'x');
    EXPECT_EQ(history.Steps(), 1000u);
    int undone = 0;
    while (history.Undo(grid))
      ++undone;
    EXPECT_EQ(undone, 1000);
  }
  // Steps so large that a hundred of them pass the memory budget: the hundred stay all the same,
  // and no more.
  {
    core::Grid grid(80, 2000);
    core::History history;
    for (int i = 0; i < 150; ++i) {
      core::Transaction whole{{}, {1, 1}, {1, 1}};
      for (int row = 1; row <= grid.Rows(); ++row) {
        for (int col = 1; col <= grid.Cols(); ++col) {
          const Cell before = grid.At({col, row});
          grid.Put({col, row}, {static_cast<std::uint8_t>('a' + i % 26), 11});
          whole.cells.push_back({{col, row}, before, grid.At({col, row})});
        }
      }
      history.Record(grid, whole);
    }
    EXPECT_GT(100 * (history.Bytes() / history.Steps()), core::History::kByteBudget);
    EXPECT_EQ(history.Steps(), 100u);
    int undone = 0;
    while (history.Undo(grid))
      ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(grid.Char({1, 1}), static_cast<std::uint8_t>('a' + 49 % 26));
  }
}

}  // namespace
}  // namespace tiva
