#pragma once
// Starting a drawing mode from a menu or from another mode: its status line, then the mode until
// the user leaves it. The caller redraws its own status line afterwards. The modes live in higher
// layers than their callers, so the program's top layer installs the one function that runs them.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace tiva {
struct App;
}

namespace tiva::core {

enum class Mode { kShapes, kOtherShapes, kLines, kCharacters, kText, kErase };

using ModeRunner = void (*)(App& app, Mode mode);

void RunMode(App& app, Mode mode);

// A function key that leaves a mode for another one.
struct ModeSwitch {
  std::uint8_t scan;
  Mode mode;
};
// The mode a scan code switches to, if it is one of the switches.
std::optional<Mode> SwitchFor(std::span<const ModeSwitch> switches, std::uint8_t scan);

// Runs a mode as passes. A pass ends when the user leaves the mode (nullopt) or with the mode it
// switches to; that mode runs, drawStatus redraws the first mode's status line and a fresh pass
// starts, never a deeper call.
void RunPasses(App& app, const std::function<std::optional<Mode>()>& pass,
               const std::function<void()>& drawStatus);

}  // namespace tiva::core
