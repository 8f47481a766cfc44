#pragma once
// PIC and CUT files as lines: what a file of a drawing holds, and the bytes of such a file.

#include <string>
#include <string_view>
#include <vector>

#include "core/grid.hpp"

namespace tiva::format {

// The lines a PIC file of a drawing holds: whole HalfScreens of 12 rows up to the last one that is
// not blank, each line as wide as the drawing. Empty when the drawing is blank.
std::vector<std::string> PicLines(const core::Grid& grid);

// The lines as a PIC or CUT file can hold them: a byte that would end the line or the file when it
// is read (10, 13, 26) becomes '?'.
std::vector<std::string> StorableLines(std::vector<std::string> lines);

// The bytes of a file of the lines, each followed by lineEnd.
std::string FileBytes(const std::vector<std::string>& lines, std::string_view lineEnd = "\r\n");

}  // namespace tiva::format
