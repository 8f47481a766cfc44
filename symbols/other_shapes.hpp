#pragma once
// Other Shapes mode: stamping flowchart symbols, with a preview that follows the cursor, and the
// shape-selection screen.

#include <string_view>

#include "console/console.hpp"
#include "core/editor_state.hpp"

namespace tiva {
struct App;
}

namespace tiva::symbols {

// Runs until Esc or the right button. The caller has drawn the Other Shapes status line.
void OtherShapesMode(App& app);
void DrawOtherShapesStatusLine(console::Console& con, std::string_view label, core::Symbol symbol);
// The shape-selection screen; may change the symbol and gives the drawing screen back unchanged.
void SelectShape(App& app);

}  // namespace tiva::symbols
