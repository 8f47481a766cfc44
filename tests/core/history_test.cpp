#include "core/history.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/document.hpp"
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
  // Saving happens from the More menu, which stores the view first.
  if (h.app.con.ScreenCovered()) h.app.con.RestoreScreen();
  core::StoreView(h.app);
  const bool wasModified = h.app.st.modified;
  files::WriteDocumentFile(h.app, dir.Slash() + "OUT.pic");
  h.app.st.modified = wasModified;
  out.pic = dir.Read("OUT.pic");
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
      {"erase undone with F9", "<F6>" + KeysTo(3, 2) + "<Enter> <Right> <Right> <Enter>", "<F9>",
       "<F6>" + KeysTo(3, 2) + "<Enter> <Right> <Right> <Enter>"},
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

TEST(History, KeepsAHundredStepsAndDropsRedoOnANewChange) {
  core::History history;
  core::DocumentBytes state{};
  history.Record(state);
  for (int i = 0; i < 150; ++i) {
    state[static_cast<std::size_t>(i * 2)] = 'x';
    history.Record(state);
  }
  int undone = 0;
  while (history.Undo())
    ++undone;
  EXPECT_GE(undone, 100);
  EXPECT_EQ(history.State()[static_cast<std::size_t>((150 - undone) * 2)], 0);
  EXPECT_TRUE(history.Redo());
  state = history.State();
  state[1] = 7;
  EXPECT_TRUE(history.Record(state));
  EXPECT_FALSE(history.Redo());
  EXPECT_TRUE(history.Undo());
  EXPECT_FALSE(history.Record(history.State()));  // nothing changed: no step
}

}  // namespace
}  // namespace tiva
