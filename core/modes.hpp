#pragma once
// Starting a drawing mode from a menu or from another mode: its status line, then the mode until
// the user leaves it. The caller redraws its own status line afterwards. The modes live in higher
// layers than their callers, so the program's top layer installs the one function that runs them.

namespace tiva {
struct App;
}

namespace tiva::core {

enum class Mode { kShapes, kOtherShapes, kLines, kCharacters, kText, kErase };

using ModeRunner = void (*)(App& app, Mode mode);

void RunMode(App& app, Mode mode);

}  // namespace tiva::core
