#pragma once
// Which way the line characters of code page 437 reach out of their cell, and with how many
// strokes: what the ASCII and SVG forms of a drawing are built from.

#include <array>
#include <cstdint>

namespace tiva::format {

// 0 no arm, 1 single, 2 double.
struct LineArms {
  std::uint8_t up = 0, right = 0, down = 0, left = 0;
  bool Any() const { return (up | right | down | left) != 0; }
};

inline constexpr std::uint8_t kDotChar = 249;  // ∙, the dotted line in both directions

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

}  // namespace tiva::format
