#pragma once
// A rectangle of the screen as a CUT file: marked and written, read and placed.

#include <string>

namespace tiva {
struct App;
}

namespace tiva::files {

// Lets the user mark a rectangle by two corners and writes it; Esc writes nothing.
void MarkAndWriteCutFile(App& app, const std::string& path);

// Lets the user place the file at the cursor, as often as wanted, until Esc.
void PlaceCutFile(App& app, const std::string& path);

}  // namespace tiva::files
