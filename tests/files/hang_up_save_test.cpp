#include "files/hang_up_save.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/document.hpp"
#include "core/status_line.hpp"
#include "files/document_file.hpp"
#include "print/print_document.hpp"
#include "support/file_fixtures.hpp"
#include "support/harness.hpp"
#include "symbols/other_shapes.hpp"

namespace tiva::files {
namespace {

using test::FileOf;
using test::Harness;
using test::TempDir;

// The drawing as the user would save it, taken with the view stored first.
std::string Drawing(Harness& h) {
  return FileOf(DocumentLines(h.app));
}

struct EndedAt {
  const char* state;
  const char* drawing;  // draws, and leaves the editor where the drawing is on screen
  const char* more;     // then brings up what covers it, or nothing
};

class HangUpSave : public ::testing::TestWithParam<EndedAt> {
 protected:
  TempDir dir;
};

// The program is ended at the wait where the script runs out; the rescue file must hold the
// drawing, whatever was shown over it at that moment.
TEST_P(HangUpSave, KeepsTheDrawingAndNothingShownOverIt) {
  Harness reference;
  ASSERT_FALSE(reference.RunProgram(GetParam().drawing));
  const std::string expected = Drawing(reference);
  ASSERT_NE(expected, "");

  Harness h;
  h.app.config.SetDataPath(dir.Slash());
  ASSERT_FALSE(h.RunProgram(std::string(GetParam().drawing) + " " + GetParam().more));
  EXPECT_EQ(SaveOnTermination(h.app), dir.Slash() + "TIVASAVE.pic");
  EXPECT_EQ(dir.Read("TIVASAVE.pic"), expected);
}

constexpr const char* kTyped = "x <F5> hello <Enter> <Down> <Right> world <Enter> <Esc>";
constexpr const char* kLine =
    "x <F5> hello <Enter> <Esc> <F3> <Down> <Down> <Enter> <Right> <Right> <Right> <Enter>";
// Block 5 holds "under" at its first cell, which the page marker covers in view 4.
constexpr const char* kUnderMarker =
    "x <PgDn> <PgDn> <PgDn> <PgDn> <F5> under <Enter> <Esc> <PgUp> <F5> <Down> <Down> top <Enter> "
    "<Esc>";

INSTANTIATE_TEST_SUITE_P(
    States, HangUpSave,
    testing::Values(EndedAt{"MainMenu", kTyped, ""},
                    EndedAt{"TypingInTextMode", "x <F5> hello <Enter> <Down> wor", ""},
                    EndedAt{"HelpInTextMode", "x <F5> hello <Enter> <Down>", "<F1>"},
                    EndedAt{"HelpOnMainMenu", kTyped, "<F1>"},
                    EndedAt{"QuitQuestion", kTyped, "<Esc>"},
                    EndedAt{"CornerMarkerOfCopy", kTyped, "<F10> <F5> <Enter> <Right>"},
                    EndedAt{"LineDrawnInLinesMode", kLine, ""},
                    EndedAt{"StartMarkerInLinesMode", kLine, "<Up> <Enter> <Left>"},
                    EndedAt{"CharacterPicker", kTyped, "<F4> <F2>"},
                    EndedAt{"SaveFilePicker", kTyped, "<F10> <F3> <F2>"},
                    EndedAt{"SaveNameDialog", kTyped, "<F10> <F3> <F2> <Esc> AB"},
                    EndedAt{"LoadFilePicker", kTyped, "<F10> <F2> <F2>"},
                    EndedAt{"PageMarkerInView", kUnderMarker, ""},
                    EndedAt{"HelpOverThePageMarker", kUnderMarker, "<F1>"},
                    EndedAt{"BoxPreviewInShapesMode", kTyped,
                            "<F2> <Down> <Enter> <Down> <Down> <Right> <Right>"}),
    [](const testing::TestParamInfo<EndedAt>& param) { return std::string(param.param.state); });

TEST(HangUpSaveOtherShapes, APreviewIsNotSaved) {
  TempDir dir;
  Harness h;
  h.Boot();
  h.app.config.SetDataPath(dir.Slash());
  h.Change(3, 4, "drawn");
  const std::string expected = Drawing(h);
  symbols::DrawOtherShapesStatusLine(h.app.con, core::ViewLabel(h.app), h.app.st.symbol);
  ASSERT_FALSE(h.Call("<Right> <Down>", [&] { symbols::OtherShapesMode(h.app); }));
  ASSERT_TRUE(h.app.con.ScreenCovered()) << "the preview is on screen";
  EXPECT_NE(SaveOnTermination(h.app), "");
  EXPECT_EQ(dir.Read("TIVASAVE.pic"), expected);
}

// Print Document covers the drawing with its questions, then its progress line on row 24.
TEST(HangUpSavePrinting, KeepsTheDrawingUnderEveryScreenOfPrintDocument) {
  for (const char* keys : {"", "<Esc>", "<Enter> 3", "<Enter> 3 5 0 F <Esc> OUT <Enter>"}) {
    TempDir dir;
    Harness h;
    h.Boot();
    h.app.config.SetDataPath(dir.Slash());
    dir.Write("DOC.pic", "one line\r\n");
    h.app.st.printFileName = "DOC.pic";
    h.Change(3, 4, "drawn");
    h.Change(1, 24, "bottom row");
    const std::string expected = Drawing(h);
    ASSERT_FALSE(h.Call(keys, [&] { print::PrintDocument(h.app); })) << keys;
    ASSERT_NE(SaveOnTermination(h.app), "") << keys;
    EXPECT_EQ(dir.Read("TIVASAVE.pic"), expected) << keys;
  }
}

// The rescue as a crash handler makes it: the same file in the same places, written without
// allocating. Its places are made ready first, as the program does at start.
std::string SaveOnCrashPath(const App& app) {
  PrepareCrashRescue(&app);
  char path[4200];
  const bool saved = SaveOnCrash(path, sizeof path);
  PrepareCrashRescue(nullptr);
  return saved ? path : "";
}

struct Rescue {
  const char* name;
  std::string (*save)(const App& app);
};

// Every rule of the rescue file holds for both ways of ending: a request from outside and a crash.
class HangUpSaveFiles : public ::testing::TestWithParam<Rescue> {
 protected:
  void SetUp() override {
    h.Boot();
    h.app.config.SetDataPath(dir.Slash());
    h.Change(1, 1, "drawn");
  }
  std::string Save() { return GetParam().save(h.app); }
  Harness h;
  TempDir dir;
};

TEST_P(HangUpSaveFiles, NeverReplacesAFileAndTakesTheNextFreeName) {
  dir.Write("TIVASAVE.pic", "first");
  dir.Write("TIVASAV1.pic", "second");
  EXPECT_EQ(Save(), dir.Slash() + "TIVASAV2.pic");
  EXPECT_EQ(dir.Read("TIVASAVE.pic"), "first");
  EXPECT_EQ(dir.Read("TIVASAV1.pic"), "second");
  EXPECT_EQ(dir.Read("TIVASAV2.pic").substr(0, 5), "drawn");
}

TEST_P(HangUpSaveFiles, NothingWithoutUnsavedChangesOrWithAnEmptyDrawing) {
  h.app.doc.baseline = h.app.doc.grid;  // saved
  EXPECT_EQ(Save(), "");
  h.Change(1, 1, "     ");
  EXPECT_EQ(Save(), "");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path("")));
}

