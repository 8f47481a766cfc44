#include "core/document.hpp"

#include <gtest/gtest.h>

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
  Harness h;
};

TEST_F(PagingTest, StartUpFillsEveryBlockWithBlankCells) {
  for (int n = 1; n <= kBlankBlock; ++n) {
    for (int i = 0; i < kHalfScreenBytes; i += 2) {
      ASSERT_EQ(h.app.doc.Block(n)[i], ' ');
      ASSERT_EQ(h.app.doc.Block(n)[i + 1], 15);
    }
  }
  EXPECT_EQ(h.app.st.positionLabel, "1/1      1");
}

TEST_F(PagingTest, LabelsAndMarkerFollowTheView) {
  const char* labels[] = {"1/1      1", "1/2      1", "2/2      1", "2/3    1/2", "3/3      2",
                          "3/4      2", "4/4      2", "4/5    2/3", "5/5      3", "5/6      3",
                          "6/6      3", "6/7    3/4", "7/7      4", "7/8      4", "8/8      4",
                          "8/9    4/5", "9/9      5", "9/10     5", "10/10    5"};
  for (int v = 1; v <= 19; ++v) {
    PageTo(v);
    EXPECT_EQ(h.app.st.positionLabel, labels[v - 1]);
    EXPECT_EQ(h.At(1, 13).ch == kPageMarker, v % 4 == 0 && v < 19) << "view " << v;
  }
}

TEST_F(PagingTest, MarkerIsRemovedAndItsCellStored) {
  PageTo(5);
  h.app.con.PutCell(1, 1, Cell{'A', 11});  // first Cell of block 5
  // Up to view 4: the marker is drawn over the first Cell of block 5 as displayed.
  PageUp(h.app);
  EXPECT_EQ(h.app.st.positionLabel, "2/3    1/2");
  EXPECT_EQ(h.At(1, 13), (Cell{kPageMarker, 0x8E}));
  EXPECT_EQ(h.app.st.markerSavedCell, (Cell{'A', 11}));
  EXPECT_EQ(h.app.con.Attr() & 0x8F, 11);
  // The next move removes it, stores the Cell it covered and shows blocks 5 and 6.
  PageDown(h.app);
  EXPECT_EQ(h.app.st.positionLabel, "3/3      2");
  EXPECT_EQ(h.At(1, 1), (Cell{'A', 11}));
  EXPECT_EQ(h.app.doc.Block(5)[0], 'A');
  EXPECT_EQ(h.app.doc.Block(5)[1], 11);
}

TEST_F(PagingTest, MarkerOverwrittenOrRedrawnByTheUser) {
  PageTo(4);
  h.app.con.PutCell(1, 13, Cell{'x', 11});  // the user overwrote the marker
  PageDown(h.app);
  EXPECT_EQ(h.app.doc.Block(5)[0], 'x');
  PageTo(4);
  h.app.con.PutCell(1, 13, Cell{kPageMarker, 11});  // the user drew a » over it
  PageDown(h.app);
  EXPECT_EQ(h.app.doc.Block(5)[0], 'x');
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
  EXPECT_EQ(h.app.st.viewPosition, 1);
  h.app.con.PutCell(5, 5, Cell{'z', 11});
  for (int i = 0; i < 20; ++i)
    PageDown(h.app);
  EXPECT_EQ(h.app.st.viewPosition, 19);
  EXPECT_EQ(h.app.st.positionLabel, "10/10    5");
  EXPECT_EQ(h.app.doc.Block(1)[CellOffset(5, 5)], 'z');
  for (int i = 0; i < kHalfScreenBytes; i += 2)
    ASSERT_EQ(h.app.doc.Block(21)[i], ' ');
}

TEST_F(PagingTest, SnapshotCopiesTheWholeScreen) {
  h.app.con.PutCell(80, 25, Cell{'q', 12});
  SnapshotScreen(h.app);
  EXPECT_EQ(h.app.snapshot, h.app.con.Video());
}

}  // namespace
}  // namespace tiva::core
