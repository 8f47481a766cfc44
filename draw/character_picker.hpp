#pragma once
// The character picker: a full-screen table of the characters Characters mode can place.

#include <cstdint>
#include <optional>

namespace tiva {
struct App;
}

namespace tiva::draw {

// The character a cell of the table stands for, or none for every other cell.
std::optional<std::uint8_t> PickerCharAt(int col, int row);

// Shows the table and lets the user choose; may change currentChar. Puts the screen back as it
// was; the caller puts the cursor back.
void PickCharacter(App& app);

}  // namespace tiva::draw
