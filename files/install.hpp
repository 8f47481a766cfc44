#pragma once
// Install: the dialog that changes the two settings and stores them in the executable.

namespace tiva {
struct App;
}

namespace tiva::files {

void Install(App& app);

}  // namespace tiva::files
