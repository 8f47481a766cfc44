// The whole editor on arbitrary key and mouse scripts.
#include <cstddef>
#include <cstdint>

#include "editor_driver.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tiva::fuzz::RunEditor(tiva::fuzz::EventsFromBytes(data, size));
  return 0;
}
