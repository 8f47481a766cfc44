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
  // Two strokes a side: the outer ones whole, the inner ones broken where the middle meets them.
  EXPECT_EQ(Elements(svg, "double").size(), 3u + 3u + 2u + 2u + 2u);
  // The dotted box: the corners are single, the dots between them one dashed run per side.
  EXPECT_EQ(Elements(svg, "dotted"),
            (std::vector<std::string>{"56,8-72,8", "52,16-52,32", "76,16-76,32"}));
  // Six corner stubs, the bottom run, and the cross: one run each way.
  const auto single = Elements(svg, "single");
  EXPECT_EQ(single.size(), 6u + 1u + 2u);
  EXPECT_NE(std::find(single.begin(), single.end(), "88,40-112,40"), single.end());
  EXPECT_NE(std::find(single.begin(), single.end(), "100,32-100,48"), single.end());
}

TEST(SvgDrawingTest, DoubleLinesAreTwoStrokesThatMeetAsTheirCharactersDo) {
  // Centres at 4 + 8c, 8 + 16r; the strokes of a double line lie 2 either side.
  EXPECT_EQ(Elements(DrawingToSvg(Lines({"╔╗", "╚╝"})), "double"),
            (std::vector<std::string>{"2,6-14,6", "6,10-10,10", "6,22-10,22", "2,26-14,26",
                                      "2,6-2,26", "6,10-6,22", "10,10-10,22", "14,6-14,26"}));
  // Crossing a single line, both go through; a single line ending on a double one stops at its
  // near stroke, a double one ending on a single line at its centre.
  const auto svg = DrawingToSvg(Lines({" │ ║", "═╪═╟─", " │ ║ ", "═╡"}));
  EXPECT_EQ(Elements(svg, "single"), (std::vector<std::string>{"30,24-40,24", "12,0-12,64"}));
  EXPECT_EQ(Elements(svg, "double"),
            (std::vector<std::string>{"0,22-24,22", "0,26-24,26", "0,54-12,54", "0,58-12,58",
                                      "26,0-26,48", "30,0-30,48"}));
}

TEST(SvgDrawingTest, AnArrowheadTouchesTheLineItPointsAt) {
  struct Case {
    std::initializer_list<const char*> lines;
    const char* cls;
    std::vector<std::string> runs;  // the line behind runs on to the arrowhead's base
    const char* arrowhead;
  };
  for (const auto& [lines, cls, runs, arrowhead] : {
           Case{{"─►│"}, "single", {"0,8-12,8", "20,0-20,16"}, "12,4 20,8 12,12"},
           Case{{"│◄─"}, "single", {"12,8-24,8", "4,0-4,16"}, "12,4 4,8 12,12"},
           Case{{"═►║"},
                "double",
                {"0,6-10,6", "0,10-10,10", "18,0-18,16", "22,0-22,16"},
                "10,4 18,8 10,12"},
           Case{{"│", "▼", "─"}, "single", {"0,40-8,40", "4,0-4,24"}, "0,24 4,40 8,24"},
           Case{{"─", "▲", "│"}, "single", {"0,8-8,8", "4,24-4,48"}, "0,24 4,8 8,24"},
           Case{{"─► x"}, "single", {"0,8-8,8"}, "8,4 16,8 8,12"},  // nothing ahead
           Case{{"∙∙►│"}, "dotted", {"4,8-20,8"}, "20,4 28,8 20,12"},
       }) {
    const auto svg = DrawingToSvg(Lines(lines));
    EXPECT_EQ(Elements(svg, cls), runs) << *lines.begin();
    EXPECT_NE(svg.find(std::string("<polygon class=\"arrow\" points=\"") + arrowhead + "\"/>"),
              std::string::npos)
        << *lines.begin() << "\n"
        << svg;
  }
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
