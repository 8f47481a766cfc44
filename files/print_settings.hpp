#pragma once
// The form-feed setting as printing reads it.
//
// PENDING: the configuration block that holds `formfeedMode` is not in the tree yet; until it is,
// the value lives here with the block's default. Replace both functions' bodies by reads and
// writes of the block's field when it lands; printing reads it only through FormfeedMode().

#include <string>

namespace tiva::files {

const std::string& FormfeedMode();
void SetFormfeedMode(std::string mode);

// Form feeds around a print run: "1" before, "2" after, "3" both; anything else none.
inline bool FormfeedBefore(const std::string& mode) {
  return mode == "1" || mode == "3";
}
inline bool FormfeedAfter(const std::string& mode) {
  return mode == "2" || mode == "3";
}

}  // namespace tiva::files
