#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/tmux_session.hpp"

namespace tiva::e2e {
namespace {

// Keys that walk the cursor from (1,1) to (col, row).
std::vector<std::string> WalkTo(int col, int row, int fromCol = 1, int fromRow = 1) {
  std::vector<std::string> keys;
  for (int c = fromCol; c != col; c += col > fromCol ? 1 : -1)
    keys.push_back(col > fromCol ? "Right" : "Left");
  for (int r = fromRow; r != row; r += row > fromRow ? 1 : -1)
    keys.push_back(row > fromRow ? "Down" : "Up");
  return keys;
}

// The row's text from a column on (the row is UTF-8; a column is one character).
std::string From(const std::string& row, int col) {
  std::size_t at = 0;
  for (int c = 1; c < col && at < row.size(); ++c) {
    ++at;
    while (at < row.size() && (static_cast<unsigned char>(row[at]) & 0xC0) == 0x80)
      ++at;
  }
  return row.substr(at);
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

// A line from one cell to another in Lines mode, with the keys.
void DrawLineWithKeys(TmuxSession& s, int fromCol, int fromRow, int toCol, int toRow) {
  s.SendKeys({"C-Home"});
  s.SendKeys(WalkTo(fromCol, fromRow));
  s.SendKeys({"Enter"});
  s.SendKeys(WalkTo(toCol, toRow, fromCol, fromRow));
  s.SendKeys({"Enter"});
}

// Ctrl-Z takes the cursor back to where the change began, and undoing every change since the
// drawing was loaded leaves nothing to ask about.
TEST(DrawE2E, UndoPutsTheCursorBackAndUndoneChangesAreNoChanges) {
  {
    TmuxSession s;
    Start(s);
    s.SendKeys({"F3"});
    ASSERT_TRUE(RowHas(s, 25, "Restr. Lines"));
    DrawLineWithKeys(s, 10, 5, 20, 5);
    ASSERT_TRUE(RowIs(s, 5, std::string(9, ' ') + Repeat("─", 11))) << s.Row(5);
    s.SendKeys({"Down", "Down", "Right"});
    ASSERT_TRUE(TmuxSession::WaitFor([&] {
      return s.Display("#{cursor_x},#{cursor_y}") == "20,6";
    })) << s.Display("#{cursor_x},#{cursor_y}");
    s.SendKeys({"C-z"});
    ASSERT_TRUE(RowIs(s, 5, "")) << Joined(s.Lines());
    EXPECT_TRUE(TmuxSession::WaitFor([&] { return s.Display("#{cursor_x},#{cursor_y}") == "9,4"; }))
        << s.Display("#{cursor_x},#{cursor_y}");
  }
  TmuxSession probe;
  const std::string file = probe.Dir() + "/LOADED.pic";
  WriteFile(file, std::string(78, ' ') + "ok\r\n");
  TmuxSession s("xterm-256color", TIVA_BINARY, {file}, 80, 25);
  Start(s);
  ASSERT_TRUE(RowHas(s, 1, "ok")) << Joined(s.Lines());
  s.SendKeys({"F4", "Down", "Enter"});
  ASSERT_TRUE(RowIs(s, 2, "─")) << Joined(s.Lines());
  s.SendKeys({"C-z"});
  ASSERT_TRUE(RowIs(s, 2, "")) << Joined(s.Lines());
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More")) << Joined(s.Lines());
  s.SendKeys({"Escape"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
  EXPECT_EQ(s.ExitStatus(), 0);
}

// Lines started on the ends of another turn there with corners; double lines drawn after
// Shift-F2 cross single ones with the mixed crosses.
TEST(DrawE2E, CleanEndsAndDoubleLinesCrossingSingleOnes) {
  TmuxSession s;
  Start(s);
  s.SendKeys({"F3"});
  ASSERT_TRUE(RowHas(s, 25, "Restr. Lines"));
  DrawLineWithKeys(s, 10, 5, 20, 5);
  DrawLineWithKeys(s, 10, 5, 10, 9);
  ASSERT_TRUE(RowIs(s, 5, std::string(9, ' ') + "┌" + Repeat("─", 10))) << s.Row(5);
  DrawLineWithKeys(s, 20, 5, 20, 9);
  EXPECT_TRUE(RowIs(s, 5, std::string(9, ' ') + "┌" + Repeat("─", 9) + "┐")) << s.Row(5);

  DrawLineWithKeys(s, 30, 3, 30, 9);
  DrawLineWithKeys(s, 54, 7, 66, 7);
  s.SendKeys({"S-F2"});
  ASSERT_TRUE(RowHas(s, 25, "F2=══ F3=Rstr/Un")) << s.Row(25);
  DrawLineWithKeys(s, 24, 7, 30, 7);
  DrawLineWithKeys(s, 30, 7, 36, 7);
  DrawLineWithKeys(s, 60, 3, 60, 7);
  DrawLineWithKeys(s, 60, 7, 60, 11);
  EXPECT_TRUE(RowIs(s, 7,
                    "         │         │   " + Repeat("═", 6) + "╪" + Repeat("═", 6) +
                        std::string(17, ' ') + Repeat("─", 6) + "╫" + Repeat("─", 6)))
      << s.Row(7);
  const std::string gap(9, ' ');
  EXPECT_TRUE(RowIs(s, 8, gap + "│" + gap + "│" + gap + "│" + std::string(29, ' ') + "║"))
      << s.Row(8);
  EXPECT_TRUE(RowIs(s, 10, std::string(59, ' ') + "║"));
}

// A single line ending on a double box makes the mixed tee; after > a line ends in an arrowhead.
TEST(DrawE2E, DoubleBoxAndArrowheads) {
  TmuxSession s;
  Start(s);
  s.SendKeys({"F2", "="});
  ASSERT_TRUE(RowHas(s, 25, "F2=══ F3=Other Shapes")) << s.Row(25);
  s.SendKeys({"C-Home"});
  s.SendKeys(WalkTo(10, 12));
  s.SendKeys({"Enter"});
  s.SendKeys(WalkTo(20, 16, 10, 12));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(RowIs(s, 12, std::string(9, ' ') + "╔" + Repeat("═", 9) + "╗")) << s.Row(12);
  s.SendKeys({"Escape", "F3"});
  ASSERT_TRUE(RowHas(s, 25, "Restr. Lines"));
  DrawLineWithKeys(s, 15, 19, 15, 16);
  EXPECT_TRUE(RowIs(s, 16, std::string(9, ' ') + "╚════╤════╝")) << s.Row(16);
  s.SendKeys({">"});
  ASSERT_TRUE(RowHas(s, 25, "F2=─► F3=Rstr/Un")) << s.Row(25);
  DrawLineWithKeys(s, 30, 20, 40, 20);
  EXPECT_TRUE(RowIs(s, 20, std::string(29, ' ') + Repeat("─", 10) + "►")) << s.Row(20);
}

// An L-shaped line and a box drawn with keys, and a symbol placed with the mouse, read off the
// real terminal.
TEST(DrawE2E, LineAndBoxWithKeysSymbolWithTheMouse) {
  TmuxSession s;
  ASSERT_TRUE(TmuxSession::WaitFor(
      [&] { return Joined(s.Lines()).find("Press any key") != std::string::npos; }));
  s.SendKeys({"x"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More"));

  s.SendKeys({"F3"});
  ASSERT_TRUE(RowHas(s, 25, "Restr. Lines"));
  s.SendKeys({"C-Home"});
  s.SendKeys(WalkTo(10, 5));
  s.SendKeys({"Enter"});
  s.SendKeys(WalkTo(20, 9, 10, 5));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(RowIs(s, 5, std::string(9, ' ') + Repeat("─", 10) + "┐")) << s.Row(5);
  for (int row = 6; row <= 9; ++row) {
    EXPECT_TRUE(RowIs(s, row, std::string(19, ' ') + "│")) << row << ": " << s.Row(row);
  }
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More"));

  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 25, "Draw Box"));
  s.SendKeys({"C-Home"});
  s.SendKeys(WalkTo(30, 12));
  s.SendKeys({"Enter"});
  s.SendKeys(WalkTo(40, 15, 30, 12));
  s.SendKeys({"Enter"});
  const std::string pad(29, ' ');
  EXPECT_TRUE(RowIs(s, 12, pad + "┌" + Repeat("─", 9) + "┐")) << s.Row(12);
  EXPECT_TRUE(RowIs(s, 13, pad + "│" + std::string(9, ' ') + "│")) << s.Row(13);
  EXPECT_TRUE(RowIs(s, 15, pad + "└" + Repeat("─", 9) + "┘")) << s.Row(15);
  // Light cyan on black: colour 14 of the terminal's 16.
  const auto styled = s.StyledRow(12);
  ASSERT_GT(styled.size(), 30u);
  EXPECT_EQ(styled[29].fg, 14);

  // Other Shapes: the selected Process figure placed by a click of the mouse. The keys switched the
  // mouse off for the rest of Shapes mode, so Shapes is started afresh.
  s.SendKeys({"Escape"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More"));
  s.SendKeys({"F2"});
  ASSERT_TRUE(RowHas(s, 25, "Draw Box"));
  s.SendKeys({"F3"});
  ASSERT_TRUE(RowHas(s, 25, "Process"));
  s.SendRaw("\x1b[<35;50;3M");
  s.SendRaw("\x1b[<0;50;3M\x1b[<0;50;3m");
  s.SendRaw("\x1b[<35;70;20M");  // the pointer away from the figure
  // The figure's top left corner at the pointer's cell.
  const std::vector<std::string> figure = {
      "┌" + Repeat("─", 11) + "┐", "│" + std::string(11, ' ') + "│",
      "│" + std::string(11, ' ') + "│", "│" + std::string(11, ' ') + "│",
      "└" + Repeat("─", 11) + "┘"};
  EXPECT_TRUE(TmuxSession::WaitFor([&] {
    for (int i = 0; i < 5; ++i) {
      if (From(s.Row(3 + i), 50) != figure[static_cast<std::size_t>(i)]) return false;
    }
    return true;
  })) << Joined(s.Lines());
  // The drawing made before is still there.
  EXPECT_TRUE(RowIs(s, 15, pad + "└" + Repeat("─", 9) + "┘")) << s.Row(15);
}

// Undo walks back over changes in two parts of the Document, paging the view to each; redo brings
// one back.
TEST(DrawE2E, UndoPagesBackOverEveryChangeAndRedoRedoesOne) {
  TmuxSession s;
  Start(s);
  const auto line = [&](int row) {
    s.SendKeys({"C-Home"});
    s.SendKeys(WalkTo(10, row));
    s.SendKeys({"Enter"});
    s.SendKeys(WalkTo(20, row, 10, row));
    s.SendKeys({"Enter"});
  };
  s.SendKeys({"F3"});
  line(5);
  ASSERT_TRUE(RowIs(s, 5, std::string(9, ' ') + Repeat("─", 11)));
  s.SendKeys({"Escape", "F2", "C-Home"});
  s.SendKeys(WalkTo(30, 12));
  s.SendKeys({"Enter"});
  s.SendKeys(WalkTo(40, 15, 30, 12));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(RowHas(s, 15, "└"));
  s.SendKeys({"Escape", "F5", "C-Home"});
  s.SendKeys(WalkTo(50, 20));
  s.SendKeys({"a", "b", "c", "Enter"});
  ASSERT_TRUE(RowIs(s, 20, std::string(49, ' ') + "abc"));
  // Two pages down, a line in the third view.
  s.SendKeys({"Escape", "F3", "PgDn", "PgDn"});
  ASSERT_TRUE(RowHas(s, 25, "2/2"));
  line(3);
  ASSERT_TRUE(RowIs(s, 3, std::string(9, ' ') + Repeat("─", 11)));

  s.SendKeys({"C-z"});
  ASSERT_TRUE(RowIs(s, 3, ""));
  EXPECT_TRUE(RowHas(s, 25, "2/2"));
  s.SendKeys({"C-z"});  // the text, on the page above: the view moves to show it
  ASSERT_TRUE(RowHas(s, 25, "1/2"));
  EXPECT_TRUE(RowIs(s, 8, ""));
  EXPECT_TRUE(RowHas(s, 3, "└"));
  s.SendKeys({"C-z"});  // the box, which starts on the first page
  ASSERT_TRUE(RowHas(s, 25, "1/1"));
  EXPECT_TRUE(RowIs(s, 12, ""));
  EXPECT_TRUE(RowIs(s, 15, ""));
  s.SendKeys({"C-z"});
  ASSERT_TRUE(RowIs(s, 5, ""));
  EXPECT_TRUE(RowHas(s, 25, "Restr. Lines"));

  s.SendKeys({"C-y"});
  EXPECT_TRUE(RowIs(s, 5, std::string(9, ' ') + Repeat("─", 11)));
  EXPECT_TRUE(RowIs(s, 12, ""));
}

// Nothing drawn on the row.
bool Empty(const std::string& row) {
  return row.find_first_not_of(' ') == std::string::npos;
}

// A drag on the real terminal: an SGR press, motion with the button held, the release. One line,
// one box: a button held down does not count again.
TEST(DrawE2E, ADragDrawsOneLineAndOneBox) {
  TmuxSession s;
  Start(s);
  s.SendKeys({"F3"});
  ASSERT_TRUE(RowHas(s, 25, "Restr. Lines"));
  s.SendRaw("\x1b[<0;10;8M");
  for (int col = 11; col <= 30; ++col)
    s.SendRaw("\x1b[<32;" + std::to_string(col) + ";8M");
  // The line follows the pointer while the button is held, up to the pointer's cell, which shows
  // the light red preview in the pointer's colours (red).
  ASSERT_TRUE(RowIs(s, 8, std::string(9, ' ') + Repeat("─", 21))) << s.Row(8);
  EXPECT_EQ(CellAt(s, 30, 8).fg, 1);
  EXPECT_EQ(CellAt(s, 29, 8).fg, 9);
  s.SendRaw("\x1b[<0;30;8m");
  s.SendRaw("\x1b[<35;60;20M");  // the pointer away from the line
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.StyledRow(8)[20].fg == 14; })) << s.Row(8);
  EXPECT_TRUE(RowIs(s, 8, std::string(9, ' ') + Repeat("─", 21))) << s.Row(8);
  std::vector<std::string> lines = s.Lines();
  lines.resize(24);
  for (int row = 1; row <= 24; ++row) {
    if (row != 8) {
      EXPECT_TRUE(Empty(lines[static_cast<std::size_t>(row - 1)])) << row;
    }
  }

  s.SendKeys({"Escape", "F2"});
  ASSERT_TRUE(RowHas(s, 25, "Draw Box"));
  s.SendRaw("\x1b[<0;40;12M\x1b[<32;44;14M\x1b[<32;50;16M");
  s.SendRaw("\x1b[<0;50;16m\x1b[<35;70;22M");
  const std::string pad(39, ' ');
  EXPECT_TRUE(RowIs(s, 12, pad + "┌" + Repeat("─", 9) + "┐")) << s.Row(12);
  EXPECT_TRUE(RowIs(s, 16, pad + "└" + Repeat("─", 9) + "┘")) << s.Row(16);
  lines = s.Lines();
  lines.resize(24);
  for (int row = 13; row <= 15; ++row) {
    EXPECT_EQ(lines[static_cast<std::size_t>(row - 1)], pad + "│" + std::string(9, ' ') + "│")
        << row;
  }
  for (int row : {11, 17, 18, 22}) {
    EXPECT_TRUE(Empty(lines[static_cast<std::size_t>(row - 1)])) << row;
  }
}

}  // namespace
}  // namespace tiva::e2e
