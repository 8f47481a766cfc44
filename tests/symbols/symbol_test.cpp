#include "symbols/symbol.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/keys.hpp"
#include "console/scripted_terminal.hpp"

namespace tiva::symbols {
namespace {

using namespace tiva::literals;

struct Console {
  ScriptedTerminal term;
  console::Console con{term};
  Console() {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenCols; ++col)
        con.PutCell(col, row, Cell{'#', 7});
    }
    con.SetForeground(7);
  }
};

struct FigureCase {
  Symbol symbol;
  std::string name;  // UTF-8
  std::uint8_t altScan;
  int col, row;  // the anchor
  // The figure's extent with one cell around it, '#' for what was there before.
  std::vector<std::string> picture;
  int left, top;  // screen cell of the picture's first character
};

const std::vector<FigureCase>& FigureCases() {
  // clang-format off
  static const std::vector<FigureCase> cases = {
      {Symbol::kProcess, "Process ── ", keys::kAltP, 10, 5,
       {"###############",
        "#┌───────────┐#",
        "#│###########│#",
        "#│###########│#",
        "#│###########│#",
        "#└───────────┘#",
        "###############"}, 9, 4},
      {Symbol::kDottedProcess, "Process ∙∙ ", keys::kAltS, 10, 5,
       {"###############",
        "#┌∙∙∙∙∙∙∙∙∙∙∙┐#",
        "#∙###########∙#",
        "#∙###########∙#",
        "#∙###########∙#",
        "#└∙∙∙∙∙∙∙∙∙∙∙┘#",
        "###############"}, 9, 4},
      {Symbol::kDisk, "Disk       ", keys::kAltI, 10, 5,
       {"#########",
        "##_____##",
        "#(_____)#",
        "#│#####│#",
        "#│#####│#",
        "#└─────┘#",
        "#########"}, 9, 4},
      {Symbol::kDocument, "Document   ", keys::kAltO, 10, 5,
       {"###############",
        "#┌───────────┐#",
        "#│###########│#",
        "#│###########│#",
        "#│####┌──────┘#",
        "##\\__/#########",
        "###############"}, 9, 4},
      {Symbol::kDecision, "Decision   ", keys::kAltE, 20, 5,
       {"###############",
        "######.*.######",
        "####.*###*.####",
        "##.*#######*.##",
        "#*.#########.*#",
        "###*.#####.*###",
        "#####*.#.*#####",
        "#######*#######",
        "###############"}, 13, 4},
      {Symbol::kTape, "Tape       ", keys::kAltT, 20, 5,
       {"############",
        "###____#####",
        "##/####\\####",
        "#│######│###",
        "#│######│###",
        "##\\____/___#",
        "############"}, 15, 3},
      {Symbol::kConnector, "Connector  ", keys::kAltC, 20, 5,
       {"########",
        "###__###",
        "##/##\\##",
        "#*####*#",
        "##\\__/##",
        "########"}, 17, 4},
      {Symbol::kRightArrow, "Right arrow", keys::kAltR, 20, 5,
       {"####", "#─►#", "####"}, 19, 4},
      {Symbol::kLeftArrow, "Left arrow ", keys::kAltL, 20, 5,
       {"####", "#◄─#", "####"}, 18, 4},
      {Symbol::kDownArrow, "Down arrow ", keys::kAltD, 20, 5,
       {"###", "#│#", "#▼#", "###"}, 19, 4},
      {Symbol::kUpArrow, "Up arrow   ", keys::kAltU, 20, 5,
       {"###", "#▲#", "#│#", "###"}, 19, 3},
      {Symbol::kYes, "\"yes\"      ", keys::kAltY, 20, 5,
       {"#####", "#yes#", "#####"}, 19, 4},
      {Symbol::kNo, "\"no\"       ", keys::kAltN, 20, 5,
       {"####", "#no#", "####"}, 19, 4},
  };
  // clang-format on
  return cases;
}

TEST(Symbols, EachFigureIsDrawnCellForCellAndLeavesOtherCellsAlone) {
  for (const auto& fc : FigureCases()) {
    SCOPED_TRACE(fc.name);
    Console c;
    DrawSymbol(c.con, fc.symbol, fc.col, fc.row, 12);
    const int width = static_cast<int>(cp437::FromUtf8(fc.picture.front()).size());
    const int height = static_cast<int>(fc.picture.size());
    std::string expected;
    for (const auto& line : fc.picture)
      expected += (expected.empty() ? "" : "\n") + line;
    EXPECT_EQ(ScreenText(c.con.Video(), fc.left, fc.top, fc.left + width - 1, fc.top + height - 1),
              expected);
    int written = 0;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenCols; ++col) {
        const Cell cell = c.con.CellAt(col, row);
        if (cell.attr == 12) ++written;
        if (cell.ch != '#') {
          EXPECT_EQ(cell.attr, 12) << col << "," << row;
        }
      }
    }
    int figureCells = 0;
    for (const auto& line : fc.picture) {
      for (char ch : cp437::FromUtf8(line))
        figureCells += ch != '#';
    }
    EXPECT_EQ(written, figureCells);
    EXPECT_EQ(c.con.Attr(), 11) << "the drawing colour is light cyan again";
  }
}

