#include "symbols/other_shapes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "console/cp437.hpp"
#include "core/document.hpp"
#include "support/file_fixtures.hpp"
#include "support/harness.hpp"
#include "symbols/symbol.hpp"

namespace tiva::symbols {
namespace {

using namespace tiva::literals;
using test::Harness;

// Each Play starts a fresh editor booted to the main menu, runs `setup`, draws the Other Shapes
// status line as F3 in Shapes mode does and runs the mode on the whole script: re-entering the mode
// over a preview would store that preview, which the real program never does.
class OtherShapes : public ::testing::Test {
 protected:
  explicit OtherShapes(bool mouse = false) : mouse_(mouse) { Play(""); }

  // True when the mode returned before the script ran out.
  bool Play(std::string_view keys) {
    hp = std::make_unique<Harness>(mouse_);
    hp->Boot();
    if (setup) setup();
    DrawOtherShapesStatusLine(h().app.con, core::ViewLabel(h().app), h().app.st.symbol);
    return h().Call(keys, [&] { OtherShapesMode(h().app); });
  }
  Harness& h() { return *hp; }
  void Write(int col, int row, std::string_view text) { h().Draw(col, row, text); }
  // The character of a cell of the Document's first screen.
  std::uint8_t StoredChar(int col, int row) { return h().app.doc.grid.Char({col, row}); }
  int CellsWithAttr(std::uint8_t attr) {
    int n = 0;
    for (int row = 1; row <= 24; ++row) {
      for (int col = 1; col <= 80; ++col)
        n += h().Attr(col, row) == attr;
    }
    return n;
  }

  std::function<void()> setup;
  std::unique_ptr<Harness> hp;

