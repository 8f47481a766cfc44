#pragma once
// Shapes mode: box outlines stretched from a first corner, with a live preview.

namespace tiva {
struct App;
}

namespace tiva::draw {

void DrawShapesStatusLine(App& app);
// Runs until Esc or the right button. The caller has drawn the Shapes status line.
void ShapesMode(App& app);

}  // namespace tiva::draw
