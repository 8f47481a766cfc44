#pragma once
// The one function that runs any drawing mode; installed in App so that modes can start each other.

#include "core/modes.hpp"

namespace tiva::app {

void RunMode(App& app, core::Mode mode);

// Installs in App what the waits below need from the layers above them: the mode runner and the
// placing of pastes.
void Connect(App& app);

}  // namespace tiva::app
