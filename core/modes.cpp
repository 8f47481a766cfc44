#include "core/modes.hpp"

#include "core/app.hpp"

namespace tiva::core {

std::optional<Mode> SwitchFor(std::span<const ModeSwitch> switches, std::uint8_t scan) {
  for (const ModeSwitch& s : switches) {
    if (s.scan == scan) return s.mode;
  }
  return std::nullopt;
}

void RunPasses(App& app, const std::function<std::optional<Mode>()>& pass,
               const std::function<void()>& drawStatus) {
  for (;;) {
    const std::optional<Mode> next = pass();
    if (!next) return;
    RunMode(app, *next);
    drawStatus();
  }
}

void RunMode(App& app, Mode mode) {
  // Without the top layer (a test of one mode alone) switching modes does nothing.
  if (app.runMode) app.runMode(app, mode);
}

}  // namespace tiva::core
