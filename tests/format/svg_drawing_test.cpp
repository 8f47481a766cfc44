#include "format/svg_drawing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "console/cp437.hpp"

namespace tiva::format {
namespace {

using literals::operator""_cp;

std::vector<std::string> Lines(std::initializer_list<const char*> utf8) {
  std::vector<std::string> lines;
  for (const char* line : utf8)
    lines.push_back(cp437::FromUtf8(line));
  return lines;
}

// The elements of one class, as "x1,y1-x2,y2" for lines and the attributes for the others.
std::vector<std::string> Elements(const std::string& svg, const std::string& cls) {
  std::vector<std::string> found;
  const std::regex line("<line class=\"" + cls +
                        "\" x1=\"(\\d+)\" y1=\"(\\d+)\" x2=\"(\\d+)\" y2=\"(\\d+)\"/>");
  for (std::sregex_iterator it(svg.begin(), svg.end(), line), end; it != end; ++it) {
    found.push_back((*it)[1].str() + "," + (*it)[2].str() + "-" + (*it)[3].str() + "," +
                    (*it)[4].str());
  }
  return found;
}

std::string ViewBox(const std::string& svg) {
  std::smatch m;
  std::regex_search(svg, m, std::regex("viewBox=\"([^\"]*)\""));
  return m[1];
}

TEST(SvgDrawingTest, ABoxIsFourRunsMeetingAtTheCornerCentres) {
  // Cells are 8 x 16; centres at 4 + 8c, 8 + 16r.
  const auto svg = DrawingToSvg(Lines({"", "  ┌──┐", "  │  │", "  └──┘"}));
  EXPECT_EQ(Elements(svg, "single"),
            (std::vector<std::string>{"20,24-44,24", "20,56-44,56", "20,24-20,56", "44,24-44,56"}));
  EXPECT_EQ(ViewBox(svg), "16 16 32 48");
  EXPECT_NE(svg.find("fill=\"white\""), std::string::npos);
}

TEST(SvgDrawingTest, StylesRunsAndJunctions) {
  const auto svg = DrawingToSvg(Lines({"╔═╦═╗ ┌∙∙┐", "║ ║ ║ ∙  ∙", "╚═╩═╝ └──┘ ─┼─"}));
  EXPECT_EQ(Elements(svg, "double").size(), 5u);  // top, bottom, three verticals
  EXPECT_EQ(Elements(svg, "gap").size(), 5u);
  // The dotted box: the corners are single, the dots between them one dashed run per side.
  EXPECT_EQ(Elements(svg, "dotted"),
            (std::vector<std::string>{"56,8-72,8", "52,16-52,32", "76,16-76,32"}));
  // Six corner stubs, the bottom run, and the cross: one run each way.
  const auto single = Elements(svg, "single");
  EXPECT_EQ(single.size(), 6u + 1u + 2u);
  EXPECT_NE(std::find(single.begin(), single.end(), "88,40-112,40"), single.end());
  EXPECT_NE(std::find(single.begin(), single.end(), "100,32-100,48"), single.end());
}

TEST(SvgDrawingTest, ArrowheadsShadingAndText) {
  const auto svg = DrawingToSvg(Lines({"─► ▲ ░▒▓█▓", "a<&>"}));
  EXPECT_EQ(Elements(svg, "single"), (std::vector<std::string>{"0,8-8,8"}));
  EXPECT_NE(svg.find("<polygon class=\"arrow\" points=\"8,4 16,8 8,12\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<polygon class=\"arrow\" points=\"24,16 28,0 32,16\"/>"), std::string::npos);
  for (const char* rect : {"x=\"40\" y=\"0\" width=\"8\" height=\"16\" fill-opacity=\"0.25\"",
                           "x=\"56\" y=\"0\" width=\"8\" height=\"16\" fill-opacity=\"0.75\"",
                           "x=\"64\" y=\"0\" width=\"8\" height=\"16\" fill-opacity=\"1\"",
                           "x=\"72\" y=\"0\" width=\"8\" height=\"16\" fill-opacity=\"0.75\""}) {
    EXPECT_NE(svg.find(rect), std::string::npos) << rect;
  }
  EXPECT_NE(svg.find("<text x=\"12\" y=\"28\">&lt;</text>"), std::string::npos);
  EXPECT_NE(svg.find("<text x=\"20\" y=\"28\">&amp;</text>"), std::string::npos);
  EXPECT_NE(svg.find("font-family=\"monospace\""), std::string::npos);
}

}  // namespace
}  // namespace tiva::format
