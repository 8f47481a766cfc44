#include "files/shown_name.hpp"

#include <algorithm>

#include "console/cp437.hpp"
#include "format/drawing_text.hpp"

namespace tiva::files {
std::string NameCharacters(std::string_view name) {
  const auto decoded = cp437::DecodeUtf8(name);
  if (!decoded ||
      std::all_of(decoded->begin(), decoded->end(), [](char32_t c) { return c < 128; })) {
    return std::string(name);
  }
  std::string shown;
  for (const char32_t c : *decoded) {
    const int byte = cp437::FromUnicode(c);
    shown += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return shown;
}

std::string FitName(std::string_view name, std::size_t width) {
  std::string shown = NameCharacters(name);
  if (shown.size() <= width) return shown;
  if (width == 0) return {};
  const auto dot = shown.find_last_of('.');
  // An extension of up to three characters stays whole when the stem keeps a character of its own.
  if (dot != std::string::npos && dot > 0 && shown.size() - dot <= 4 &&
      width >= shown.size() - dot + 2) {
    const std::string extension = shown.substr(dot);
    return shown.substr(0, width - extension.size() - 1) + "~" + extension;
  }
  return shown.substr(0, width - 1) + "~";
}

}  // namespace tiva::files
