#include "core/document.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/edit.hpp"
#include "core/status_line.hpp"
#include "support/harness.hpp"

namespace tiva::core {
namespace {

using test::BlankEditingArea;
using test::Harness;

class PagingTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Boot(); }
  void PageTo(int v) {
    while (h.app.st.viewPosition < v)
      PageDown(h.app);
    while (h.app.st.viewPosition > v)
      PageUp(h.app);
  }
  // Where the view is, as the status line shows it.
  std::string Label() {
    DrawMainStatusLine(h.app.con, ViewLabel(h.app));
    return h.Row(25, 1, 13);
  }
  // A change the user makes at a cell of the editing area.
  void Change(int col, int row, std::uint8_t ch) {
    Commit(h.app, {{DocPos(h.app, col, row), {ch, 11}}}, DocPos(h.app, col, row));
  }
  Harness h;
};

TEST_F(PagingTest, StartUpShowsABlankDrawing) {
  EXPECT_EQ(h.Screen(1, 1, 80, 24), BlankEditingArea());
  for (int row = 1; row <= 24; ++row)
    ASSERT_EQ(h.Attr(80, row), 15);
  EXPECT_EQ(Label(), "Sc 1/1   Pg 1");
  EXPECT_FALSE(h.app.doc.Modified());
}

TEST_F(PagingTest, LabelsAndMarkerFollowTheView) {
  const char* labels[] = {"Sc 1/1   Pg 1", "Sc 1/2   Pg 1", "Sc 2/2   Pg 1", "Sc 2/3 Pg 1/2",
                          "Sc 3/3   Pg 2", "Sc 3/4   Pg 2", "Sc 4/4   Pg 2", "Sc 4/5 Pg 2/3",
                          "Sc 5/5   Pg 3", "Sc 5/6   Pg 3", "Sc 6/6   Pg 3", "Sc 6/7 Pg 3/4",
                          "Sc 7/7   Pg 4", "Sc 7/8   Pg 4", "Sc 8/8   Pg 4", "Sc 8/9 Pg 4/5",
                          "Sc 9/9   Pg 5", "Sc 9/10  Pg 5", "Sc 10/10 Pg 5"};
  for (int v = 1; v <= 19; ++v) {
    PageTo(v);
    EXPECT_EQ(Label(), labels[v - 1]);
    EXPECT_EQ(h.At(1, 13).ch == kPageMarker, v % 4 == 0 && v < 19) << "view " << v;
  }
}

TEST_F(PagingTest, TheMarkerLiesOverTheDrawingAndLeavesIt) {
  PageTo(5);
  Change(1, 1, 'A');  // the first row of page 2
  // Up to view 4: the marker stands over that cell, in blinking yellow.
  PageUp(h.app);
  EXPECT_EQ(h.At(1, 13), (Cell{kPageMarker, 0x8E}));
  EXPECT_EQ(h.app.con.Attr() & 0x8F, 11);
  EXPECT_EQ(Label(), "Sc 2/3 Pg 1/2");
  PageDown(h.app);
  EXPECT_EQ(Label(), "Sc 3/3   Pg 2");
  EXPECT_EQ(h.At(1, 1), (Cell{'A', 11}));
  EXPECT_EQ(h.SavedLines()[48][0], 'A');
}

TEST_F(PagingTest, WhatTheUserDrawsOverTheMarkerTakesItsPlace) {
  PageTo(4);
  Change(1, 13, 'x');
  EXPECT_EQ(h.At(1, 13).ch, 'x');
  PageDown(h.app);
  EXPECT_EQ(h.At(1, 1).ch, 'x');
  // A » drawn there is the user's: it is kept, and the marker comes back over it.
  PageTo(4);
  Change(1, 13, kPageMarker);
  PageDown(h.app);
  EXPECT_EQ(h.At(1, 1).ch, kPageMarker);
  EXPECT_EQ(h.SavedLines()[48][0], static_cast<char>(kPageMarker));
}

