#pragma once
// Text mode: typed entries edited in place, the boundary that lines entries up under each other,
// and Center Text with its undo.

#include <string_view>

#include "console/console.hpp"

namespace tiva {
struct App;
}

namespace tiva::draw {

// Runs until Esc or the right button; the caller has drawn the Text status line.
void TextMode(App& app);
// Center Text, run from Text mode by F4 after the view has been stored.
void CenterTextMode(App& app);
// Centres every row of a marked rectangle within its columns.
void CenterMarkedArea(App& app);
// Reads window row `row`, trims it and writes it back centred across the window's width.
void CenterWindowRow(App& app, int row);

void DrawTextStatusLine(console::Console& con, std::string_view label, bool bound);
void DrawCenterTextStatusLine(console::Console& con, std::string_view label);
void DrawMarkedAreaStatusLine(console::Console& con, std::string_view label);

}  // namespace tiva::draw
