#include "files/print_settings.hpp"

namespace tiva::files {
namespace {

// PENDING: stands in for the configuration block's field (see the header).
std::string& Mode() {
  static std::string mode = "1";
  return mode;
}

}  // namespace

const std::string& FormfeedMode() {
  return Mode();
}
void SetFormfeedMode(std::string mode) {
  Mode() = std::move(mode);
}

}  // namespace tiva::files
