#pragma once

#include <string_view>

namespace tiva::draw {

// The status-line template of the drawing modes: "Sc" and blanks over the rest of the line.
inline constexpr std::string_view kModeTemplate =
    "Sc                                                                     ";
static_assert(kModeTemplate.size() == 71);

}  // namespace tiva::draw
