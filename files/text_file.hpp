#pragma once
// PIC and CUT files are text: lines of code page 437 characters, each ended by CR LF. These
// write such a file, and read one by the rules both formats share.

#include <string>
#include <string_view>
#include <vector>

#include "format/drawing_text.hpp"

namespace tiva {
struct App;
}

namespace tiva::files {

inline constexpr int kMaxLineLength = 80;

// Writes each line followed by lineEnd as the file's new content. A failure is shown in the error
// dialog and ends the writing, the file staying as it was. Returns success.
bool WriteTextFile(App& app, const std::string& path, const std::vector<std::string>& lines,
                   std::string_view lineEnd = "\r\n");

// Reads a PIC or CUT file, or a text drawing made elsewhere, by format::ReadDrawingText: lines
// of at most 80 characters, at most maxLines of them. Returns 0 or the failure's code.
int ReadTextFile(App& app, const std::string& path, int maxLines, format::DrawingText& text);
int ReadTextFile(App& app, const std::string& path, int maxLines, std::vector<std::string>& lines);

// The lines of a file's bytes by the same rules.
std::vector<std::string> TextLines(std::string_view bytes, int maxLines);

// The same as ReadTextFile, but a failure is shown in the error dialog; returns success.
bool ReadTextFileOrReport(App& app, const std::string& path, int maxLines,
                          format::DrawingText& text);

// After a load: when reading changed the text (characters replaced, controls dropped, lines cut,
// rows past the Document left out), says so on row 25 until a key is pressed.
void ReportReading(App& app, const format::DrawingText& text);

}  // namespace tiva::files
