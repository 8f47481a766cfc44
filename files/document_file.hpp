#pragma once
// The whole Document as a PIC file.

#include <string>
#include <vector>

#include "core/edit.hpp"
#include "core/grid.hpp"
#include "format/drawing_text.hpp"

namespace tiva {
struct App;
}

namespace tiva::files {

inline constexpr int kMaxDocumentLines = format::kDocumentRows;

// The lines a PIC file of the Document holds (format::PicLines).
std::vector<std::string> DocumentLines(const App& app);

// Writes the Document, which then counts as unchanged and has this file as its own; an empty
// Document only sounds the Bell.
void WriteDocumentFile(App& app, const std::string& path);

// Replaces the Document by the file, which becomes the Document's own, and shows its first screen
// (view position 1); says on row 25 what reading changed, if anything. A file that cannot be read
// is reported and leaves the Document as it was; returns false then.
bool ReadDocumentFile(App& app, const std::string& path);

// Adds to an edit the lines of a file placed with their first character at (col, row) of the
// view, down to row 24; a line that would pass column 80 is left out whole.
void PlaceLines(core::GridView view, const std::vector<std::string>& lines, int col, int row,
                core::Edit& edit);

}  // namespace tiva::files
