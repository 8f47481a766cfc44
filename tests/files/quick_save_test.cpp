#include <gtest/gtest.h>

#include <string>

#include "app/main_loop.hpp"
#include "app/more_menu.hpp"
#include "core/status_line.hpp"
#include "files/document_file.hpp"
#include "files/file_menus.hpp"
#include "support/file_fixtures.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;
using test::TempDir;

const std::string kMainLine =
    "Sc 1/1   Pg 1 F2=Shapes  F3=Lines  F4=Characters  F5=Text  F6=Erase    F10=More ";

// An editor in the main menu, its data directory a scratch one.
class QuickSave : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Boot();
    h.app.config.SetDataPath(dir.Slash());
  }
  // Loads A.pic as Load Document does, and makes a change.
  void LoadAndChange() {
    dir.Write("A.pic", "from a\r\n");
    ASSERT_TRUE(files::ReadDocumentFile(h.app, dir.Slash() + "A.pic"));
    h.Change(1, 2, "changed");
  }
  // Runs the main menu on the keys; true when the program ended.
  bool Main(std::string_view keys) {
    try {
      return h.Call(keys, [&] { app::MainLoop(h.app); });
    } catch (const ProgramEnd&) {
      return true;
    }
  }
  std::string SavedMessage(const std::string& name) const {
    return core::FitRow25({" Saved ", dir.Slash() + name}, "");
  }

  Harness h;
  TempDir dir;
};

// The file holds the change, row 25 names it until the next key, and that key acts as ever: Esc
// ends the program at once, as nothing changed since.
TEST_F(QuickSave, WritesTheLoadedFileAndSaysSo) {
  LoadAndChange();
  EXPECT_FALSE(Main("<C-S>"));
  EXPECT_EQ(dir.Read("A.pic"),
            test::DocumentLine("from a") + test::DocumentLine("changed") + test::BlankLines(10));
  EXPECT_EQ(h.Row(25), SavedMessage("A.pic"));
  EXPECT_EQ(h.Attr(1, 25), 0x2F);
  EXPECT_FALSE(h.AsksBeforeQuitting());
  EXPECT_TRUE(Main("<Esc>"));
  EXPECT_EQ(h.Row(12), std::string(80, ' '));  // ended, not asking
}

TEST_F(QuickSave, TheNextInputActsWithTheStatusLineBack) {
  LoadAndChange();
  EXPECT_FALSE(Main("<C-S> <WheelDown>"));
  EXPECT_EQ(h.Row(25, 1, 13), "Sc 1/2   Pg 1");
  EXPECT_EQ(h.Row(25, 14), kMainLine.substr(13));
  // A further change and Ctrl-S: saved again, and said again.
  h.Change(1, 3, "again");
  EXPECT_FALSE(Main("<C-S>"));
  EXPECT_EQ(h.Row(25), SavedMessage("A.pic"));
  EXPECT_EQ(test::SplitLines(dir.Read("A.pic"))[14].substr(0, 5), "again");
}

// In a drawing mode's wait it saves as well, and the next key acts in the mode; where a point is
// pending it only rings.
TEST_F(QuickSave, DrawingModesSaveBetweenOperationsAndRingMidway) {
  LoadAndChange();
  EXPECT_FALSE(Main("<F3> <C-S>"));
  EXPECT_EQ(h.Row(25), SavedMessage("A.pic"));
  EXPECT_EQ(test::SplitLines(dir.Read("A.pic"))[1].substr(0, 7), "changed");
  EXPECT_FALSE(h.AsksBeforeQuitting());
  h.app.con.RestoreScreen();
  h.Change(1, 3, "more");
  EXPECT_FALSE(Main("<F3> <C-S> <F2>"));
  EXPECT_EQ(h.Row(25, 15, 34), "Restr. Lines   F2=\u2219\u2219");
  h.Change(1, 4, "pending");
  const std::string before = dir.Read("A.pic");
  h.term.ClearSounds();
  EXPECT_FALSE(Main("<F3>" + test::KeysTo(5, 5) + "<Enter> <C-S>"));
  EXPECT_EQ(h.term.BellCount(), 1);
  EXPECT_EQ(dir.Read("A.pic"), before);
}

