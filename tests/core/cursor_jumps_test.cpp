#include "core/cursor_jumps.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_loop.hpp"
#include "console/cp437.hpp"
#include "console/keys.hpp"
#include "core/document.hpp"
#include "support/harness.hpp"

namespace tiva::core {
namespace {

// A view with a box at columns 10-20 of rows 3-6 and a line end at column 40 of row 4.
class CursorJumps : public ::testing::Test {
 protected:
  CursorJumps() {
    Put(10, 3, "\u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510");
    Put(10, 4,
        "\u2502         \u251c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
        "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500");
    Put(10, 5, "\u2502         \u2502");
    Put(10, 6, "\u2514\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2518");
  }
  void Put(int col, int row, std::string_view utf8) {
    const std::string text = cp437::FromUtf8(utf8);
    for (std::size_t i = 0; i < text.size(); ++i)
      grid.Put({col + static_cast<int>(i), row}, {static_cast<std::uint8_t>(text[i]), 11});
  }
  Pos Jump(std::uint8_t scan, int col, int row) { return JumpTarget({grid, 0}, scan, {col, row}); }

  Grid grid{kScreenCols, kDocumentRows};
};

TEST_F(CursorJumps, RightAndLeftAlongARow) {
  using namespace keys;
  struct Case {
    std::uint8_t scan;
    int from;
    int row;
    int to;
  };
  for (const Case& c : {
           // From blanks to the first drawn cell, along a run to its last cell, over blanks to
           // the next drawn cell, and to the edge when nothing more lies that way.
           Case{kCtrlRight, 1, 3, 10},
           Case{kCtrlRight, 10, 3, 20},
           Case{kCtrlRight, 20, 3, 80},
           Case{kCtrlRight, 80, 3, 80},
           Case{kCtrlLeft, 80, 3, 20},
           Case{kCtrlLeft, 20, 3, 10},
           Case{kCtrlLeft, 10, 3, 1},
           Case{kCtrlLeft, 1, 3, 1},
           // The sides of a box and the line leaving it.
           Case{kCtrlRight, 10, 4, 20},
           Case{kCtrlRight, 20, 4, 40},
           Case{kCtrlRight, 15, 4, 20},
           Case{kCtrlLeft, 40, 4, 20},
           Case{kCtrlLeft, 25, 4, 20},
           Case{kCtrlLeft, 15, 5, 10},
           Case{kCtrlRight, 1, 9, 80},
       }) {
    EXPECT_EQ(Jump(c.scan, c.from, c.row), (Pos{c.to, c.row}))
        << "scan " << int(c.scan) << " from " << c.from << "," << c.row;
  }
}

TEST_F(CursorJumps, UpAndDownAlongAColumn) {
  using namespace keys;
  struct Case {
    std::uint8_t scan;
    int col;
    int from;
    int to;
  };
  for (const Case& c : {
           Case{kCtrlDown, 10, 1, 3},
           Case{kCtrlDown, 10, 3, 6},
           Case{kCtrlDown, 10, 6, 24},
           Case{kCtrlUp, 10, 24, 6},
           Case{kCtrlUp, 10, 6, 3},
           Case{kCtrlUp, 10, 3, 1},
           Case{kCtrlDown, 15, 3, 6},
           Case{kCtrlDown, 15, 6, 24},
           Case{kCtrlUp, 15, 24, 6},
           Case{kCtrlDown, 30, 1, 4},
           Case{kCtrlUp, 5, 12, 1},
           Case{kCtrlDown, 5, 24, 24},
       }) {
    EXPECT_EQ(Jump(c.scan, c.col, c.from), (Pos{c.col, c.to}))
        << "scan " << int(c.scan) << " from " << c.col << "," << c.from;
  }
}

// The main menu of an editor whose drawing holds a box at columns 10-20 of rows 5-8, on the keys
// given.
std::unique_ptr<test::Harness> RunOverBox(const std::string& keys) {
  auto h = std::make_unique<test::Harness>();
  h->Boot();
  const auto put = [&](int row, std::string_view utf8) { h->Draw(10, row, cp437::FromUtf8(utf8)); };
  put(5, "\u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510");
  put(6, "\u2502         \u2502");
  put(7, "\u2502         \u2502");
  put(8, "\u2514\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2518");
  h->Call(keys, [&] { app::MainLoop(h->app); });
  return h;
}

TEST(JumpsInEveryState, ModesMoveTheCursorByThem) {
  for (const char* mode :
       {"<F3>", "<F2>", "<F4>", "<F5>", "<F6>", "<F2> <F3>", "<F10> <F5>", "<F5> <F4>"}) {
    SCOPED_TRACE(mode);
    const auto h =
        RunOverBox(std::string(mode) + test::KeysTo(1, 1) + "<S-Down> <C-Right> <C-Right>");
    EXPECT_EQ(h->Cursor(), std::pair(20, 5));
  }
}

TEST(JumpsInEveryState, SecondPointsAndCornersWithTheirPreviews) {
  // A line from the left edge to the box's side, jumped to.
  auto h = RunOverBox("<F3>" + test::KeysTo(1, 6) + "<Enter> <C-Right> <Enter>");
  EXPECT_EQ(h->Row(6, 1, 10), "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2524");
  // A box stretched by steps shows its preview there.
  h = RunOverBox("<F2>" + test::KeysTo(30, 2) + "<Enter> <S-Down> <S-Right>");
  EXPECT_EQ(h->Row(6, 30, 38), "\u2514\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2518");
  EXPECT_EQ(h->Attr(38, 6), 12);
  // Jumps up or left stop at the first corner of a block, or right of and below a box's.
  h = RunOverBox("<F6>" + test::KeysTo(12, 6) +
                 "<Enter> <C-Left> <C-Up> <C-Right> <C-Down> <Enter>");
  EXPECT_EQ(h->Row(8, 10, 21), "\u2514\u2500" + std::string(10, ' '));
  EXPECT_EQ(h->Row(6, 10, 20), "\u2502" + std::string(10, ' '));
  EXPECT_EQ(h->Row(5, 10, 11), "\u250c\u2500");
  h = RunOverBox("<F2>" + test::KeysTo(2, 2) +
                 "<Enter> <S-Down> <S-Right> <C-Left> <C-Up> <Enter>");
  EXPECT_EQ(h->Row(2, 2, 3), "\u250c\u2510");
  EXPECT_EQ(h->Row(3, 2, 3), "\u2514\u2518");
}

// The view decides what is drawn: the same rows further down the Document, paged to.
TEST(CursorJumpsInView, TheViewInSightCounts) {
  test::Harness h;
  h.Boot();
  h.app.doc.grid.Put({30, DocRow(3, 5)}, {'x', 11});
  h.app.st.viewPosition = 3;
  h.app.st.cursorCol = 1;
  h.app.st.cursorRow = 5;
  MoveCursor(h.app, keys::kCtrlRight);
  EXPECT_EQ(h.app.st.cursorCol, 30);
  h.app.st.viewPosition = 1;
  h.app.st.cursorCol = 1;
  MoveCursor(h.app, keys::kCtrlRight);
  EXPECT_EQ(h.app.st.cursorCol, 80);
}

}  // namespace
}  // namespace tiva::core
