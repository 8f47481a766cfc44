#pragma once
// The geometry of the line characters of code page 437: which way each reaches out of its cell,
// and with how many strokes. Drawing lines and boxes, joining them, and the ASCII and SVG forms of
// a drawing all follow from it.

#include <array>
#include <cstdint>
#include <string>

namespace tiva::core {

// The strokes of a line: what Lines and Shapes draw with.
enum class LineStyle : std::uint8_t { kSingle, kDotted, kDouble };

// How many strokes an arm has: 0 none, 1 single, 2 double.
enum Weight : std::uint8_t { kNoArm = 0, kSingleArm = 1, kDoubleArm = 2 };

// The four sides of a cell.
enum class Side : std::uint8_t { kUp, kRight, kDown, kLeft };

constexpr Side Opposite(Side side) {
  return static_cast<Side>((static_cast<int>(side) + 2) % 4);
}
constexpr bool Horizontal(Side side) {
  return side == Side::kRight || side == Side::kLeft;
}

// 0 no arm, 1 single, 2 double.
struct LineArms {
  std::uint8_t up = 0, right = 0, down = 0, left = 0;
  constexpr bool Any() const { return (up | right | down | left) != 0; }
  constexpr std::uint8_t& operator[](Side side) {
    return side == Side::kUp      ? up
           : side == Side::kRight ? right
           : side == Side::kDown  ? down
                                  : left;
  }
  constexpr std::uint8_t operator[](Side side) const {
    return side == Side::kUp      ? up
           : side == Side::kRight ? right
           : side == Side::kDown  ? down
                                  : left;
  }
  friend constexpr bool operator==(const LineArms&, const LineArms&) = default;
};

inline constexpr std::uint8_t kDotChar = 249;  // ∙, the dotted line in both directions

constexpr std::uint8_t WeightOf(LineStyle style) {
  return style == LineStyle::kDouble ? kDoubleArm : kSingleArm;
}
// The character a style draws along a row and along a column.
constexpr std::uint8_t HorizontalChar(LineStyle style) {
  return style == LineStyle::kDotted ? kDotChar : style == LineStyle::kDouble ? 205 : 196;
}
constexpr std::uint8_t VerticalChar(LineStyle style) {
  return style == LineStyle::kDotted ? kDotChar : style == LineStyle::kDouble ? 186 : 179;
}
// The character a style draws along the axis of a side.
constexpr std::uint8_t AxisChar(LineStyle style, Side side) {
  return Horizontal(side) ? HorizontalChar(style) : VerticalChar(style);
}

// The arrowhead that points out of a cell through a side: ▲ ► ▼ ◄.
constexpr std::uint8_t ArrowheadChar(Side side) {
  return side == Side::kUp ? 30 : side == Side::kRight ? 16 : side == Side::kDown ? 31 : 17;
}
constexpr bool IsArrowhead(std::uint8_t ch) {
  return ch == 16 || ch == 17 || ch == 30 || ch == 31;
}
// The side an arrowhead points through; the line it ends comes in through the opposite one.
constexpr Side ArrowheadSide(std::uint8_t arrowhead) {
  return arrowhead == 30   ? Side::kUp
         : arrowhead == 16 ? Side::kRight
         : arrowhead == 31 ? Side::kDown
                           : Side::kLeft;
}

// The style as a status line shows it: two of its horizontal characters ("──", "∙∙", "══"), or
// one and an arrowhead ("─►") when lines end in arrowheads.
inline std::string StyleLabel(LineStyle style, bool arrowheads = false) {
  std::string label(2, static_cast<char>(HorizontalChar(style)));
  if (arrowheads) label[1] = static_cast<char>(ArrowheadChar(Side::kRight));
  return label;
}

namespace detail {
// Characters 179 to 218, as up, right, down, left.
inline constexpr std::array<LineArms, 40> kBoxArms = {{
    {1, 0, 1, 0}, {1, 0, 1, 1}, {1, 0, 1, 2}, {2, 0, 2, 1},  // │ ┤ ╡ ╢
    {0, 0, 2, 1}, {0, 0, 1, 2}, {2, 0, 2, 2}, {2, 0, 2, 0},  // ╖ ╕ ╣ ║
    {0, 0, 2, 2}, {2, 0, 0, 2}, {2, 0, 0, 1}, {1, 0, 0, 2},  // ╗ ╝ ╜ ╛
    {0, 0, 1, 1}, {1, 1, 0, 0}, {1, 1, 0, 1}, {0, 1, 1, 1},  // ┐ └ ┴ ┬
    {1, 1, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 2, 1, 0},  // ├ ─ ┼ ╞
    {2, 1, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 2, 0, 2},  // ╟ ╚ ╔ ╩
    {0, 2, 2, 2}, {2, 2, 2, 0}, {0, 2, 0, 2}, {2, 2, 2, 2},  // ╦ ╠ ═ ╬
    {1, 2, 0, 2}, {2, 1, 0, 1}, {0, 2, 1, 2}, {0, 1, 2, 1},  // ╧ ╨ ╤ ╥
    {2, 1, 0, 0}, {1, 2, 0, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},  // ╙ ╘ ╒ ╓
    {2, 1, 2, 1}, {1, 2, 1, 2}, {1, 0, 0, 1}, {0, 1, 1, 0},  // ╫ ╪ ┘ ┌
}};
}  // namespace detail

// The arms of a solid line character (not the dotted one, whose arms depend on its neighbours).
constexpr LineArms ArmsOf(std::uint8_t ch) {
  return ch >= 179 && ch <= 218 ? detail::kBoxArms[static_cast<std::size_t>(ch - 179)] : LineArms{};
}

// The line character with exactly these arms, or 0 where code page 437 has none (a lone arm, or
// single and double strokes that meet in a way no character shows).
constexpr std::uint8_t CharOf(LineArms arms) {
  for (std::size_t i = 0; i < detail::kBoxArms.size(); ++i) {
    if (detail::kBoxArms[i] == arms) return static_cast<std::uint8_t>(179 + i);
  }
  return 0;
}

}  // namespace tiva::core
