#pragma once
// Characters mode: one chosen character placed at a time.

namespace tiva {
struct App;
}

namespace tiva::draw {

void DrawCharactersStatusLine(App& app);
// Runs until Esc or the right button. The caller has drawn the Characters status line.
void CharactersMode(App& app);

}  // namespace tiva::draw
