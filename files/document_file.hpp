#pragma once
// The whole Document as a PIC file.

#include <string>
#include <vector>

#include "console/drawing_text.hpp"

namespace tiva {
struct App;
}

namespace tiva::files {

inline constexpr int kMaxDocumentLines = console::kDocumentRows;

// The lines a PIC file of the Document holds: 12 per HalfScreen up to the last one that is not
// blank, 80 characters each. Empty when every HalfScreen is blank.
std::vector<std::string> DocumentLines(const App& app);

// Writes the Document; an empty Document only sounds the Bell.
void WriteDocumentFile(App& app, const std::string& path);

// Replaces the Document by the file and shows its first screen (view position 1); says on row 25
// what reading changed, if anything. A file that cannot be read is reported and leaves the
// Document as it was; returns false then.
bool ReadDocumentFile(App& app, const std::string& path);

// Writes a line of a file into the screen at (col, row) in the current colours. Every byte is
// shown as its character: none of them rings, moves the cursor or scrolls.
void PlaceLine(App& app, const std::string& line, int col, int row);

}  // namespace tiva::files
