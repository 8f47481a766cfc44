#include "core/help.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.hpp"
#include "core/document.hpp"
#include "core/input.hpp"
#include "screens/images.hpp"
#include "support/harness.hpp"

namespace tiva::screens {
namespace {

using test::CellOf;
using test::Harness;

struct Page {
  int topic;
  int top, bottom;
  const char* title;
};

constexpr Page kPages[] = {
    {1, 1, 25, "TIVA MAIN MENU HELP"},
    {2, 2, 22, "TIVA ALTERNATE MENU HELP"},
    {3, 1, 24, "SHAPES MENU HELP"},
    {4, 1, 25, "LINES MENU HELP"},
    {5, 1, 22, "CHARACTER MENU HELP"},
    {6, 1, 25, "TEXT MENU HELP"},
    {7, 3, 22, "ERASE HELP"},
    {8, 3, 20, "COPY HELP"},
    {9, 3, 22, "MOVE HELP"},
    {10, 1, 25, "LOAD FILE HELP"},
    {11, 1, 25, "SAVE FILE HELP"},
    {12, 1, 25, "PRINT HELP"},
    {13, 1, 24, "TEXT CENTER MENU HELP"},
    {14, 1, 25, "OTHER SHAPES HELP"},
    {15, 2, 23, "INSTALL HELP"},
};

// Every cell different, so that any cell the page or the restore gets wrong shows.
void Scribble(Harness& h) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell cell{static_cast<std::uint8_t>('!' + (col * 7 + row) % 90),
                      static_cast<std::uint8_t>(1 + (col + row) % 0x7E)};
      if (row <= 24) {
        h.app.doc.grid.Put({col, row}, cell);
      } else {
        h.app.con.PutCell(col, row, cell);
      }
    }
  }
  core::ShowView(h.app);
}

// Runs ShowHelp and stops it while the page is up: the script ends before Esc.
ScreenBytes PageOver(Harness& h, int topic) {
  EXPECT_FALSE(h.Call("", [&] { core::ShowHelp(h.app, topic); }));
  return h.app.con.Video();
}

TEST(Help, EveryPageCoversExactlyItsRectangle) {
  for (const Page& page : kPages) {
    SCOPED_TRACE("topic " + std::to_string(page.topic));
    Harness h;
    h.Boot();
    Scribble(h);
    const ScreenBytes before = h.app.con.Video();
    const ScreenBytes shown = PageOver(h, page.topic);
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenCols; ++col) {
        const bool inside = col <= 77 && row >= page.top && row <= page.bottom;
        if (!inside) {
          ASSERT_EQ(CellOf(shown, col, row), CellOf(before, col, row)) << col << "," << row;
        } else {
          ASSERT_NE(CellOf(shown, col, row), CellOf(before, col, row)) << col << "," << row;
        }
      }
    }
  }
}

TEST(Help, FrameTitleAndExitNote) {
  for (const Page& page : kPages) {
    SCOPED_TRACE("topic " + std::to_string(page.topic));
    Harness h;
    h.Boot();
    const ScreenBytes shown = PageOver(h, page.topic);
    const std::string top = RowText(shown, page.top, 1, 77);
    const std::string bottom = RowText(shown, page.bottom, 1, 77);
    const std::string title = std::string(" ") + page.title + " ";
    EXPECT_NE(top.find(title), std::string::npos) << top;
    EXPECT_EQ(top.rfind("┌", 0), 0u) << top;
    EXPECT_TRUE(top.ends_with("┐")) << top;
    EXPECT_TRUE(bottom.ends_with(" ESC to exit HELP ─┘")) << bottom;
    EXPECT_EQ(bottom.rfind("└──", 0), 0u) << bottom;
    for (int col = 59; col <= 74; ++col)
      EXPECT_EQ(CellOf(shown, col, page.bottom).attr, 0x3F);
    for (int col : {1, 40, 58, 75, 77}) {
      EXPECT_EQ(CellOf(shown, col, page.top).attr, 0x4F) << col;
      EXPECT_EQ(CellOf(shown, col, page.bottom).attr, 0x4F) << col;
    }
    for (int row = page.top + 1; row < page.bottom; ++row) {
      EXPECT_EQ(CellOf(shown, 1, row), (Cell{179, 0x4F})) << row;
      EXPECT_EQ(CellOf(shown, 77, row), (Cell{179, 0x4F})) << row;
      EXPECT_EQ(CellOf(shown, 2, row), (Cell{' ', 0x0F})) << row;
      EXPECT_EQ(CellOf(shown, 76, row), (Cell{' ', 0x0F})) << row;
    }
  }
}

TEST(Help, OtherKeysAndClicksDoNothingAndEscRestores) {
  Harness h(/*mouse=*/true);
  h.Boot();
  Scribble(h);
  const ScreenBytes before = h.app.con.Video();
  ASSERT_TRUE(h.Call("<Enter> <F1> <Click 40,10> <RClick 40,10> <A-e> x <Esc>",
                     [&] { core::ShowHelp(h.app, core::kHelpMain); }));
  EXPECT_EQ(h.app.con.Video(), before);
  EXPECT_TRUE(h.term.ScriptEmpty());
  EXPECT_EQ(h.term.BellCount(), 0);
  // Nothing changes the drawing under a help page: undo, redo and a paste ring.
  h.term.PushPaste("pasted");
  ASSERT_TRUE(h.Call("<C-Z> <C-Y> <Esc>", [&] { core::ShowHelp(h.app, core::kHelpMain); }));
  EXPECT_EQ(h.app.con.Video(), before);
  EXPECT_EQ(h.term.BellCount(), 3);
}

