#pragma once
// The one function that runs any drawing mode; installed in App so that modes can start each other.

#include "core/modes.hpp"

namespace tiva::app {

void RunMode(App& app, core::Mode mode);

}  // namespace tiva::app
