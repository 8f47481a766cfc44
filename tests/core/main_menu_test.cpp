#include <gtest/gtest.h>

#include "core/status_line.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::Harness;

TEST(MainMenu, MainStatusLineLayout) {
  Harness h;
  h.Boot();
  EXPECT_EQ(h.Row(25, 1, 79),
            "Sc 1/1   Pg 1 F2=Shapes  F3=Lines  F4=Characters  F5=Text  F6=Erase    F10=More");
  struct Span {
    int first, last;
    std::uint8_t attr;
  };
  for (auto [first, last, attr] : {Span{1, 2, 12}, Span{4, 9, 14}, Span{10, 11, 11},
                                   Span{12, 13, 14}, Span{15, 17, 12}, Span{18, 23, 11},
                                   Span{26, 28, 12}, Span{29, 33, 11}, Span{36, 38, 12},
                                   Span{39, 48, 11}, Span{51, 53, 12}, Span{54, 57, 11},
                                   Span{60, 62, 12}, Span{63, 67, 11}, Span{72, 75, 12},
                                   Span{76, 79, 11}}) {
    for (int col = first; col <= last; ++col) EXPECT_EQ(h.Attr(col, 25), attr) << "column " << col;
  }
}

TEST(MainMenu, EscWithNothingDrawnEndsAtOnce) {
  Harness h;
  EXPECT_TRUE(h.RunProgram("x <Esc>"));
  EXPECT_EQ(h.exitCode, 0);
  EXPECT_TRUE(h.app.con.CursorShown());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(h.Row(row), std::string(80, ' '));
  EXPECT_EQ(h.Attr(40, 12), 15);
}

TEST(MainMenu, ThreePageDownsShowTheMarkerAndLabel) {
  Harness h;
  EXPECT_FALSE(h.RunProgram("x <PgDn> <PgDn> <PgDn>"));
  EXPECT_EQ(h.Row(25, 4, 13), "2/3 Pg 1/2");
  EXPECT_EQ(h.At(1, 13).ch, 175);
  EXPECT_EQ(h.Attr(1, 13), 142);
}

}  // namespace
}  // namespace tiva