TEST(Help, PageStaysUpUntilEsc) {
  Harness h;
  h.Boot();
  EXPECT_FALSE(h.Call("<Enter> <F1> <PgDn> q", [&] { core::ShowHelp(h.app, core::kHelpLines); }));
  EXPECT_EQ(h.Row(1, 1, 3), "┌──");
}

TEST(Help, PointerHiddenWhileThePageIsUpAndShownAfter) {
  Harness h(/*mouse=*/true);
  h.Boot();
  h.app.st.mouseActive = true;
  core::ShowPointer(h.app);
  ASSERT_TRUE(h.PointerShown());
  EXPECT_FALSE(h.Call("", [&] { core::ShowHelp(h.app, core::kHelpShapes); }));
  EXPECT_FALSE(h.PointerShown());

  Harness again(/*mouse=*/true);
  again.Boot();
  again.app.st.mouseActive = true;
  core::ShowPointer(again.app);
  ASSERT_TRUE(again.Call("<Esc>", [&] { core::ShowHelp(again.app, core::kHelpShapes); }));
  EXPECT_TRUE(again.PointerShown());
}

// F1 shows a page wherever something is pending too, over the marker, preview, list or dialog,
// and Esc comes back to exactly that.
TEST(Help, F1ShowsAPageInEveryStateAndEscReturnsThere) {
  struct Case {
    const char* keys;  // from the main menu, with a ─ drawn at the top left
    const char* title;
  };
  for (auto [keys, title] : {
           Case{"<F2> <F3>", "OTHER SHAPES HELP"},
           Case{"<F2> <F3> <F2>", "OTHER SHAPES HELP"},
           Case{"<F3> <Enter> <Right>", "LINES MENU HELP"},
           Case{"<F2> <Enter> <Right> <Down>", "SHAPES MENU HELP"},
           Case{"<F4> <F2>", "CHARACTER MENU HELP"},
           Case{"<F6> <Enter> <Right>", "ERASE HELP"},
           Case{"<F10> <F5> <Enter> <Right>", "COPY HELP"},
           Case{"<F10> <F6> <Enter> <Enter> <Right>", "MOVE HELP"},
           Case{"<F5> <F4> <F3>", "TEXT CENTER MENU HELP"},
           Case{"<F5> <F4> <F3> <Enter> <Right>", "TEXT CENTER MENU HELP"},
           Case{"<F10> <F2> <F2>", "LOAD FILE HELP"},
           Case{"<F10> <F3> <F2>", "SAVE FILE HELP"},
           Case{"<F10> <F3> <F3> <Esc> p <Enter> <Enter> <Right>", "SAVE FILE HELP"},
           Case{"<F10> <F8>", "INSTALL HELP"},
       }) {
    SCOPED_TRACE(keys);
    const std::string script = std::string("x <F4> <Enter> <Esc> ") + keys;
    Harness before;
    EXPECT_FALSE(before.RunProgram(script));
    Harness shown;
    EXPECT_FALSE(shown.RunProgram(script + " <F1>"));
    EXPECT_NE(shown.Screen().find(std::string(" ") + title + " "), std::string::npos)
        << shown.Screen();
    Harness after;
    EXPECT_FALSE(after.RunProgram(script + " <F1> <Esc>"));
    EXPECT_EQ(after.Screen(), before.Screen());
    EXPECT_EQ(after.Cursor(), before.Cursor());
  }
}

// F1 while text is typed keeps the entry, as Enter would, and then shows the page.
TEST(Help, F1EndsATextEntryAndShowsTheTextPage) {
  Harness h;
  EXPECT_FALSE(h.RunProgram("x <F5> ab <F1>"));
  EXPECT_NE(h.Screen().find(" TEXT MENU HELP "), std::string::npos);
  EXPECT_FALSE(h.RunProgram("x <F5> ab <F1> <Esc>"));
  EXPECT_EQ(h.Row(1, 1, 3), "ab ");
  EXPECT_NE(h.Row(25).find("Text Bound"), std::string::npos) << h.Row(25);
  EXPECT_TRUE(h.AsksBeforeQuitting());
}

TEST(Help, TopicOutsideTheRangeShowsNothingButWaitsForEsc) {
  for (int topic : {0, 16, -1}) {
    Harness h;
    h.Boot();
    Scribble(h);
    const ScreenBytes before = h.app.con.Video();
    EXPECT_FALSE(h.Call("<Enter>", [&] { core::ShowHelp(h.app, topic); })) << topic;
    EXPECT_EQ(h.app.con.Video(), before) << topic;
    EXPECT_TRUE(h.Call("<Esc>", [&] { core::ShowHelp(h.app, topic); })) << topic;
    EXPECT_EQ(h.app.con.Video(), before) << topic;
  }
}

}  // namespace
}  // namespace tiva::screens
