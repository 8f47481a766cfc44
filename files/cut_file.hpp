#pragma once
// A rectangle of the screen as a CUT file: marked and written, read and placed.

#include <string>
#include <vector>

namespace tiva {
struct App;
}

namespace tiva::files {

// The characters of the screen rectangle (left, top)-(right, bottom), the page marker read as the
// Cell it covers.
std::vector<std::string> ScreenLines(const App& app, int left, int top, int right, int bottom);

// Lets the user mark a rectangle by two corners and writes it; Esc writes nothing.
void MarkAndWriteCutFile(App& app, const std::string& path);

// Lets the user place the file at the cursor, as often as wanted, until Esc.
void PlaceCutFile(App& app, const std::string& path);

}  // namespace tiva::files
