#include "symbols/symbol.hpp"

namespace tiva::symbols {
namespace {

// Where each sample sits on the shape-selection screen. The decision diamond is matched row by
// row along its outline so that the corners beside it select nothing.
struct HitArea {
  int top, bottom, left, right;
  Symbol symbol;
};

constexpr HitArea kHits[] = {
    {5, 9, 6, 18, Symbol::kProcess},      {5, 9, 22, 34, Symbol::kDottedProcess},
    {5, 9, 42, 48, Symbol::kDisk},        {11, 14, 6, 18, Symbol::kDocument},
    {11, 14, 24, 31, Symbol::kTape},      {11, 14, 40, 45, Symbol::kConnector},
    {15, 15, 12, 12, Symbol::kDecision},  {15, 15, 25, 31, Symbol::kTape},
    {16, 16, 10, 14, Symbol::kDecision},  {17, 17, 8, 16, Symbol::kDecision},
    {18, 18, 6, 18, Symbol::kDecision},   {18, 19, 26, 26, Symbol::kDownArrow},
    {18, 19, 29, 29, Symbol::kUpArrow},   {19, 19, 8, 16, Symbol::kDecision},
    {19, 19, 36, 38, Symbol::kYes},       {20, 20, 10, 14, Symbol::kDecision},
    {21, 21, 12, 12, Symbol::kDecision},  {21, 21, 27, 29, Symbol::kRightArrow},
    {22, 22, 27, 29, Symbol::kLeftArrow}, {22, 22, 36, 37, Symbol::kNo},
};

}  // namespace

std::optional<Symbol> SymbolAtListCell(int col, int row) {
  for (const auto& hit : kHits) {
    if (row >= hit.top && row <= hit.bottom && col >= hit.left && col <= hit.right) {
      return hit.symbol;
    }
  }
  return std::nullopt;
}

}  // namespace tiva::symbols
