#pragma once
// Lines mode: lines drawn point to point, joined to what is already there.

namespace tiva {
struct App;
}

namespace tiva::draw {

void DrawLinesStatusLine(App& app);
// Runs until Esc or the right button. The caller has drawn the Lines status line.
void LinesMode(App& app);

}  // namespace tiva::draw
