#include "format/print_pages.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "console/cp437.hpp"
#include "support/file_fixtures.hpp"

namespace tiva {
namespace {

using namespace literals;
using format::PagesResult;

// Pages as a text file gets them; can refuse every write from a given one on.
struct TextWriter : format::PageWriter {
  bool WriteLine(std::string_view line) override {
    if (writes++ == failAt) return false;
    out += std::string(line) + "\r\n";
    return true;
  }
  bool EndPage() override { return WriteLine("\f"); }
  std::string out;
  int writes = 0;
  int failAt = -1;
};

using test::NumberedLines;

// The lines printed; every one of them must be ended.
std::vector<std::string> Lines(const std::string& out) {
  EXPECT_TRUE(out.empty() || out.ends_with("\r\n")) << "an unterminated last line";
  return test::SplitLines(out);
}

PagesResult Print(const std::string& doc, TextWriter& out, int first, int last, int margin) {
  const auto lines = test::SplitLines(doc);
  return format::PrintPages(lines, out, first, last,
                            std::string(static_cast<std::size_t>(margin), ' '));
}

TEST(PrintPages, OneHalfScreenAsPageOneMakesSixtyTwoLines) {
  for (int margin : {0, 4}) {
    TextWriter out;
    const std::string doc = NumberedLines(12);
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
  ASSERT_EQ(Print(NumberedLines(100), out, 2, 5, 0), PagesResult::Printed);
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
    EXPECT_EQ(Print(NumberedLines(count), out, first, 5, 0), PagesResult::TooShort) << count;
    EXPECT_TRUE(out.out.empty());
  }
  TextWriter out;
  EXPECT_EQ(Print(NumberedLines(49), out, 2, 2, 0), PagesResult::Printed);
  EXPECT_EQ(Lines(out.out).size(), 62u);
}

TEST(PrintPages, AFullPageEndsWithoutAnEmptyPageAfterIt) {
  TextWriter out;
  ASSERT_EQ(Print(NumberedLines(96), out, 1, 5, 2), PagesResult::Printed);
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
    EXPECT_EQ(Print(NumberedLines(12), out, 1, 1, 0), PagesResult::WriteFailed) << failAt;
    EXPECT_EQ(out.writes, failAt + 1);
  }
}

}  // namespace
}  // namespace tiva
