// The pointer on the status line: clicks there act as the key of their zone, a second click on
// the same cell included, and Enter there draws nothing in the modes that draw at the cursor.

#include <gtest/gtest.h>

#include <string>

#include "support/harness.hpp"

namespace tiva {
namespace {

using test::BlankEditingArea;
using test::Harness;

struct Case {
  const char* script;
  const char* status;  // row 25 from column 1 starts with this
};

// The second click reports the same cell as the first; a narrower window between the two had
// clamped the pointer to row 24 (or 23), and the click acted there.
TEST(StatusLinePointer, ASecondClickOnTheSameCellActsOnTheStatusLine) {
  const Case cases[] = {
      {"x <Click 26,25> <Click 26,25>", "Sc 1/1   Pg 1 Restr. Lines   F2=──"},
      {"x <F3> <Click 32,25> <Click 32,25>", "Sc 1/1   Pg 1 Restr. Lines   F2=──"},
      {"x <F3> <Click 20,25> <Click 20,25>", "Sc 1/1   Pg 1 Restr. Lines   F2=──"},
      {"x <F4> <Click 40,25> <Click 40,25>", "Sc 1/1   Pg 1  Char"},
      {"x <F2> <Click 20,25> <Click 20,25>", "Sc 1/1   Pg 1"},
      {"x <F2> <F3> <Click 20,25> <Click 20,25>", "Sc 1/1   Pg 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Harness h(true);
    h.RunProgram(c.script);
    EXPECT_EQ(h.Screen(1, 1, 80, 24), BlankEditingArea());
    EXPECT_EQ(h.Row(25).substr(0, std::string(c.status).size()), c.status);
    EXPECT_FALSE(h.AsksBeforeQuitting());
  }
}

// Lines, Characters and Other Shapes ignore Enter while the pointer rests on the status line.
TEST(StatusLinePointer, EnterWithThePointerOnTheStatusLineDrawsNothing) {
  for (const char* script : {"x <F3> <Move 40,25> <Enter> <Move 40,10> <Move 40,25> <Enter>",
                             "x <F4> <Move 40,25> <Enter>", "x <F2> <F3> <Move 40,25> <Enter>"}) {
    SCOPED_TRACE(script);
    Harness h(true);
    h.RunProgram(script);
    EXPECT_EQ(h.Screen(1, 1, 80, 24), BlankEditingArea());
    EXPECT_FALSE(h.AsksBeforeQuitting());
  }
}

}  // namespace
}  // namespace tiva
