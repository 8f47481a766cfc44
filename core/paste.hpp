#pragma once
// Text pasted into the terminal while the editor waits in the main menu or a drawing mode.

#include <string_view>

namespace tiva {
struct App;
}

namespace tiva::core {

// Places UTF-8 text at the cursor as a CUT file is placed: each line that fits whole, from the
// cursor's row down to row 24; characters without a code page 437 form become '?'. What reading
// changed is told on row 25 until a key is pressed.
void PlacePastedText(App& app, std::string_view utf8);

// The paste key just read (lastKey 0, lastScan keys::kPaste): its text is placed at the cursor.
// False for any other key.
bool HandlePasteKey(App& app);

}  // namespace tiva::core
