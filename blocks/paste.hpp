#pragma once
// Text pasted into the terminal while the editor waits in the main menu or a drawing mode.

#include <string_view>

namespace tiva {
struct App;
}

namespace tiva::blocks {

// Places UTF-8 text at the cursor as a CUT file is placed: each line that fits whole, from the
// cursor's row down as far as the Document goes, as one undo step; characters without a code
// page 437 form become '?'. Row 25 then tells what reading changed and what could not be
// placed, until a key is pressed.
void PlacePastedText(App& app, std::string_view utf8);

}  // namespace tiva::blocks
