#pragma once
// The input of the Save and Load menus.

#include <cstdint>
#include <span>

#include "core/input.hpp"

namespace tiva {
struct App;
}

namespace tiva::files {

// Draws the menu's status line, waits, and returns the one code read: a key code, or the scan
// code of the key whose field was clicked, or Esc for the right button; 0 for nothing. Menu keys
// are taken one code at a time, so an extended key gives 0 and then its scan code, and a typed
// "<", "=" or ";" reads the same as F2, F3 or F1.
std::uint8_t ReadFileMenuCode(App& app, std::span<const core::ClickZone> zones,
                              void (*drawStatus)(App&));

}  // namespace tiva::files
