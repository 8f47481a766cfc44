#include "screens/images.hpp"

#include <array>

#include "screens/art_images.hpp"

namespace tiva::screens {

std::span<const std::uint8_t> TitleImage() {
  return art::Title();
}
std::span<const std::uint8_t> CharacterTableImage() {
  return art::CharacterTable();
}
std::span<const std::uint8_t> ShapeListImage() {
  return art::ShapeList();
}
std::span<const std::uint8_t> SaveDialogImage() {
  return art::SaveDialog();
}
std::span<const std::uint8_t> InstallDialogImage() {
  return art::InstallDialog();
}

std::span<const std::uint8_t> HelpImage(int topic) {
  using Accessor = std::span<const std::uint8_t> (*)();
  static constexpr std::array<Accessor, kHelpTopics> kPages = {
      art::Help01, art::Help02, art::Help03, art::Help04, art::Help05,
      art::Help06, art::Help07, art::Help08, art::Help09, art::Help10,
      art::Help11, art::Help12, art::Help13, art::Help14, art::Help15};
  if (topic < 1 || topic > kHelpTopics) return {};
  return kPages[static_cast<std::size_t>(topic - 1)]();
}

}  // namespace tiva::screens