 private:
  bool mouse_;
};

class OtherShapesMouse : public OtherShapes {
 protected:
  OtherShapesMouse() : OtherShapes(true) {}
};

constexpr int kProcessCells = 13 * 2 + 3 * 2;

TEST_F(OtherShapes, StatusLineShowsTheSelectedShapeBlinking) {
  EXPECT_EQ(h().Row(25, 1, 79),
            "Sc 1/1   Pg 1 Process ──   F2=Select Shape                F6=Erase     ESC=Exit");
  EXPECT_FALSE(Play("<A-s>"));
  EXPECT_EQ(h().Row(25, 15, 25), "Process ∙∙ ");
  struct Span {
    int first, last;
    std::uint8_t attr;
  };
  for (auto [first, last, attr] :
       {Span{1, 2, 12}, Span{15, 25, 141}, Span{27, 30, 12}, Span{31, 42, 11}, Span{59, 61, 12},
        Span{62, 66, 11}, Span{72, 75, 12}, Span{76, 79, 11}}) {
    for (int col = first; col <= last; ++col) {
      EXPECT_EQ(h().Attr(col, 25), attr) << "column " << col;
    }
  }
  // The new status line is in the save area: a preview does not bring the old one back.
  EXPECT_FALSE(Play("<A-s> <Right>"));
  EXPECT_EQ(h().Row(25, 15, 25), "Process ∙∙ ");
  EXPECT_EQ(h().Screen(2, 1, 14, 2), "┌∙∙∙∙∙∙∙∙∙∙∙┐\n∙           ∙");
}

TEST_F(OtherShapes, OnePreviewFollowsTheCursorKeys) {
  EXPECT_FALSE(Play(""));
  EXPECT_EQ(CellsWithAttr(12), 0) << "no preview on entry";
  EXPECT_FALSE(Play("<Right>"));
  EXPECT_EQ(h().Screen(2, 1, 14, 5),
            "┌───────────┐\n"
            "│           │\n"
            "│           │\n"
            "│           │\n"
            "└───────────┘");
  EXPECT_EQ(h().Attr(2, 1), 12);
  EXPECT_FALSE(Play("<Right> <Down> <Right>"));
  EXPECT_EQ(h().At(3, 2).ch, 218);
  EXPECT_EQ(h().At(2, 1).ch, ' ');
  EXPECT_EQ(CellsWithAttr(12), kProcessCells) << "only one preview is ever shown";
  EXPECT_FALSE(Play("<Right> x"));
  EXPECT_EQ(CellsWithAttr(12), 0) << "any other key takes the preview away";
  EXPECT_FALSE(Play("<Right> x <Home>"));
  EXPECT_EQ(h().Attr(1, 1), 12) << "a cursor key shows it even where the cursor stays";
  EXPECT_FALSE(h().AsksBeforeQuitting());
}

TEST_F(OtherShapes, NoPreviewOrPlacementWhereTheFigureDoesNotFit) {
  setup = [&] { h().PlaceCursor(67, 1); };
  EXPECT_FALSE(Play("<Right>"));
  EXPECT_EQ(h().At(80, 1).ch, 191) << "at column 68 the right edge is column 80";
  EXPECT_FALSE(Play("<Right> <Right>"));
  EXPECT_EQ(CellsWithAttr(12), 0);
  EXPECT_FALSE(Play("<Right> <Right> <Enter>"));
  EXPECT_EQ(CellsWithAttr(11), 0) << "nothing is placed at column 69";
  EXPECT_FALSE(h().AsksBeforeQuitting()) << "nothing changed";
}

TEST_F(OtherShapes, PlacingKeepsTheDrawingAroundAndUnderLaterPreviews) {
  setup = [&] {
    Write(12, 3, "TEXT");
    h().PlaceCursor(10, 1);
  };
  EXPECT_FALSE(Play("<Enter> <Right> <Down>"));
  // Nothing shows the Document apart from the view: every reader of the drawing takes the view in.
  EXPECT_EQ(StoredChar(10, 1), 218) << "a placed symbol is in the Document at once";
  EXPECT_EQ(StoredChar(22, 5), 217);
  EXPECT_EQ(h().At(11, 2).ch, 218) << "the preview overlaps the placed symbol";
  EXPECT_EQ(h().Attr(11, 2), 12);
  EXPECT_FALSE(Play("<Enter> <Right> <Down> <C-End>"));
  EXPECT_EQ(CellsWithAttr(12), 0);
  EXPECT_EQ(h().Screen(10, 1, 22, 5),
            "┌───────────┐\n"
            "│           │\n"
            "│ TEXT      │\n"
            "│           │\n"
            "└───────────┘");
  EXPECT_EQ(CellsWithAttr(11), kProcessCells + 4);
  EXPECT_TRUE(h().AsksBeforeQuitting());
}

TEST_F(OtherShapes, AltKeysPickTheSymbolPlacedNext) {
  setup = [&] { h().PlaceCursor(20, 10); };
  EXPECT_FALSE(Play("<A-e> <Enter> <A-y> <Home> <Enter>"));
  EXPECT_EQ(h().At(20, 10).ch, '*');
  EXPECT_EQ(h().At(20, 16).ch, '*');
  EXPECT_EQ(h().Row(10, 1, 3), "yes");
  EXPECT_EQ(h().Row(25, 15, 25), "\"yes\"      ");
}

TEST_F(OtherShapes, EscLeavesWithTheScreenClean) {
  setup = [&] { h().PlaceCursor(5, 5); };
  EXPECT_TRUE(Play("<A-c> <Right> <Esc>"));
  EXPECT_EQ(CellsWithAttr(12), 0);
  EXPECT_FALSE(h().app.con.CursorShown());

  // The Esc ends Other Shapes only, and the selection outlives the mode.
  Harness program;
  EXPECT_FALSE(program.RunProgram("x <F2> <F3> <A-c> <Right> <Esc>"));
  EXPECT_EQ(program.Row(25, 15, 22), "Draw Box");
  Harness again;
  EXPECT_FALSE(again.RunProgram("x <F2> <F3> <A-c> <Right> <Esc> <F3>"));
  EXPECT_EQ(again.Row(25, 15, 25), "Connector  ");
}

TEST_F(OtherShapes, PagingRedrawsTheStatusLineWithTheNewLabel) {
  setup = [&] { h().PlaceCursor(1, 20); };
  EXPECT_FALSE(Play("<Enter> <Right> <PgDn>"));
  EXPECT_EQ(h().Row(25, 1, 25), "Sc 1/2   Pg 1 Process ── ");
  EXPECT_EQ(h().At(1, 8).ch, 218) << "the box moved up half a screen";
  EXPECT_EQ(CellsWithAttr(12), 0) << "the preview was not stored";
  const std::string paged = h().Screen();
  // What the selection screen covers comes back as it was: no preview in it.
  EXPECT_FALSE(Play("<Enter> <Right> <PgDn> <F2> <Esc>"));
  EXPECT_EQ(h().Screen(), paged);
  EXPECT_FALSE(Play("<Enter> <Right> <PgDn> <PgUp>"));
  EXPECT_EQ(h().At(1, 20).ch, 218);
  EXPECT_EQ(h().Row(25, 4, 13), "1/1   Pg 1");
  const std::string back = h().Screen();
  EXPECT_FALSE(Play("<Enter> <Right> <PgDn> <PgUp> <F2> <Esc>"));
  EXPECT_EQ(h().Screen(), back);
}

TEST_F(OtherShapes, SelectionScreenPicksByCellAndPutsTheCursorBack) {
  struct Case {
    int col, row;
    std::string keys;
    std::string name;
  };
  const Case cases[] = {
      {12, 20, "<F2> <Down> <Enter>", "Decision   "},
      {13, 20, "<F2> <Down> <Enter>", "Process ── "_cp},
      {40, 12, "<F2> <Enter>", "Connector  "},
      {40, 12, "<F2> x <A-t>", "Tape       "},
      {40, 12, "<F2> <A-s>", "Process ∙∙ "_cp},
      {12, 21, "<F2> <Esc>", "Process ── "_cp},
      {1, 1, "<F2> <Up> <Left> <Enter>", "Process ── "_cp},
      {74, 22, "<F2> <Right> <Right> <Down> <C-Home> <Enter>", "Process ── "_cp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys + " at " + std::to_string(c.col) + "," + std::to_string(c.row));
    setup = [&] { h().PlaceCursor(c.col, c.row); };
    EXPECT_FALSE(Play(""));
    const auto before = h().app.con.Video();
    EXPECT_FALSE(Play(c.keys));
    EXPECT_EQ(h().Cursor(), std::pair(c.col, c.row));
    EXPECT_EQ(h().Screen(1, 1, 80, 24), ScreenText(before, 1, 1, 80, 24));
    EXPECT_EQ(h().Row(25, 15, 25), cp437::ToUtf8(c.name));
  }
}

TEST_F(OtherShapes, SelectionScreenCoversTheDrawingUntilItCloses) {
  setup = [&] {
    Write(33, 1, "drawing");
    h().PlaceCursor(30, 12);
  };
  EXPECT_FALSE(Play("<F2> <Right>"));
  EXPECT_EQ(h().Row(1, 33, 47), "SHAPE SELECTION");
  EXPECT_EQ(h().Cursor().first, 31) << "the cursor starts at the drawing cursor's cell";
  EXPECT_FALSE(Play("<F2> <Right> <Esc>"));
  EXPECT_EQ(h().Row(1, 33, 39), "drawing");
}

TEST_F(OtherShapes, KeysPressedOnTheSelectionScreenDoNotActAfterIt) {
  EXPECT_FALSE(Play("<F2> <PgDn> <F6> <PgUp> <Esc>"));
  EXPECT_EQ(h().Row(25, 1, 25), "Sc 1/1   Pg 1 Process ── ");
  EXPECT_FALSE(Play("<F2> <PgDn> <F6> <PgUp> <Esc> <Right>"));
  EXPECT_EQ(h().Attr(2, 1), 12) << "the Esc closed only the selection screen";
}

TEST_F(OtherShapesMouse, PreviewFollowsThePointerAndAClickPlaces) {
  EXPECT_FALSE(Play("<Move 30,10>"));
  EXPECT_EQ(h().At(30, 10).ch, 218);
  EXPECT_EQ(h().Attr(30, 10), 12);
  EXPECT_FALSE(Play("<Move 30,10> <Move 31,10>"));
  EXPECT_EQ(h().At(30, 10).ch, ' ');
  EXPECT_EQ(CellsWithAttr(12), kProcessCells);
  EXPECT_FALSE(Play("<Move 31,10> <Move 40,25>"));
  EXPECT_EQ(h().At(31, 10).ch, 218) << "row 25 shows no preview and keeps the last one";
  EXPECT_FALSE(Play("<Move 31,10> <Move 69,3>"));
  EXPECT_EQ(CellsWithAttr(12), 0);
  EXPECT_FALSE(Play("<Move 69,3> <Click 50,5> <Move 60,7>"));
  EXPECT_EQ(h().At(50, 5).ch, 218);
  EXPECT_EQ(h().Attr(50, 5), 11);
  EXPECT_EQ(StoredChar(62, 9), 217);
  EXPECT_EQ(h().At(60, 7).ch, 218);
  EXPECT_TRUE(Play("<Click 50,5> <Move 60,7> <RClick 10,10>"));
  EXPECT_EQ(CellsWithAttr(12), 0);
  EXPECT_EQ(h().At(50, 5).attr, 11);
  // The mouse stays on in the mode the right button returns to.
  Harness program(true);
  EXPECT_FALSE(program.RunProgram("x <F2> <Click 40,25> <Click 50,5> <RClick 10,10>"));
  EXPECT_EQ(program.Row(25, 15, 22), "Draw Box");
  EXPECT_TRUE(program.PointerShown());
}

TEST_F(OtherShapesMouse, KeysTakeOverFromTheMouseUntilTheSelectionScreenCloses) {
  EXPECT_FALSE(Play("<Move 30,10> <Right> <Move 50,10>"));
  EXPECT_FALSE(h().PointerShown());
  EXPECT_EQ(h().At(31, 10).ch, 218) << "the pointer no longer moves the cursor";
  EXPECT_FALSE(Play("<Move 30,10> <Right> <F2> <Esc>"));
  EXPECT_TRUE(h().PointerShown());
}

// Ctrl-S saves with the preview up, also through the name dialog, and leaves exactly one preview
// following the pointer.
TEST_F(OtherShapesMouse, QuickSaveKeepsOnePreview) {
  test::TempDir dir;
  setup = [&] {
    h().app.config.SetDataPath(dir.Slash());
    h().Change(1, 20, "x");
  };
  EXPECT_FALSE(Play("<Move 30,10> <C-S> <Esc> s <Enter> <Move 40,12>"));
  EXPECT_EQ(test::SplitLines(dir.Read("S.pic"))[19], std::string("x") + std::string(79, ' '));
  EXPECT_EQ(CellsWithAttr(12), kProcessCells);
  EXPECT_EQ(h().At(40, 12).ch, 218);
  EXPECT_EQ(StoredChar(30, 10), ' ');
  setup = [&] {
    h().app.st.documentPath = dir.Slash() + "S.pic";
    h().Change(1, 20, "y");
  };
  EXPECT_FALSE(Play("<Move 30,10> <C-S>"));
  EXPECT_EQ(h().Row(25, 1, 7), " Saved ");
  EXPECT_EQ(test::SplitLines(dir.Read("S.pic"))[19], std::string("y") + std::string(79, ' '));
}

TEST_F(OtherShapesMouse, StatusLineClickOpensTheSelectionScreen) {
  EXPECT_FALSE(Play("<Move 20,3> <Click 35,25> <Click 37,19>"));
  EXPECT_EQ(h().Row(25, 15, 25), "\"yes\"      ") << "the click that opened it picked nothing";
  EXPECT_EQ(CellsWithAttr(11), 0) << "the closing click placed nothing";
  EXPECT_FALSE(Play("<Click 55,25> <Click 27,11>"));
  EXPECT_EQ(h().Row(25, 15, 25), "Process ── ") << "column 55 of row 25 is no key";
  EXPECT_EQ(h().At(27, 11).ch, 218);
  EXPECT_FALSE(Play("<Click 28,25> <RClick 12,21>"));
  EXPECT_EQ(h().Row(25, 15, 25), "Process ── ") << "the right button closes the screen only";
  EXPECT_FALSE(Play("<Click 28,25> <Click 12,21>"));
  EXPECT_EQ(h().Row(25, 15, 25), "Decision   ");
}

TEST(OtherShapesFromShapes, F3StartsTheModeAndEscComesBackToShapes) {
  Harness h;
  EXPECT_FALSE(h.RunProgram("x <F2> <F3> <A-d> <Right> <Enter> <Esc>"));
  EXPECT_EQ(h.Screen(2, 1, 2, 2), "│\n▼");
  EXPECT_EQ(h.Row(25, 15, 22), "Draw Box");
  Harness again(true);
  EXPECT_FALSE(again.RunProgram("x <F2> <Click 40,25> <Click 10,5> <RClick 5,5> <Esc>"));
  EXPECT_EQ(again.At(10, 5).ch, 218);
  EXPECT_EQ(again.Row(25, 18, 23), "Shapes") << "one Esc from Shapes reaches the main menu";
}

}  // namespace
}  // namespace tiva::symbols
