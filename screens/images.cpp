// Bootstrap images; replaced by the authored image set.
#include "screens/images.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "screens/screen_image.hpp"

namespace tiva::screens {
namespace {

CellRect Filled(int l, int t, int r, int b, std::uint8_t attr) {
  CellRect rect{l, t, r, b, {}};
  rect.cells.assign(static_cast<std::size_t>(rect.Width() * rect.Height()), Cell{' ', attr});
  return rect;
}

void Text(CellRect& rect, int col, int row, std::string_view s, std::uint8_t attr) {
  for (char c : s) rect.At(col++, row) = Cell{static_cast<std::uint8_t>(c), attr};
}

std::vector<std::uint8_t> MakeTitle() {
  CellRect rect = Filled(1, 1, 80, 25, 0x4F);
  Text(rect, 13, 20, "TIVA Version 1.00", 0x2F);
  Text(rect, 29, 25, "Press any key to continue", 0x4F);
  return EncodeScreenImage(rect);
}

constexpr std::array<std::string_view, kHelpTopics> kTitles = {
    "TIVA MAIN MENU HELP", "TIVA ALTERNATE MENU HELP", "SHAPES MENU HELP", "LINES MENU HELP",
    "CHARACTER MENU HELP", "TEXT MENU HELP", "ERASE HELP", "COPY HELP", "MOVE HELP",
    "LOAD FILE HELP", "SAVE FILE HELP", "PRINT HELP", "TEXT CENTER MENU HELP"};

std::vector<std::uint8_t> MakeHelp(int topic) {
  CellRect rect = Filled(1, 1, 77, 25, 0x0F);
  Text(rect, 3, 1, kTitles[static_cast<std::size_t>(topic - 1)], 0x4F);
  Text(rect, 60, 25, "ESC to exit HELP", 0x3F);
  return EncodeScreenImage(rect);
}

}  // namespace

std::span<const std::uint8_t> TitleImage() {
  static const auto image = MakeTitle();
  return image;
}
std::span<const std::uint8_t> CharacterTableImage() { return {}; }
std::span<const std::uint8_t> ShapeListImage() { return {}; }
std::span<const std::uint8_t> SaveDialogImage() { return {}; }
std::span<const std::uint8_t> InstallDialogImage() { return {}; }

std::span<const std::uint8_t> HelpImage(int topic) {
  static const auto pages = [] {
    std::vector<std::vector<std::uint8_t>> all;
    for (int t = 1; t <= kHelpTopics; ++t) all.push_back(MakeHelp(t));
    return all;
  }();
  if (topic < 1 || topic > kHelpTopics) return {};
  return pages[static_cast<std::size_t>(topic - 1)];
}

}  // namespace tiva::screens