// A data directory that takes no new file sends the drawing to the first place of the user's
// own that does: the state directory, the home directory, the temporary directory.
TEST_P(HangUpSaveFiles, FallsBackToThePlacesOfTheUser) {
  namespace fs = std::filesystem;
  h.app.config.SetDataPath(dir.Slash() + "missing/");
  dir.Write("afile", "");
  fs::create_directory(dir.Path("home"));
  fs::create_directory(dir.Path("tmp"));
  const std::string d = dir.Slash();
  const std::string bad = d + "afile/x";  // under a file: no directory can be made there
  struct Case {
    const char* state;
    std::string home, tmp, expected;
  };
  for (const auto& c : std::vector<Case>{
           {"state", d + "home", d + "tmp", d + "state/tiva/TIVASAVE.pic"},
           {nullptr, d + "home", d + "tmp", d + "home/.local/state/tiva/TIVASAVE.pic"},
           {"afile/x", d + "home", d + "tmp", d + "home/TIVASAVE.pic"},
           {"afile/x", bad, d + "tmp", d + "tmp/TIVASAVE.pic"},
           {"afile/x", bad, bad, ""},
       }) {
    const std::string state = c.state != nullptr ? d + c.state : std::string();
    SCOPED_TRACE(c.expected);
    test::ScopedEnv env({{"XDG_STATE_HOME", c.state != nullptr ? state.c_str() : nullptr},
                         {"HOME", c.home.c_str()},
                         {"TMPDIR", c.tmp.c_str()}});
    EXPECT_EQ(Save(), c.expected);
    if (c.expected.empty()) continue;
    EXPECT_EQ(dir.Read(c.expected.substr(d.size())).substr(0, 5), "drawn");
    EXPECT_EQ(fs::status(c.expected).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    fs::remove(c.expected);
  }
}

TEST_P(HangUpSaveFiles, AFailureIsQuietAndLeavesNoFileBehind) {
  h.app.config.SetDataPath(dir.Slash() + "missing/");
  dir.Write("afile", "");
  const std::string bad = dir.Slash() + "afile/x";
  {
    test::ScopedEnv env(
        {{"XDG_STATE_HOME", bad.c_str()}, {"HOME", bad.c_str()}, {"TMPDIR", bad.c_str()}});
    EXPECT_EQ(Save(), "");
  }
  // A name that is a directory is passed over like any file that exists.
  std::filesystem::create_directory(dir.Path("TIVASAVE.pic"));
  h.app.config.SetDataPath(dir.Slash());
  EXPECT_EQ(Save(), dir.Slash() + "TIVASAV1.pic");
  EXPECT_EQ(h.term.PresentCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, HangUpSaveFiles,
                         testing::Values(Rescue{"OnRequest", SaveOnTermination},
                                         Rescue{"OnCrash", SaveOnCrashPath}),
                         [](const auto& param) { return std::string(param.param.name); });

// The crash handler writes the PIC lines itself, from the grid's cells: the file must be the one
// a request to end writes, whatever the drawing holds and wherever it ends.
TEST(HangUpSaveOnCrash, WritesTheFileARequestToEndWrites) {
  const std::string endsLines = std::string("a\nb\rc") + '\x1A' + "d";
  struct Drawing {
    const char* what;
    int row;  // of the Document
    std::string text;
  };
  for (const auto& d : std::vector<Drawing>{{"FirstRow", 1, "drawn"},
                                            {"HalfScreenEnd", 12, "\xDA\xC4\xBF"},
                                            {"NextHalfScreen", 13, "x"},
                                            {"LastRowWholeWidth", 240, std::string(80, '\xDB')},
                                            {"LineEndBytes", 30, endsLines}}) {
    SCOPED_TRACE(d.what);
    Harness h;
    h.Boot();
    core::PageTo(h.app,
                 std::clamp((d.row - 1) / core::kHalfScreenRows, 1, h.app.doc.LastViewPosition()));
    h.Change(1, d.row - core::DocRow(h.app.st.viewPosition, 0), d.text);
    TempDir onRequest, onCrash;
    h.app.config.SetDataPath(onRequest.Slash());
    ASSERT_NE(SaveOnTermination(h.app), "");
    h.app.config.SetDataPath(onCrash.Slash());
    ASSERT_EQ(SaveOnCrashPath(h.app), onCrash.Slash() + "TIVASAVE.pic");
    EXPECT_EQ(onCrash.Read("TIVASAVE.pic"), onRequest.Read("TIVASAVE.pic"));
  }
}

TEST(RescueFileNames, AreToldApartFromOtherNames) {
  for (const char* name : {"TIVASAVE.pic", "TIVASAV1.pic", "TIVASA10.pic", "TIVAS999.pic"})
    EXPECT_TRUE(IsRescueFileName(name)) << name;
  for (const char* name : {"TIVASAVX.pic", "TIVASAV0.pic", "TIVASA01.pic", "tivasave.pic",
                           "TIVASAVE.cut", "TIVASAVE1.pic", "TIVAS1A1.pic"})
    EXPECT_FALSE(IsRescueFileName(name)) << name;
}

// At start, rescue files in the data directory are pointed out once, until a key is pressed.
TEST(RescueFileNotice, NamesTheFilesAtStart) {
  TempDir dir;
  dir.Write("OTHER.pic", "x");
  dir.Write("TIVASAVX.pic", "x");
  for (const auto& [files, told] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{}, ""},
           {{"TIVASAV1.pic"}, "TIVASAV1.pic"},
           {{"TIVASAVE.pic"}, "TIVASAV1.pic and 1 other"},
           {{"TIVASA10.pic"}, "TIVASA10.pic and 2 others"},
       }) {
    for (const auto& name : files)
      dir.Write(name, "x");
    SCOPED_TRACE(told);
    Harness h;
    h.app.config.SetDataPath(dir.Slash());
    EXPECT_FALSE(h.RunProgram("<Space>"));
    if (told.empty()) {
      EXPECT_NE(h.Row(25).find("F10="), std::string::npos) << h.Row(25);
      continue;
    }
    const std::string line =
        (files.size() == 1 && told.size() == 12 ? " Rescue file " : " Rescue files ") + told +
        " in " + dir.Slash().substr(0, dir.Slash().size() - 1) + ". Press any key";
    EXPECT_EQ(h.Row(25, 1, static_cast<int>(line.size())), line);
    Harness next;
    next.app.config.SetDataPath(dir.Slash());
    EXPECT_FALSE(next.RunProgram("<Space> x"));
    EXPECT_NE(next.Row(25).find("F10="), std::string::npos) << next.Row(25);
  }
}