TEST_F(PagingTest, PagingStopsAtBothEnds) {
  PageUp(h.app);
  EXPECT_EQ(Label(), "Sc 1/1   Pg 1");
  Change(5, 5, 'z');
  for (int i = 0; i < 20; ++i)
    PageDown(h.app);
  EXPECT_EQ(Label(), "Sc 10/10 Pg 5");
  EXPECT_EQ(h.app.st.viewPosition, 19);
  for (int i = 0; i < 20; ++i)
    PageUp(h.app);
  EXPECT_EQ(Label(), "Sc 1/1   Pg 1");
  EXPECT_EQ(h.At(5, 5).ch, 'z');
}

TEST_F(PagingTest, TheDocumentsSizeDecidesHowFarTheViewGoes) {
  h.app.doc.grid = Grid(80, 96);
  h.app.doc.baseline = h.app.doc.grid;
  for (int i = 0; i < 20; ++i)
    PageDown(h.app);
  EXPECT_EQ(h.app.st.viewPosition, 7);
  EXPECT_EQ(Label(), "Sc 4/4   Pg 2");
}

// A large edit (a paste, a load) over the marker takes its place as a single character does, in
// whatever order its cells come.
TEST_F(PagingTest, ALargeEditOverTheMarkerTakesItsPlace) {
  for (const bool reversed : {false, true}) {
    PageTo(1);
    PageTo(4);
    ASSERT_EQ(h.At(1, 13).ch, kPageMarker);
    Edit edit;
    for (int col = 1; col <= 80; ++col)
      edit.push_back(
          {DocPos(h.app, col, 13), {static_cast<std::uint8_t>(reversed ? 'r' : 'o'), 11}});
    if (reversed) std::reverse(edit.begin(), edit.end());
    ASSERT_TRUE(Commit(h.app, edit, DocPos(h.app, 1, 13)));
    EXPECT_EQ(h.Row(13, 1, 3), reversed ? "rrr" : "ooo");
    EXPECT_TRUE(ScreenShowsDrawing(h.app));
    // The same cells again change nothing: no step.
    EXPECT_FALSE(Commit(h.app, edit, DocPos(h.app, 1, 13)));
  }
}

// What the fuzz targets check between events: rows 1-24 are the view of the grid, with the page
// marker where it is shown, blinking yellow on whatever background lies there.
TEST_F(PagingTest, TheScreenShowsTheDrawingUntilACellDiffers) {
  Change(80, 24, 'z');
  EXPECT_TRUE(ScreenShowsDrawing(h.app));
  for (const auto& [col, row] : {std::pair{1, 1}, std::pair{80, 24}, std::pair{40, 13}}) {
    const Cell shown = h.At(col, row);
    h.app.con.PutCell(col, row, {'#', shown.attr});
    EXPECT_FALSE(ScreenShowsDrawing(h.app)) << col << "," << row;
    h.app.con.PutCell(col, row, {shown.ch, 0x1F});
    EXPECT_FALSE(ScreenShowsDrawing(h.app)) << "colour at " << col << "," << row;
    h.app.con.PutCell(col, row, shown);
    EXPECT_TRUE(ScreenShowsDrawing(h.app));
  }
  PageTo(4);
  ASSERT_EQ(h.At(1, 13).ch, kPageMarker);
  EXPECT_TRUE(ScreenShowsDrawing(h.app));
  h.app.con.PutCell(1, 13, {kPageMarker, 0x9E});  // on blue
  EXPECT_TRUE(ScreenShowsDrawing(h.app));
  h.app.con.PutCell(1, 13, {kPageMarker, 0x0E});  // not blinking
  EXPECT_FALSE(ScreenShowsDrawing(h.app));
  h.app.con.PutCell(1, 13, {' ', 0x8E});
  EXPECT_FALSE(ScreenShowsDrawing(h.app));
  // Where no marker is shown, its character is the drawing's like any other.
  h.app.st.markerShown = false;
  h.app.con.PutCell(1, 13, h.app.doc.grid.At(DocPos(h.app, 1, 13)));
  EXPECT_TRUE(ScreenShowsDrawing(h.app));
}

TEST(PositionLabel, NamesTheScreensAndPagesOfBothHalves) {
  EXPECT_EQ(PositionLabel(1), "1/1      1");
  EXPECT_EQ(PositionLabel(4), "2/3    1/2");
  EXPECT_EQ(PositionLabel(18), "9/10     5");
  EXPECT_EQ(PositionLabel(19), "10/10    5");
}

}  // namespace
}  // namespace tiva::core
