#include "format/print_pages.hpp"

namespace tiva::format {
namespace {

constexpr std::size_t kLineChars = 80;
constexpr int kFilledLines = 60;

class PagePrinter {
 public:
  PagePrinter(PageWriter& out, std::string_view margin, int pagesDone)
      : out_(out), margin_(margin), pagesDone_(pagesDone) {}

  int PagesDone() const { return pagesDone_; }
  int LinesOnPage() const { return linesOnPage_; }

  bool PrintLine(std::string line) {
    ++linesOnPage_;
    TranslateArrowheads(line);
    if (!out_.WriteLine(std::string(margin_) + line)) return false;
    if (linesOnPage_ == kPageLines) return FinishPage();
    return true;
  }

  // Blank lines up to line 60, the footer and the end of the page.
  bool FinishPage() {
    ++pagesDone_;
    const std::string blank(kLineChars, ' ');
    while (linesOnPage_ < kFilledLines) {
      ++linesOnPage_;
      if (!out_.WriteLine(blank)) return false;
    }
    linesOnPage_ = 0;
    std::string footer = std::string(margin_) + std::string(66, ' ') + "Page ";
    footer += pagesDone_ < 10 ? ' ' : static_cast<char>('0' + pagesDone_ / 10 % 10);
    footer += static_cast<char>('0' + pagesDone_ % 10);
    return out_.WriteLine(footer) && out_.EndPage();
  }

 private:
  PageWriter& out_;
  std::string_view margin_;
  int pagesDone_;
  int linesOnPage_ = 0;
};

}  // namespace

char TranslateArrowhead(char ch) {
  switch (static_cast<unsigned char>(ch)) {
    case 16:
      return '>';
    case 17:
      return '<';
    case 30:
      return '^';
    case 31:
      return 'v';
    default:
      return ch;
  }
}

void TranslateArrowheads(std::string& line) {
  for (char& ch : line)
    ch = TranslateArrowhead(ch);
}

PagesResult PrintPages(const std::vector<std::string>& lines, PageWriter& out, int firstPage,
                       int lastPage, std::string_view margin) {
  auto next = static_cast<std::size_t>(kPageLines * (firstPage - 1));
  if (next >= lines.size()) return PagesResult::TooShort;
  PagePrinter printer(out, margin, firstPage - 1);
  while (next < lines.size() && printer.PagesDone() < lastPage) {
    if (!printer.PrintLine(lines[next++])) return PagesResult::WriteFailed;
  }
  if (printer.LinesOnPage() > 0 && !printer.FinishPage()) return PagesResult::WriteFailed;
  return PagesResult::Printed;
}

}  // namespace tiva::format
