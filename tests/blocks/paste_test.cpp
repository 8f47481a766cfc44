#include "blocks/paste.hpp"

#include <gtest/gtest.h>

#include "app/main_loop.hpp"
#include "app/more_menu.hpp"
#include "core/document.hpp"
#include "support/file_fixtures.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;
using test::KeysTo;

const std::string kBox = "\u250c\u2500\u2510\n\u2502\u25ba\u2502\n\u2514\u2500\u2518\n";

// Keys, then a paste, then more keys, all run from the main menu.
bool MainMenu(Harness& h, std::string_view before, const std::string& paste,
              std::string_view after) {
  h.term.Push(before);
  h.term.PushPaste(paste);
  return h.Call(after, [&] { app::MainLoop(h.app); });
}

TEST(Paste, InTheMainMenuPlacesTheTextAtTheCursorAsOneStep) {
  Harness h;
  h.Boot();
  h.PlaceCursor(10, 5);
  EXPECT_FALSE(MainMenu(h, "", kBox, ""));
  EXPECT_EQ(h.Row(5, 10, 12), "\u250c\u2500\u2510");
  EXPECT_EQ(h.Row(6, 10, 12), "\u2502\u25ba\u2502");
  EXPECT_EQ(h.Row(7, 10, 12), "\u2514\u2500\u2518");
  EXPECT_EQ(h.Attr(11, 6), 11);
  EXPECT_EQ(h.SavedLines()[4].substr(9, 3), "\xDA\xC4\xBF");
  EXPECT_EQ(h.Row(25, 1, 2), "Sc");
  Harness asks;
  asks.Boot();
  EXPECT_FALSE(MainMenu(asks, "", kBox, ""));
  EXPECT_TRUE(asks.AsksBeforeQuitting());

  EXPECT_FALSE(h.Call("<C-Z>", [&] { app::MainLoop(h.app); }));
  EXPECT_EQ(h.Row(5, 10, 12), "   ");
  EXPECT_EQ(h.Row(6, 10, 12), "   ");
  EXPECT_EQ(h.Row(7, 10, 12), "   ");
}

TEST(Paste, GoesOnBelowTheScreenAndSaysWhatItLeftOut) {
  Harness h;
  h.Boot();
  // The long line would pass column 80 and is left out whole; the rows below the screen are
  // the Document's next ones; a character code page 437 lacks becomes '?'.
  h.PlaceCursor(75, 22);
  EXPECT_FALSE(MainMenu(h, "", "short\nmuch too long\n\u256d\u2500\nfour\nfive", ""));
  EXPECT_EQ(h.Row(22, 75, 80), "short ");
  EXPECT_EQ(h.Row(23, 70, 80), std::string(11, ' '));
  EXPECT_EQ(h.Row(24, 75, 80), "?\u2500    ");
  EXPECT_EQ(h.Row(25, 1, 70),
            " Pasted: 1 character became '?', 1 line wider than the screen left out");
  const auto saved = h.SavedLines();
  EXPECT_EQ(saved[24].substr(74), "four  ");
  EXPECT_EQ(saved[25].substr(74), "five  ");
  // A key takes the message away.
  Harness next;
  next.Boot();
  next.PlaceCursor(75, 22);
  EXPECT_FALSE(MainMenu(next, "", "much too long", "<Space>"));
  EXPECT_EQ(next.Row(25, 1, 2), "Sc");
}

TEST(Paste, ALineFitsUpToTheLastColumnAndOneCharacterMoreIsLeftOut) {
  const std::string full(80, 'a');
  Harness h;
  h.Boot();
  h.PlaceCursor(1, 3);
  EXPECT_FALSE(MainMenu(h, "", full + "\n" + full + "b\nend", ""));
  EXPECT_EQ(h.Row(3), full);
  EXPECT_EQ(h.Row(4), std::string(80, ' '));
  EXPECT_EQ(h.Row(5, 1, 4), "end ");
  EXPECT_EQ(h.Row(25, 1, 47), " Pasted: 1 line wider than the screen left out.");
}

TEST(Paste, FillsTheDocumentUpToItsLastRow) {
  std::string text;
  for (int i = 1; i <= 250; ++i)
    text += "line " + std::to_string(i) + "\n";
  Harness h;
  h.Boot();
  h.PlaceCursor(1, 1);
  EXPECT_FALSE(MainMenu(h, "", text, ""));
  EXPECT_EQ(h.Row(25, 1, 34), " Pasted: 10 rows past 240 left out");
  const auto saved = h.SavedLines();
  ASSERT_EQ(saved.size(), 240u);
  EXPECT_EQ(saved[149].substr(0, 9), "line 150 ");
  EXPECT_EQ(saved[239].substr(0, 9), "line 240 ");
  // One step takes all of it back.
  EXPECT_FALSE(h.Call("<Space> <C-Z>", [&] { app::MainLoop(h.app); }));
  EXPECT_TRUE(h.SavedLines().empty());
}

TEST(Paste, ColouredTerminalOutputLeavesItsTextAndSaysSo) {
  Harness h;
  h.Boot();
  h.PlaceCursor(1, 3);
  EXPECT_FALSE(MainMenu(h, "", "\x1B[31mred\x1B[0m \u7CFB\u2192\n\x1B]0;title\x07ok\n", ""));
  EXPECT_EQ(h.Row(3, 1, 8), "red ??\u25BA ");
  EXPECT_EQ(h.Row(4, 1, 3), "ok ");
  EXPECT_EQ(h.Row(25, 1, 66), " Pasted: 1 character became '?', 3 controls dropped. Press any key");
  EXPECT_EQ(h.Attr(1, 25), 15 + 16 * 4);
  // Text taken as it came says nothing.
  Harness quiet;
  quiet.Boot();
  EXPECT_FALSE(MainMenu(quiet, "", kBox, ""));
  EXPECT_EQ(quiet.Row(25, 1, 2), "Sc");
}

TEST(Paste, InADrawingModeIsPlacedAndTheModeGoesOn) {
  for (const char* mode : {"<F2>", "<F3>", "<F4>", "<F5>", "<F6>"}) {
    SCOPED_TRACE(mode);
    Harness h;
    h.Boot();
    EXPECT_FALSE(MainMenu(h, std::string(mode) + KeysTo(3, 3), "ab", "<Right> <Right>"));
    EXPECT_EQ(h.Row(3, 3, 4), "ab");
    EXPECT_EQ(h.Cursor(), std::pair(5, 3));
  }
  // Text mode goes on typing where the cursor is.
  Harness h;
  h.Boot();
  EXPECT_FALSE(MainMenu(h, "<F5>" + KeysTo(3, 3), "pasted", "<Down> typed <Enter>"));
  EXPECT_EQ(h.Row(3, 3, 8), "pasted");
  EXPECT_EQ(h.Row(4, 3, 7), "typed");
}

TEST(Paste, IntoADialogFieldTypesWhatTheFieldTakes) {
  test::TempDir dir;
  Harness h;
  h.Boot();
  h.app.config.SetDataPath(dir.Slash());
  h.Draw(1, 1, "x");
  h.term.Push("<F3> <F2> <Esc>");
  h.term.PushPaste("my-fl\u00f6w.chart\n");  // the name field takes letters, digits and '-'
  EXPECT_TRUE(h.Call("<Enter> <Esc>", [&] { app::MoreMenu(h.app); }));
  EXPECT_TRUE(dir.Exists("MY-FLWCH.pic"));
}

}  // namespace
}  // namespace tiva
