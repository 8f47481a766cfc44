#pragma once
// Starting a drawing mode from a menu or from another mode: its status line, then the mode until
// the user leaves it. The caller redraws its own status line afterwards.

namespace tiva {
struct App;
}

namespace tiva::draw {

enum class Mode { kShapes, kOtherShapes, kLines, kCharacters, kText, kErase };

void RunMode(App& app, Mode mode);

}  // namespace tiva::draw
