#pragma once
// The look of a question answered with N or Y over a cleared screen, as the quit question asks.

#include <string_view>

#include "console/console.hpp"

namespace tiva::widgets {

// The question in light red on row 12, then two white lines on rows 14 and 15 whose N (row 14) and
// Y (row 15) stand at nColumn and yColumn in light red. The screen counts as covered.
void DrawYesNoQuestion(console::Console& con, std::string_view question, std::string_view first,
                       std::string_view second, int nColumn, int yColumn);

// Waits for N or Y (either case), ringing at any other key; true for Y.
bool ReadYesNo(console::Console& con);

}  // namespace tiva::widgets
