#include "core/modes.hpp"

#include "core/app.hpp"

namespace tiva::core {

void RunMode(App& app, Mode mode) {
  // Without the top layer (a test of one mode alone) switching modes does nothing.
  if (app.runMode) app.runMode(app, mode);
}

}  // namespace tiva::core
