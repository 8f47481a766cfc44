#pragma once
// Erase mode: blanks marked blocks of the editing area, with one level of undo.

#include <string_view>

#include "console/console.hpp"

namespace tiva {
struct App;
}

namespace tiva::blocks {

// Runs until Esc or the right button; the caller has drawn the Erase status line.
void EraseMode(App& app);
void DrawEraseStatusLine(console::Console& con, std::string_view label);

}  // namespace tiva::blocks
