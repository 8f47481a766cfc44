#pragma once
// The editor's fixed pictures, in ScreenImage form.

#include <cstdint>
#include <span>

namespace tiva::screens {

inline constexpr int kHelpTopics = 15;

std::span<const std::uint8_t> TitleImage();
std::span<const std::uint8_t> CharacterTableImage();
std::span<const std::uint8_t> ShapeListImage();
std::span<const std::uint8_t> SaveDialogImage();
std::span<const std::uint8_t> InstallDialogImage();
// The help page of a topic 1..15; empty for any other number.
std::span<const std::uint8_t> HelpImage(int topic);

}  // namespace tiva::screens
