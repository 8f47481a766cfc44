#pragma once
// The input of the Save and Load menus.

#include <span>

#include "core/input.hpp"

namespace tiva {
struct App;
}

namespace tiva::files {

// Draws the menu's status line, waits, and returns the input read: a key, the key of the field
// clicked, or Esc for the right button. Undo, redo and a paste are answered in the wait.
core::Input ReadFileMenuInput(App& app, std::span<const core::ClickZone> zones,
                              void (*drawStatus)(App&));

}  // namespace tiva::files
