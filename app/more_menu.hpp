#pragma once

namespace tiva {
struct App;
}

namespace tiva::app {

// The second menu level: files, printing, copy, move and Install. Returns on Esc or the right
// button; the caller redraws the main status line.
void MoreMenu(App& app);

}  // namespace tiva::app
