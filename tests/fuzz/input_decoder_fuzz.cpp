// Terminal bytes decode the same however the reads split them, and never crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/input_decoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Bit 0 of the first byte picks the mode, and the second byte picks the split. Example: size 10
  // and data[1] = 23 give split 3.
  const bool utf8 = (data[0] & 1) != 0;
  const std::size_t split = size > 1 ? data[1] % size : 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto whole = tiva::console::DecodeAll(bytes, utf8);

  tiva::console::InputDecoder decoder(utf8);
  std::vector<tiva::console::TermInput> pieces;
  // split can be size - 1, which equals bytes.size(). An empty second piece is then fed.
  const std::size_t cut = split < bytes.size() ? split : bytes.size();
  decoder.Feed(bytes.substr(0, cut), pieces);
  decoder.Feed(bytes.substr(cut), pieces);
  decoder.Flush(pieces);
  if (pieces != whole) {
    std::fprintf(stderr, "split at %zu decodes differently\n", cut);
    std::abort();
  }
  // Mouse columns and rows are 1-based, so 0 means a bad report.
  for (const auto& e : whole) {
    if (e.kind == tiva::console::TermInput::Kind::Mouse && (e.mouse.col < 1 || e.mouse.row < 1)) {
      std::fprintf(stderr, "mouse report outside the screen\n");
      std::abort();
    }
  }
  return 0;
}
