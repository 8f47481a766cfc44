#include "core/status_line.hpp"

#include <gtest/gtest.h>

namespace tiva {
namespace {

// A message too long for the row used to lose characters from its middle, words included
// ("cannot wr...program file"); now only its path gives way, keeping its end.
TEST(Row25Message, FitsTheRowByShorteningThePathAloneWithItsPromptWhole) {
  struct Case {
    core::Row25Message message;
    std::string expected;
  };
  const std::string prompt = ". Press any key";
  const std::string longest(65, 'm');
  const std::string deep = "/home/user/" + std::string(60, 'd') + "/drawings/TIVASAVE.pic";
  const std::string settingsFile = ": Read-only file system";
  for (const auto& [message, expected] : {
           Case{{" Short"}, " Short. Press any key"},
           Case{{longest}, longest + prompt},
           Case{{" Rescue file TIVASAVE.pic in ", "/tmp"},
                " Rescue file TIVASAVE.pic in /tmp" + prompt},
           Case{{" Rescue file TIVASAVE.pic in ", deep},
                " Rescue file TIVASAVE.pic in .../drawings/TIVASAVE.pic" + prompt},
           Case{
               {" Settings not stored: ", "~/" + std::string(200, 'x') + "/settings", settingsFile},
               " Settings not stored: .../settings: Read-only file system" + prompt},
           // A last name longer than the room keeps its end.
           Case{{" Settings stored in ", "/opt/" + std::string(70, 'n')},
                " Settings stored in ..." + std::string(42, 'n') + prompt},
           // Words that cannot fit lose their end, never the prompt.
           Case{{std::string(70, 'w'), "/p", std::string(20, 'a')}, std::string(65, 'w') + prompt},
       }) {
    SCOPED_TRACE(expected);
    const std::string line = core::FitRow25(message, prompt);
    ASSERT_EQ(line.size(), 80u);
    EXPECT_EQ(line.substr(0, expected.size()), expected);
    EXPECT_EQ(line.find_first_not_of(' ', expected.size()), std::string::npos);
  }
}

}  // namespace
}  // namespace tiva
