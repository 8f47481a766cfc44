// Every command that reads the drawing for output reads the page marker's own Cell as the Cell it
// covers and keeps every other » the user drew.

#include <gtest/gtest.h>

#include <functional>

#include "blocks/copy_move.hpp"
#include "core/document.hpp"
#include "files/cut_file.hpp"
#include "files/document_file.hpp"
#include "print/print_menu.hpp"
#include "support/fake_printer.hpp"
#include "support/file_fixtures.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;
using test::TempDir;

constexpr char kRightGuillemet = '\xAF';

struct Output {
  const char* name;
  // The character the command puts out for the screen Cell (col, row).
  std::function<char(Harness&, const TempDir&, int col, int row)> read;
};

// Copy and Move mark the one Cell and paste it at (40, 20), below the view's row 13.
char PastedAt40x20(Harness& h, int col, int row, void (*mode)(App&)) {
  h.PlaceCursor(col, row);
  EXPECT_TRUE(
      h.Call("<Enter> <Enter> " + test::KeysTo(40, 20) + " <Enter> <Esc>", [&] { mode(h.app); }));
  return static_cast<char>(h.At(40, 20).ch);
}

const Output kOutputs[] = {
    {"SaveDocument",
     [](Harness& h, const TempDir& dir, int col, int row) {
       files::WriteDocumentFile(h.app, dir.Slash() + "D.pic");
       const std::size_t line =
           static_cast<std::size_t>((h.app.st.viewPosition - 1) * 12 + row - 1);
       return dir.Read("D.pic").at(line * 82 + static_cast<std::size_t>(col - 1));
     }},
    {"SavePartialScreen",
     [](Harness& h, const TempDir& dir, int col, int row) {
       h.PlaceCursor(col, row);
       EXPECT_TRUE(h.Call("<Enter> <Enter>",
                          [&] { files::MarkAndWriteCutFile(h.app, dir.Slash() + "C.cut"); }));
       const std::string bytes = dir.Read("C.cut");
       EXPECT_EQ(bytes.size(), 3u);
       return bytes.at(0);
     }},
    {"Copy", [](Harness& h, const TempDir&, int col,
                int row) { return PastedAt40x20(h, col, row, blocks::CopyMode); }},
    {"Move", [](Harness& h, const TempDir&, int col,
                int row) { return PastedAt40x20(h, col, row, blocks::MoveMode); }},
    {"PrintScreen",
     [](Harness& h, const TempDir&, int col, int row) {
       auto& printer = test::InstallFakePrinter(h.app);
       h.app.config.SetFormfeedMode("4");
       print::PrintScreen(h.app);
       EXPECT_EQ(printer.jobs.size(), 1u);
       return printer.jobs.at(0).at(static_cast<std::size_t>((row - 1) * 82 + col - 1));
     }},
};

struct Scene {
  const char* name;
  int viewPosition;
  int col, row;  // the Cell read
  char expected;
};

// Block 5 holds Q in its first Cell: the page marker covers it at view position 4. Every scene
// also has a » drawn by the user at (2, 12) and (1, 13) of block 4, and passes view position 4
// on the way, so the Cell the marker last covered is remembered.
const Scene kScenes[] = {
    {"MarkerCell", 4, 1, 13, 'Q'},
    {"UsersGuillemetElsewhere", 4, 2, 12, kRightGuillemet},
    {"NoMarkerShown", 3, 1, 13, kRightGuillemet},
};

TEST(PageMarkerOutput, OnlyTheMarkersOwnCellReadsAsTheCellItCovers) {
  for (const Output& output : kOutputs) {
    for (const Scene& scene : kScenes) {
      SCOPED_TRACE(std::string(output.name) + " " + scene.name);
      Harness h;
      TempDir dir;
      h.Boot();
      h.app.doc.grid.Put({1, 49}, {'Q', 15});
      h.app.doc.grid.Put({1, 37}, {static_cast<std::uint8_t>(kRightGuillemet), 15});
      h.app.doc.grid.Put({2, 48}, {static_cast<std::uint8_t>(kRightGuillemet), 15});
      for (int i = 0; i < 3; ++i)
        core::PageDown(h.app);
      while (h.app.st.viewPosition > scene.viewPosition)
        core::PageUp(h.app);
      ASSERT_EQ(h.At(scene.col, scene.row).ch, core::kPageMarker);
      EXPECT_EQ(output.read(h, dir, scene.col, scene.row), scene.expected);
    }
  }
}

}  // namespace
}  // namespace tiva
