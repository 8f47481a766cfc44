#include "files/dos_error.hpp"

#include <gtest/gtest.h>

#include "core/file_system.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;

TEST(DosError, EachCodeShowsItsLines) {
  struct Case {
    int code;
    const char* first;
    const char* second;
  };
  for (auto [code, first, second] : {
           Case{3, " Path not found. DOS Error - 3", " It is necessary to re-install the program."},
           Case{4, " Too many files open. DOS Error - 4",
                " It will be necessary change your CONFIG.SYS file."},
           Case{5, " File access denied. DOS Error - 5", " Read only file specified for output."},
           Case{6, " Invalid file handle. Internal program error. DOS Error - 6", ""},
           Case{101, " Disk write error. DOS Error - 101", " Disk is full."},
           Case{152, " Disk write error. DOS Error - 152",
                " floppy diskette may not be inserted properly, verify and retry"},
           Case{2, " File write error occurred. DOS Error - 2", ""},
           Case{1234, " File write error occurred. DOS Error - 1234", ""},
       }) {
    Harness h;
    h.Boot();
    // The script is empty: the run stops at the wait for a key, with the dialog on screen.
    const int shown = code;  // clang 14 cannot capture a structured binding in a lambda
    EXPECT_FALSE(
        h.Call("", [&] { files::ShowDosError(h.app, shown, files::ErrorVariant::Saving); }));
    const std::string expectFirst = first, expectSecond = second;
    EXPECT_EQ(h.Row(5, 12), expectFirst + std::string(69 - expectFirst.size(), ' '));
    EXPECT_EQ(h.Row(6, 12), expectSecond + std::string(69 - expectSecond.size(), ' '));
    EXPECT_EQ(h.Row(8, 12, 37), " Press any key to continue");
    EXPECT_EQ(h.Attr(12, 5), 12);
    EXPECT_EQ(h.Attr(13, 8), 11);
  }
}

TEST(DosError, ReadingHasItsOwnWords) {
  using files::FileAction;
  struct Case {
    int code;
    const char* first;
    const char* second;
  };
  for (auto [code, first, second] : {
           Case{2, " File not found. DOS Error - 2", ""},
           Case{3, " Path not found. DOS Error - 3", ""},
           Case{5, " File access denied. DOS Error - 5", " The file may not be read."},
           Case{core::kNotAFile, " Not a file. DOS Error - 5", " Only plain files can be read."},
           Case{152, " Disk read error. DOS Error - 152",
                " floppy diskette may not be inserted properly, verify and retry"},
           Case{4, " Too many files open. DOS Error - 4",
                " It will be necessary change your CONFIG.SYS file."},
           Case{22, " File read error occurred. DOS Error - 22", ""},
       }) {
    const auto message = files::DosErrorMessage(code, FileAction::Reading);
    EXPECT_EQ(message.first, first);
    EXPECT_EQ(message.second, second);
  }
  // Writing where a file is wanted and something else stands keeps the words DOS had for it.
  EXPECT_EQ(files::DosErrorMessage(core::kNotAFile).first, " File access denied. DOS Error - 5");
}

TEST(DosError, AKeyBringsTheScreenBackAfterThreeBeeps) {
  Harness h;
  h.Boot();
  h.Draw(5, 5, "drawing");
  const std::string before = h.Screen();
  EXPECT_TRUE(
      h.Call("<F2>", [&] { files::ShowDosError(h.app, 101, files::ErrorVariant::Saving); }));
  EXPECT_EQ(h.Screen(), before);
  EXPECT_EQ(h.Row(5, 5, 11), "drawing");
  EXPECT_FALSE(h.app.con.KeyReady());  // the whole key is taken
  int tones = 0;
  for (const auto& sound : h.term.Sounds())
    tones += sound.kind == SoundKind::ToneOn;
  EXPECT_EQ(tones, 6);
}

}  // namespace
}  // namespace tiva