TEST(Symbols, NamesAndAltKeysOfEachSymbol) {
  for (const auto& fc : FigureCases()) {
    SCOPED_TRACE(fc.name);
    const std::string name = cp437::FromUtf8(fc.name);
    EXPECT_EQ(name.size(), 11u);
    EXPECT_EQ(SymbolName(fc.symbol), name);
    EXPECT_EQ(SymbolAltScan(fc.symbol), fc.altScan);
    EXPECT_EQ(SymbolForAltScan(fc.altScan), fc.symbol);
  }
  EXPECT_EQ(SymbolForAltScan(keys::AltScanOf('a')), std::nullopt);
  EXPECT_EQ(SymbolName(Symbol::kProcess), "Process \xC4\xC4 ");
  EXPECT_EQ(SymbolName(Symbol::kDottedProcess), "Process \xF9\xF9 ");
}

// A figure is drawn whole or not at all: anchored anywhere, it either shows its picture (the
// cells inside the picture's frame of '#') or leaves the screen as it was.
TEST(Symbols, AFigureIsDrawnWholeOrNotAtAll) {
  const Console blank;
  for (const auto& fc : FigureCases()) {
    SCOPED_TRACE(fc.name);
    std::vector<std::string> inner;
    for (std::size_t i = 1; i + 1 < fc.picture.size(); ++i) {
      const std::string line = cp437::FromUtf8(fc.picture[i]);
      inner.push_back(line.substr(1, line.size() - 2));
    }
    // The figure's cells relative to its anchor.
    const int left = fc.left + 1 - fc.col;
    const int top = fc.top + 1 - fc.row;
    const int right = left + static_cast<int>(inner.front().size()) - 1;
    const int bottom = top + static_cast<int>(inner.size()) - 1;
    for (int r = 1; r <= 24; ++r) {
      for (int c = 1; c <= 80; ++c) {
        const bool fits = c + left >= 1 && c + right <= 80 && r + top >= 1 && r + bottom <= 24;
        ASSERT_EQ(SymbolFits(fc.symbol, c, r), fits) << "anchor " << c << "," << r;
        Console screen;
        DrawSymbol(screen.con, fc.symbol, c, r, 11);
        if (!fits) {
          ASSERT_EQ(screen.con.Video(), blank.con.Video()) << "anchor " << c << "," << r;
          continue;
        }
        Console expected;
        for (int dr = top; dr <= bottom; ++dr) {
          for (int dc = left; dc <= right; ++dc) {
            const char ch =
                inner[static_cast<std::size_t>(dr - top)][static_cast<std::size_t>(dc - left)];
            if (ch != '#') {
              expected.con.PutCell(c + dc, r + dr, Cell{static_cast<std::uint8_t>(ch), 11});
            }
          }
        }
        ASSERT_EQ(screen.con.Video(), expected.con.Video()) << "anchor " << c << "," << r;
      }
    }
  }
}

TEST(Symbols, ShapeListCellsSelectTheSymbolShownThere) {
  struct Hit {
    int col, row;
    std::optional<Symbol> symbol;
  };
  const Hit hits[] = {
      {6, 5, Symbol::kProcess},
      {18, 9, Symbol::kProcess},
      {19, 9, std::nullopt},
      {22, 5, Symbol::kDottedProcess},
      {34, 9, Symbol::kDottedProcess},
      {35, 7, std::nullopt},
      {42, 5, Symbol::kDisk},
      {48, 9, Symbol::kDisk},
      {49, 9, std::nullopt},
      {6, 10, std::nullopt},
      {6, 11, Symbol::kDocument},
      {18, 14, Symbol::kDocument},
      {24, 11, Symbol::kTape},
      {31, 14, Symbol::kTape},
      {25, 15, Symbol::kTape},
      {24, 15, std::nullopt},
      {32, 15, std::nullopt},
      {33, 15, std::nullopt},
      {40, 11, Symbol::kConnector},
      {45, 14, Symbol::kConnector},
      {46, 12, std::nullopt},
      {12, 15, Symbol::kDecision},
      {11, 15, std::nullopt},
      {10, 16, Symbol::kDecision},
      {14, 16, Symbol::kDecision},
      {9, 16, std::nullopt},
      {8, 17, Symbol::kDecision},
      {16, 17, Symbol::kDecision},
      {6, 18, Symbol::kDecision},
      {18, 18, Symbol::kDecision},
      {5, 18, std::nullopt},
      {19, 18, std::nullopt},
      {8, 19, Symbol::kDecision},
      {16, 19, Symbol::kDecision},
      {7, 19, std::nullopt},
      {10, 20, Symbol::kDecision},
      {14, 20, Symbol::kDecision},
      {12, 21, Symbol::kDecision},
      {13, 21, std::nullopt},
      {12, 22, std::nullopt},
      {26, 18, Symbol::kDownArrow},
      {26, 19, Symbol::kDownArrow},
      {29, 18, Symbol::kUpArrow},
      {29, 19, Symbol::kUpArrow},
      {27, 18, std::nullopt},
      {26, 20, std::nullopt},
      {36, 19, Symbol::kYes},
      {38, 19, Symbol::kYes},
      {39, 19, std::nullopt},
      {27, 21, Symbol::kRightArrow},
      {29, 21, Symbol::kRightArrow},
      {30, 21, std::nullopt},
      {27, 22, Symbol::kLeftArrow},
      {29, 22, Symbol::kLeftArrow},
      {36, 22, Symbol::kNo},
      {37, 22, Symbol::kNo},
      {38, 22, std::nullopt},
      {60, 10, std::nullopt},
      {1, 1, std::nullopt},
      {75, 22, std::nullopt},
  };
  for (const auto& hit : hits) {
    EXPECT_EQ(SymbolAtListCell(hit.col, hit.row), hit.symbol) << hit.col << "," << hit.row;
  }
}

}  // namespace
}  // namespace tiva::symbols
