#pragma once
// A rectangle of the screen as a CUT file: marked and written, read and placed.

#include <functional>
#include <string>

namespace tiva {
struct App;
}

namespace tiva::files {

struct Rectangle {
  int left, top, right, bottom;
};

// Lets the user mark a rectangle of the screen by two corners, with drawStatus's line on row 25,
// and calls act with it; Esc leaves without.
void MarkRectangle(App& app, void (*drawStatus)(App&),
                   const std::function<void(const Rectangle&)>& act);

// Lets the user mark a rectangle by two corners and writes it; Esc writes nothing.
void MarkAndWriteCutFile(App& app, const std::string& path);

// Lets the user place the file at the cursor, as often as wanted, until Esc.
void PlaceCutFile(App& app, const std::string& path);

}  // namespace tiva::files
