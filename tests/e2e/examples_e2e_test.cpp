#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "e2e/tmux_session.hpp"

namespace tiva::e2e {
namespace {

// The names of the drawings in examples/, without ".pic".
std::vector<std::string> ExampleNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(TIVA_EXAMPLES)) {
    if (entry.path().extension() == ".pic") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Rows 1-24 of a PIC file as the terminal shows them: UTF-8, trailing blanks left out.
std::vector<std::string> FirstScreenOf(const std::string& pic) {
  std::vector<std::string> rows;
  for (std::size_t at = 0; at < pic.size() && rows.size() < 24;) {
    const auto end = pic.find("\r\n", at);
    std::string line = pic.substr(at, end - at);
    line.erase(line.find_last_not_of(' ') + 1);
    std::string utf8;
    for (char ch : line)
      cp437::AppendUtf8(utf8, cp437::ToUnicode(static_cast<std::uint8_t>(ch)));
    rows.push_back(utf8);
    at = end == std::string::npos ? pic.size() : end + 2;
  }
  rows.resize(24);
  return rows;
}

class ExampleE2E : public ::testing::TestWithParam<std::string> {};

// `tiva examples/NAME.pic` shows the drawing past the title screen, and quits without a question.
TEST_P(ExampleE2E, OpensWithTheDrawingInView) {
  const std::string path = std::string(TIVA_EXAMPLES) + "/" + GetParam() + ".pic";
  const std::vector<std::string> drawing = FirstScreenOf(ReadFile(path));
  ASSERT_TRUE(std::any_of(drawing.begin(), drawing.end(), [](auto& row) { return !row.empty(); }))
      << path;
  TmuxSession s("xterm-256color", TIVA_BINARY, {path});
  Start(s);
  s.SendRaw("\x1b[<35;80;25M");  // the pointer, which shows over a cell, to the status line
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    const auto lines = s.Lines();
    return lines.size() >= 24 && std::equal(drawing.begin(), drawing.end(), lines.begin());
  })) << Joined(s.Lines());
  s.SendKeys({"Escape"});
  ASSERT_TRUE(TmuxSession::WaitFor([&] { return s.ExitStatus() >= 0; })) << Joined(s.Lines());
  EXPECT_EQ(s.ExitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleE2E, ::testing::ValuesIn(ExampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& example) {
                           std::string name = example.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace tiva::e2e