// A rescue may go to any of several places, and the start points out each one that holds rescue
// files (only the data directory's were, so a drawing kept elsewhere went unnoticed). A directory
// that is two places is named once; in the places of the user's own, other users' files do not
// count.
TEST(RescueFileNotice, NamesTheFilesInEveryPlaceARescueMayGo) {
  namespace fs = std::filesystem;
  TempDir dir;
  const std::string d = dir.Slash();
  for (const char* place : {"data", "state/tiva", "tmp"})
    fs::create_directories(dir.Path(place));
  dir.Write("data/TIVASAVE.pic", "x");
  dir.Write("state/tiva/TIVASAV1.pic", "x");
  dir.Write("tmp/TIVASAV2.pic", "x");
  dir.Write("tmp/TIVASAV3.pic", "x");
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(dir.Path("tmp/TIVASAV3.pic").c_str(), 12345, 12345), 0);
  }
  const std::vector<core::Row25Message> notices = {
      {" Rescue file TIVASAVE.pic in ", "~"},
      {" Rescue file TIVASAV1.pic in ", d + "state/tiva"},
      {root ? " Rescue file TIVASAV2.pic in " : " Rescue files TIVASAV2.pic and 1 other in ",
       d + "tmp"},
  };
  std::string keys = "<Space>";
  for (std::size_t shown = 0; shown <= notices.size(); ++shown) {
    Harness h;
    h.app.config.SetDataPath(d + "data/");
    h.stateHome = d + "state";
    h.home = d + "data";  // the data directory once more, shown as the home directory
    h.tempDir = d + "tmp";
    EXPECT_FALSE(h.RunProgram(keys));
    if (shown < notices.size()) {
      EXPECT_EQ(h.Row(25), core::FitRow25(notices[shown], ". Press any key"));
    } else {
      EXPECT_NE(h.Row(25).find("F10="), std::string::npos) << h.Row(25);
    }
    keys += " x";
  }
}

TEST(RescueFileNames, StayWithinEightCharacters) {
  EXPECT_EQ(RescueFileName(0), "TIVASAVE.pic");
  EXPECT_EQ(RescueFileName(1), "TIVASAV1.pic");
  EXPECT_EQ(RescueFileName(9), "TIVASAV9.pic");
  EXPECT_EQ(RescueFileName(10), "TIVASA10.pic");
  EXPECT_EQ(RescueFileName(999), "TIVAS999.pic");
}

}  // namespace
}  // namespace tiva::files
