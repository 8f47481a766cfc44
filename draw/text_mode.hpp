#pragma once
// Text mode: typed entries edited in place, the boundary that lines entries up under each other,
// and Center Text with its undo.

#include <cstdint>
#include <string_view>

#include "console/console.hpp"
#include "core/edit.hpp"

namespace tiva {
struct App;
}

namespace tiva::draw {

// Runs until Esc or the right button; the caller has drawn the Text status line.
void TextMode(App& app);
// Center Text, run from Text mode by F4 after the view has been stored.
void CenterTextMode(App& app);
// Centres every row of a marked rectangle within its columns; lastStep becomes that change.
void CenterMarkedArea(App& app, std::uint64_t& lastStep);
// Row `row` of columns left..right with its text (trimmed of blanks at both ends) centred and
// blanks around it; with an odd number of spare columns the extra one is on the right.
core::Edit PlanCenteredRow(core::GridView view, int row, int left, int right);

void DrawTextStatusLine(console::Console& con, std::string_view label, bool bound);
void DrawCenterTextStatusLine(console::Console& con, std::string_view label);
void DrawMarkedAreaStatusLine(console::Console& con, std::string_view label);

}  // namespace tiva::draw
