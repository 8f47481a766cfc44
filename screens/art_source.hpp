#pragma once
// The authoring form of the screen images: the picture drawn as UTF-8 text and a colour layer
// of one-letter keys, both laid over the image's rectangle (see screens/art/README.md).

#include <stdexcept>
#include <string>
#include <string_view>

#include "screens/screen_image.hpp"

namespace tiva::screens {

// A fault in an art file, with the 1-based line it was found on.
class ArtError : public std::runtime_error {
 public:
  ArtError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

// Reads an art file into the Cells it describes; throws ArtError on any fault.
CellRect ParseArt(std::string_view text);

}  // namespace tiva::screens
