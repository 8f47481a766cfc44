// Any byte string decodes without touching memory outside the screen buffer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "screens/screen_image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tiva::ScreenBytes video{};
  tiva::screens::DecodeScreenImage(std::span<const std::uint8_t>(data, size), video);
  return 0;
}
