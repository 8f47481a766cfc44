#pragma once
// The thirteen flowchart symbols: their names, Alt keys and figures, the rule that a figure is
// drawn whole or not at all, and where each one shows on the shape-selection screen.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "core/editor_state.hpp"

namespace tiva::symbols {

using core::Symbol;

inline constexpr std::array kAllSymbols = {
    Symbol::kProcess,   Symbol::kDottedProcess, Symbol::kDisk,      Symbol::kDocument,
    Symbol::kDecision,  Symbol::kTape,          Symbol::kConnector, Symbol::kRightArrow,
    Symbol::kLeftArrow, Symbol::kDownArrow,     Symbol::kUpArrow,   Symbol::kYes,
    Symbol::kNo,
};

// The 11-character name (code page 437) that the status line shows.
std::string_view SymbolName(Symbol symbol);
std::uint8_t SymbolAltScan(Symbol symbol);
std::optional<Symbol> SymbolForAltScan(std::uint8_t scan);

// The cells a figure covers, as offsets from its anchor cell.
struct Extent {
  int left, top, right, bottom;
};
Extent FigureExtent(Symbol symbol);
// The character a figure puts at an offset from its anchor, or 0 where it writes nothing.
std::uint8_t FigureCharAt(Symbol symbol, int dcol, int drow);

// The whole figure anchored at (col, row) lies in the editing area.
bool SymbolFits(Symbol symbol, int col, int row);
// One cell of a figure placed on the editing area.
struct FigureCell {
  int col;
  int row;
  std::uint8_t ch;
};
// The figure's own cells anchored at (col, row); nothing when it does not fit.
std::vector<FigureCell> PlanSymbol(Symbol symbol, int col, int row);

// Writes the figure's own cells in the given foreground on the current background, or nothing
// when it does not fit; leaves the foreground at light cyan.
void DrawSymbol(console::Console& con, Symbol symbol, int col, int row, int colour);

// The symbol a cell of the shape-selection screen stands for.
std::optional<Symbol> SymbolAtListCell(int col, int row);

}  // namespace tiva::symbols
