#include "core/document.hpp"

#include <gtest/gtest.h>

#include "core/status_line.hpp"
#include "support/harness.hpp"

namespace tiva::core {
namespace {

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
    DrawMainStatusLine(h.app.con, h.app.st.positionLabel);
    return h.Row(25, 1, 13);
  }
  Harness h;
};

TEST_F(PagingTest, StartUpFillsEveryBlockWithBlankCells) {
  for (int n = 1; n <= kBlankBlock; ++n) {
    for (int i = 0; i < kHalfScreenBytes; i += 2) {
      ASSERT_EQ(h.app.doc.Block(n)[i], ' ');
      ASSERT_EQ(h.app.doc.Block(n)[i + 1], 15);
    }
  }
  EXPECT_EQ(Label(), "Sc 1/1   Pg 1");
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

TEST_F(PagingTest, MarkerIsRemovedAndItsCellStored) {
  PageTo(5);
  h.app.con.PutCell(1, 1, Cell{'A', 11});  // first Cell of block 5
  // Up to view 4: the marker is drawn over the first Cell of block 5 as displayed.
  PageUp(h.app);
  EXPECT_EQ(h.At(1, 13), (Cell{kPageMarker, 0x8E}));
  EXPECT_EQ(h.app.con.Attr() & 0x8F, 11);
  EXPECT_EQ(Label(), "Sc 2/3 Pg 1/2");
  // The next move removes it, stores the Cell it covered and shows blocks 5 and 6 from the
  // Document.
  PageDown(h.app);
  EXPECT_EQ(Label(), "Sc 3/3   Pg 2");
  EXPECT_EQ(h.At(1, 1), (Cell{'A', 11}));
}

TEST_F(PagingTest, MarkerOverwrittenOrRedrawnByTheUser) {
  PageTo(4);
  h.app.con.PutCell(1, 13, Cell{'x', 11});  // the user overwrote the marker
  PageDown(h.app);
  EXPECT_EQ(h.At(1, 1).ch, 'x');
  PageTo(4);
  h.app.con.PutCell(1, 13, Cell{kPageMarker, 11});  // the user drew a » over it
  PageDown(h.app);
  EXPECT_EQ(h.At(1, 1).ch, 'x');
}

TEST_F(PagingTest, StoreViewKeepsTheMarkerUntilTheNextPageMove) {
  PageTo(4);
  StoreView(h.app);
  EXPECT_EQ(h.app.doc.Block(5)[0], kPageMarker);
  EXPECT_EQ(BlockChar(h.app, 5, 0), ' ');
  EXPECT_EQ(h.app.con.SaveArea(), h.app.con.Video());
}

TEST_F(PagingTest, PagingStopsAtBothEnds) {
  PageUp(h.app);
  EXPECT_EQ(Label(), "Sc 1/1   Pg 1");
  h.app.con.PutCell(5, 5, Cell{'z', 11});
  for (int i = 0; i < 20; ++i)
    PageDown(h.app);
  EXPECT_EQ(Label(), "Sc 10/10 Pg 5");
  // The spare blank block past the last view is never shown: only the Document holds it.
  for (int i = 0; i < kHalfScreenBytes; i += 2)
    ASSERT_EQ(h.app.doc.Block(21)[i], ' ');
  for (int i = 0; i < 20; ++i)
    PageUp(h.app);
  EXPECT_EQ(Label(), "Sc 1/1   Pg 1");
  EXPECT_EQ(h.At(5, 5).ch, 'z');
}

TEST_F(PagingTest, SnapshotCopiesTheWholeScreen) {
  h.app.con.PutCell(80, 25, Cell{'q', 12});
  SnapshotScreen(h.app);
  EXPECT_EQ(h.app.snapshot, h.app.con.Video());
}

}  // namespace
}  // namespace tiva::core
