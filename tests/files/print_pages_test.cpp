#include "files/print_pages.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "console/cp437.hpp"

namespace tiva {
namespace {

using namespace literals;
using files::PagesResult;

// Pages as a text file gets them; can refuse every write from a given one on.
struct TextWriter : files::PageWriter {
  bool Write(std::string_view bytes) override {
    if (writes++ == failAt) return false;
    out += bytes;
    return true;
  }
  bool EndPage() override { return Write("\f\r\n"); }
  std::string out;
  int writes = 0;
  int failAt = -1;
};

std::string Document(int lines) {
  std::string bytes;
  for (int i = 1; i <= lines; ++i) {
    std::string line = "line " + std::to_string(i);
    bytes += line + std::string(80 - line.size(), '.') + "\r\n";
  }
  return bytes;
}

std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < out.size()) {
    auto end = out.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "unterminated line at byte " << at;
    if (end == std::string::npos) break;
    lines.push_back(out.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The document's lines; every line of these fixtures ends in CR LF.
std::vector<std::string> DocLines(const std::string& doc) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < doc.size();) {
    const auto end = doc.find("\r\n", at);
    lines.push_back(doc.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

PagesResult Print(const std::string& doc, TextWriter& out, int first, int last, int margin) {
  const auto lines = DocLines(doc);
  return files::PrintPages(lines, out, first, last,
                           std::string(static_cast<std::size_t>(margin), ' '));
}

TEST(PrintPages, OneHalfScreenAsPageOneMakesSixtyTwoLines) {
  for (int margin : {0, 4}) {
    TextWriter out;
    const std::string doc = Document(12);
    ASSERT_EQ(Print(doc, out, 1, 1, margin), PagesResult::Printed);
    const auto lines = Lines(out.out);
    ASSERT_EQ(lines.size(), 62u) << "margin " << margin;
    const std::string indent(static_cast<std::size_t>(margin), ' ');
    EXPECT_EQ(lines[0], indent + doc.substr(0, 80));
    EXPECT_EQ(lines[11], indent + doc.substr(11 * 82, 80));
    for (int i = 12; i < 60; ++i)
      EXPECT_EQ(lines[i], std::string(80, ' ')) << i;
    EXPECT_EQ(lines[60], indent + std::string(66, ' ') + "Page  1");
    EXPECT_EQ(lines[61], "\f");
  }
}

TEST(PrintPages, PagesTwoToFiveOfAHundredLines) {
  TextWriter out;
  ASSERT_EQ(Print(Document(100), out, 2, 5, 0), PagesResult::Printed);
  const auto lines = Lines(out.out);
  ASSERT_EQ(lines.size(), 124u);
  EXPECT_EQ(lines[0].substr(0, 8), "line 49.");
  EXPECT_EQ(lines[47].substr(0, 8), "line 96.");
  EXPECT_EQ(lines[48], std::string(80, ' '));
  EXPECT_EQ(lines[60], std::string(66, ' ') + "Page  2");
  EXPECT_EQ(lines[61], "\f");
  EXPECT_EQ(lines[62].substr(0, 9), "line 97..");
  EXPECT_EQ(lines[65].substr(0, 9), "line 100.");
  for (int i = 66; i < 122; ++i)
    EXPECT_EQ(lines[i], std::string(80, ' ')) << i;
  EXPECT_EQ(lines[122], std::string(66, ' ') + "Page  3");
  EXPECT_EQ(lines[123], "\f");
}

TEST(PrintPages, ADocumentEndingBeforeTheFirstPageWritesNothing) {
  struct Case {
    int lines, first;
  };
  for (auto [count, first] : {Case{96, 3}, Case{0, 1}, Case{48, 2}}) {
    TextWriter out;
    EXPECT_EQ(Print(Document(count), out, first, 5, 0), PagesResult::TooShort) << count;
    EXPECT_TRUE(out.out.empty());
  }
  TextWriter out;
  EXPECT_EQ(Print(Document(49), out, 2, 2, 0), PagesResult::Printed);
  EXPECT_EQ(Lines(out.out).size(), 62u);
}

TEST(PrintPages, AFullPageEndsWithoutAnEmptyPageAfterIt) {
  TextWriter out;
  ASSERT_EQ(Print(Document(96), out, 1, 5, 2), PagesResult::Printed);
  const auto lines = Lines(out.out);
  ASSERT_EQ(lines.size(), 124u);
  EXPECT_EQ(lines[48], std::string(80, ' '));
  EXPECT_EQ(lines[122], std::string(68, ' ') + "Page  2");
}

TEST(PrintPages, ArrowheadsTranslatedBoxCharactersUnchanged) {
  TextWriter out;
  ASSERT_EQ(Print("►◄▲▼ ─│┌┐└┘├┤┬┴┼ ═║╔╗"_cp + "\r\n", out, 1, 1, 0), PagesResult::Printed);
  EXPECT_EQ(Lines(out.out)[0], "><^v "_cp + "─│┌┐└┘├┤┬┴┼ ═║╔╗"_cp);
}

TEST(PrintPages, AFailedWriteEndsPrinting) {
  for (int failAt : {0, 5, 20, 61}) {
    TextWriter out;
    out.failAt = failAt;
    EXPECT_EQ(Print(Document(12), out, 1, 1, 0), PagesResult::WriteFailed) << failAt;
    EXPECT_EQ(out.writes, failAt + 1);
  }
}

}  // namespace
}  // namespace tiva
