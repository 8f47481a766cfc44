// The drag, a gesture of the input layer: the left button pressed on a first point, moved while
// held and let go on a second point chooses both, wherever two points are chosen.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/main_loop.hpp"
#include "core/input.hpp"
#include "support/file_fixtures.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;

TEST(Drag, AHeldButtonCountsOnce) {
  Harness h(true);
  h.Boot();
  core::Input in;
  ASSERT_TRUE(h.Call("<Press 10,5>", [&] { in = core::ReadModeInput(h.app, {}); }));
  EXPECT_TRUE(in.Select());
  // Still held: the next wait waits.
  EXPECT_FALSE(h.Call("<Move 12,5>", [&] { in = core::ReadModeInput(h.app, {}); }));
}

TEST(Drag, TheReleaseOnAnotherCellChoosesTheSecondPoint) {
  struct Case {
    const char* script;
    bool chosen;
    int col, row;
  };
  for (const Case& c : {Case{"<Press 10,5> <Move 20,7> <Release 20,7>", true, 20, 7},
                        // Let go off the screen's editing area: the release counts where the
                        // pointer is kept.
                        Case{"<Press 10,5> <Move 20,25> <Release 20,25>", true, 20, 24},
                        // Back on the cell it went down on: a click, which chooses nothing.
                        Case{"<Press 10,5> <Move 20,7> <Move 10,5> <Release 10,5>", false, 0, 0},
                        Case{"<Click 10,5>", false, 0, 0}}) {
    SCOPED_TRACE(c.script);
    Harness h(true);
    h.Boot();
    h.term.Push(c.script);
    core::Input first;
    core::Input second;
    ASSERT_TRUE(h.Call("", [&] { first = core::ReadModeInput(h.app, {}); }));
    EXPECT_TRUE(first.Select());
    EXPECT_EQ(std::pair(first.col, first.row), std::pair(10, 5));
    EXPECT_EQ(h.Call("", [&] { second = core::ReadSecondPoint(h.app); }), c.chosen);
    if (c.chosen) {
      EXPECT_TRUE(second.Select());
      EXPECT_EQ(std::pair(second.col, second.row), std::pair(c.col, c.row));
    }
  }
}

// Only the wait for a second point takes the end of a drag; any other wait forgets the press.
TEST(Drag, OtherWaitsTakeNoRelease) {
  const std::function<core::Input(App&)> waits[] = {
      [](App& app) { return core::ReadModeInput(app, {}); },
      [](App& app) { return core::ReadPendingInput(app); },
      [](App& app) { return core::ReadMenuInput(app, {}, true); },
  };
  for (const auto& wait : waits) {
    Harness h(true);
    h.Boot();
    core::Input in;
    ASSERT_TRUE(h.Call("<Press 10,5>", [&] { in = core::ReadModeInput(h.app, {}); }));
    EXPECT_FALSE(h.Call("<Move 20,7> <Release 20,7>", [&] { in = wait(h.app); }));
    EXPECT_FALSE(h.Call("", [&] { in = core::ReadSecondPoint(h.app); }));
  }
}

// Every operation that marks a block takes its two corners from one drag.
TEST(Drag, MarksABlockEverywhere) {
  const std::string drag = "<Press 10,5> <Move 11,6> <Move 12,6> <Release 12,6>";
  struct Case {
    const char* what;
    std::string keys;
    std::function<void(Harness&, const test::TempDir&)> check;
  };
  const Case cases[] = {
      {"Erase", "<F6>" + drag,
       [](Harness& h, const test::TempDir&) {
         EXPECT_EQ(h.Row(5, 10, 15), "   def");
         EXPECT_EQ(h.Row(6, 10, 15), "   jkl");
       }},
      {"Copy", "<F10> <F5>" + drag + "<Click 30,10> <Esc>",
       [](Harness& h, const test::TempDir&) {
         EXPECT_EQ(h.Row(10, 30, 32), "abc");
         EXPECT_EQ(h.Row(11, 30, 32), "ghi");
         EXPECT_EQ(h.Row(5, 10, 15), "abcdef");
       }},
      {"Move", "<F10> <F6>" + drag + "<Click 30,10>",
       [](Harness& h, const test::TempDir&) {
         EXPECT_EQ(h.Row(10, 30, 32), "abc");
         EXPECT_EQ(h.Row(6, 10, 15), "   jkl");
       }},
      {"Save Partial Screen", "<F10> <F3> <F3> <Esc> part <Enter>" + drag,
       [](Harness&, const test::TempDir& dir) {
         EXPECT_EQ(dir.Read("PART.cut"), "abc\r\nghi\r\n");
       }},
      {"Copy to Clipboard", "<F10> <F3> <F4> <F4>" + drag,
       [](Harness& h, const test::TempDir&) {
         EXPECT_EQ(h.term.clipboard, (std::vector<std::string>{"abc\nghi\n"}));
       }},
      {"Center Text", "<F5> <F4> <F3> <Press 10,5> <Move 20,5> <Release 20,5>",
       [](Harness& h, const test::TempDir&) { EXPECT_EQ(h.Row(5, 10, 20), "  abcdef   "); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    Harness h(true);
    h.app.config.SetDataPath(dir.Slash());
    h.Boot();
    h.Draw(10, 5, "abcdef");
    h.Draw(10, 6, "ghijkl");
    h.Call(c.keys, [&] { app::MainLoop(h.app); });
    c.check(h, dir);
  }
}

}  // namespace
}  // namespace tiva
