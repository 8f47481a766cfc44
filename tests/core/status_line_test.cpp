#include "core/status_line.hpp"

#include <gtest/gtest.h>

namespace tiva {
namespace {

TEST(Row25Message, FitsTheRowWithItsPromptWhole) {
  struct Case {
    std::string message;
    std::string expected;
  };
  const std::string prompt = ". Press any key";
  const std::string longest(65, 'm');
  for (const auto& [message, expected] : {
           Case{" Short", " Short. Press any key"},
           Case{longest, longest + prompt},
           Case{longest + "!", std::string(31, 'm') + "..." + std::string(30, 'm') + "!" + prompt},
           Case{" Settings not stored: " + std::string(200, 'x') + ": Read-only file system",
                " Settings not stored: xxxxxxxxx...xxxxxxxx: Read-only file system" + prompt},
       }) {
    SCOPED_TRACE(message);
    const std::string line = core::FitRow25(message, prompt);
    ASSERT_EQ(line.size(), 80u);
    EXPECT_EQ(line.substr(0, expected.size()), expected);
    EXPECT_EQ(line.find_first_not_of(' ', expected.size()), std::string::npos);
  }
}

}  // namespace
}  // namespace tiva
