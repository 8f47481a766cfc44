#include "symbols/symbol.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "console/keys.hpp"

namespace tiva::symbols {
namespace {

using namespace tiva::literals;

// A figure as the rows of its extent; a blank is a cell the figure leaves alone.
struct FigureSource {
  std::string_view name;  // UTF-8
  std::uint8_t altScan;
  int left, top;                       // offset of the extent's top-left cell from the anchor
  std::vector<std::string_view> rows;  // UTF-8
};

struct Figure {
  std::string name;  // code page 437
  std::uint8_t altScan;
  Extent extent;
  std::vector<std::string> rows;  // code page 437, each as wide as the extent
};

const std::vector<FigureSource>& Sources() {
  // clang-format off
  static const std::vector<FigureSource> sources = {
      {"Process ── ", keys::kAltP, 0, 0, {
          "┌───────────┐",
          "│           │",
          "│           │",
          "│           │",
          "└───────────┘"}},
      {"Process ∙∙ ", keys::kAltS, 0, 0, {
          "┌∙∙∙∙∙∙∙∙∙∙∙┐",
          "∙           ∙",
          "∙           ∙",
          "∙           ∙",
          "└∙∙∙∙∙∙∙∙∙∙∙┘"}},
      {"Disk       ", keys::kAltI, 0, 0, {
          " _____ ",
          "(_____)",
          "│     │",
          "│     │",
          "└─────┘"}},
      {"Document   ", keys::kAltO, 0, 0, {
          "┌───────────┐",
          "│           │",
          "│           │",
          "│    ┌──────┘",
          " \\__/        "}},
      {"Decision   ", keys::kAltE, -6, 0, {
          "     .*.     ",
          "   .*   *.   ",
          " .*       *. ",
          "*.         .*",
          "  *.     .*  ",
          "    *. .*    ",
          "      *      "}},
      {"Tape       ", keys::kAltT, -4, -1, {
          "  ____    ",
          " /    \\   ",
          "│      │  ",
          "│      │  ",
          " \\____/___"}},
      {"Connector  ", keys::kAltC, -2, 0, {
          "  __  ",
          " /  \\ ",
          "*    *",
          " \\__/ "}},
      {"Right arrow", keys::kAltR, 0, 0, {"─►"}},
      {"Left arrow ", keys::kAltL, -1, 0, {"◄─"}},
      {"Down arrow ", keys::kAltD, 0, 0, {"│", "▼"}},
      {"Up arrow   ", keys::kAltU, 0, -1, {"▲", "│"}},
      {"\"yes\"      ", keys::kAltY, 0, 0, {"yes"}},
      {"\"no\"       ", keys::kAltN, 0, 0, {"no"}},
  };
  // clang-format on
  return sources;
}

const std::vector<Figure>& Figures() {
  static const std::vector<Figure> figures = [] {
    std::vector<Figure> all;
    for (const auto& src : Sources()) {
      Figure fig{cp437::FromUtf8(src.name), src.altScan, {}, {}};
      std::size_t width = 0;
      for (auto row : src.rows) {
        fig.rows.push_back(cp437::FromUtf8(row));
        width = std::max(width, fig.rows.back().size());
      }
      for (auto& row : fig.rows) {
        row.resize(width, ' ');
      }
      const int height = static_cast<int>(fig.rows.size());
      fig.extent = {src.left, src.top, src.left + static_cast<int>(width) - 1,
                    src.top + height - 1};
      all.push_back(std::move(fig));
    }
    return all;
  }();
  return figures;
}

const Figure& FigureOf(Symbol symbol) {
  return Figures()[static_cast<std::size_t>(symbol)];
}

}  // namespace

std::string_view SymbolName(Symbol symbol) {
  return FigureOf(symbol).name;
}

std::uint8_t SymbolAltScan(Symbol symbol) {
  return FigureOf(symbol).altScan;
}

std::optional<Symbol> SymbolForAltScan(std::uint8_t scan) {
  for (Symbol symbol : kAllSymbols) {
    if (FigureOf(symbol).altScan == scan) return symbol;
  }
  return std::nullopt;
}

Extent FigureExtent(Symbol symbol) {
  return FigureOf(symbol).extent;
}

std::uint8_t FigureCharAt(Symbol symbol, int dcol, int drow) {
  const Figure& fig = FigureOf(symbol);
  const Extent& e = fig.extent;
  if (dcol < e.left || dcol > e.right || drow < e.top || drow > e.bottom) return 0;
  const auto ch = static_cast<std::uint8_t>(
      fig.rows[static_cast<std::size_t>(drow - e.top)][static_cast<std::size_t>(dcol - e.left)]);
  return ch == ' ' ? 0 : ch;
}

bool SymbolFits(Symbol symbol, int col, int row) {
  const Extent& e = FigureOf(symbol).extent;
  return col + e.left >= 1 && col + e.right <= kScreenCols && row + e.top >= 1 &&
         row + e.bottom <= kScreenRows - 1;
}

std::vector<FigureCell> PlanSymbol(Symbol symbol, int col, int row) {
  std::vector<FigureCell> cells;
  if (!SymbolFits(symbol, col, row)) return cells;
  const Figure& fig = FigureOf(symbol);
  for (int r = 0; r < static_cast<int>(fig.rows.size()); ++r) {
    const std::string& line = fig.rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < static_cast<int>(line.size()); ++c) {
      const auto ch = static_cast<std::uint8_t>(line[static_cast<std::size_t>(c)]);
      if (ch != ' ') cells.push_back({col + fig.extent.left + c, row + fig.extent.top + r, ch});
    }
  }
  return cells;
}

void DrawSymbol(console::Console& con, Symbol symbol, int col, int row, int colour) {
  con.SetForeground(colour);
  const std::uint8_t attr = con.Attr();
  for (const FigureCell& cell : PlanSymbol(symbol, col, row))
    con.PutCell(cell.col, cell.row, Cell{cell.ch, attr});
  con.SetForeground(11);
}

}  // namespace tiva::symbols
