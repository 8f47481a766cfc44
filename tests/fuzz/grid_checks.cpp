#include "grid_checks.hpp"

#include <cstddef>
#include <cstring>

namespace tiva::fuzz {

// The cells are searched with the C library, whose loops the coverage instrumentation leaves
// alone: a check before every event must cost little next to the event.
bool HoldsALineEnd(const core::Grid& grid) {
  const unsigned char* bytes = grid.Bytes();
  const std::size_t size = grid.Size() * 2;
  for (const int end : {10, 13, 26}) {
    for (const unsigned char* at = bytes;
         (at = static_cast<const unsigned char*>(
              std::memchr(at, end, size - static_cast<std::size_t>(at - bytes)))) != nullptr;
         ++at) {
      // A character, not an attribute.
      if ((at - bytes) % 2 == 0) return true;
      if (at + 1 == bytes + size) break;
    }
  }
  return false;
}

}  // namespace tiva::fuzz