// With no file yet it opens Save Document, whose file quick save then keeps using.
TEST_F(QuickSave, WithoutAFileItAsksForOneOnce) {
  h.Change(1, 1, "new");
  EXPECT_FALSE(Main("<C-S> <Esc> flow <Enter>"));
  EXPECT_EQ(dir.Read("FLOW.pic"), test::HalfScreen("new"));
  EXPECT_EQ(h.Row(25), SavedMessage("FLOW.pic"));
  EXPECT_EQ(h.Row(1, 1, 3), "new");
  h.Change(1, 1, "two");
  EXPECT_FALSE(Main("<C-S>"));
  EXPECT_EQ(dir.Read("FLOW.pic"), test::HalfScreen("two"));
  // Esc in the dialog saves nothing and leaves the screen as it was.
  Harness other;
  other.Boot();
  other.app.config.SetDataPath(dir.Slash());
  other.Change(1, 1, "x");
  const std::string screen = other.Screen();
  EXPECT_FALSE(other.Call("<C-S> <Esc> <Esc>", [&] { app::MainLoop(other.app); }));
  EXPECT_EQ(other.Screen(), screen);
  EXPECT_TRUE(other.AsksBeforeQuitting());
}

// Save Document makes the drawing the saved one and its file the Document's; Save Partial Screen
// and Export change neither.
TEST_F(QuickSave, OnlyWholeDocumentSavesCountAsSaved) {
  h.Change(1, 1, "ab");
  EXPECT_FALSE(Main("<F10> <F3> <F3> <Esc> part <Enter> <Enter> <Enter>"));
  EXPECT_EQ(dir.Read("PART.cut"), "a\r\n");
  EXPECT_TRUE(h.AsksBeforeQuitting());
  h.app.con.RestoreScreen();
  EXPECT_FALSE(Main("<F10> <F3> <F4> <F2> <Esc> text <Enter>"));
  EXPECT_TRUE(dir.Exists("TEXT.txt"));
  EXPECT_EQ(h.Row(25), SavedMessage("TEXT.txt"));
  EXPECT_TRUE(h.AsksBeforeQuitting());
  h.app.con.RestoreScreen();
  EXPECT_FALSE(Main("<F10> <F3> <F2> <Esc> doc <Enter>"));
  EXPECT_EQ(h.Row(25), SavedMessage("DOC.pic"));
  EXPECT_FALSE(h.AsksBeforeQuitting());
  h.Change(1, 1, "cd");
  EXPECT_TRUE(h.AsksBeforeQuitting());
  h.app.con.RestoreScreen();
  EXPECT_FALSE(Main("<C-S>"));
  EXPECT_EQ(dir.Read("DOC.pic"), test::HalfScreen("cd"));
}

// Where a point, a corner, a choice or a help page is pending, Ctrl-S only rings; in a field it is
// refused as any key the field does not take.
TEST(QuickSaveRefused, RingsWhereSomethingIsPending) {
  for (const char* keys : {"<F1>", "<F3> <Enter>", "<F2> <Enter>", "<F6> <Enter>", "<F2> <F3> <F2>",
                           "<F4> <F2>", "<F10> <F3> <F2>", "<F5> a"}) {
    SCOPED_TRACE(keys);
    TempDir dir;
    // Something drawn first (a ─ at the top left), so that there is something to save.
    const std::string script = std::string("x <F4> <Enter> <Esc> ") + keys;
    Harness without;
    EXPECT_FALSE(without.RunProgram(script));
    Harness h;
    h.app.st.documentPath = dir.Slash() + "A.pic";
    EXPECT_FALSE(h.RunProgram(script + " <C-S>"));
    EXPECT_FALSE(dir.Exists("A.pic"));
    EXPECT_EQ(h.Screen(), without.Screen());
    EXPECT_GT(h.term.Sounds().size(), without.term.Sounds().size());
  }
}

// A file that cannot be written is reported as ever; nothing claims it was saved.
TEST_F(QuickSave, AFailureShowsTheErrorDialog) {
  h.Change(1, 1, "x");
  h.app.st.documentPath = dir.Slash() + "missing/A.pic";
  EXPECT_FALSE(Main("<C-S>"));
  EXPECT_EQ(h.Row(5, 12, 41), " Path not found. DOS Error - 3");
  Harness again;
  again.Boot();
  again.Change(1, 1, "x");
  again.app.st.documentPath = dir.Slash() + "missing/A.pic";
  EXPECT_FALSE(again.Call("<C-S> x", [&] { app::MainLoop(again.app); }));
  EXPECT_EQ(again.Row(25), kMainLine);
  EXPECT_TRUE(again.AsksBeforeQuitting());
}

}  // namespace
}  // namespace tiva
