#pragma once
// The layout of a printed document: pages of 48 lines, each filled to 60 lines, a page-number
// line and the end of the page, whatever the destination.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tiva::format {

inline constexpr int kPageLines = 48;
inline constexpr int kLastPage = 5;
// No page reaches past this line of a document.
inline constexpr int kPrintableLines = kPageLines * kLastPage;

// Where the pages go.
class PageWriter {
 public:
  virtual ~PageWriter() = default;
  // A line and its end. False when the write failed; printing ends there.
  virtual bool WriteLine(std::string_view line) = 0;
  // Ends a page: a form feed for the printer, a form feed on a line of its own in a text file.
  virtual bool EndPage() = 0;
};

// ► ◄ ▲ ▼ as > < ^ v; every other byte unchanged.
char TranslateArrowhead(char ch);
void TranslateArrowheads(std::string& line);

enum class PagesResult {
  Printed,
  TooShort,     // the document ends before the first page
  WriteFailed,  // the writer refused a write; nothing more was written
};

// Prints pages first..last (1..5) of the document with the margin in front of every document and
// footer line. Arrowheads are translated; everything else goes out as it is.
PagesResult PrintPages(const std::vector<std::string>& lines, PageWriter& out, int firstPage,
                       int lastPage, std::string_view margin);

}  // namespace tiva::format
