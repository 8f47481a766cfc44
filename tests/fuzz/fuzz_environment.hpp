#pragma once
// What a fuzzed editor runs against instead of the real world: nothing it does may reach the
// file system, a printer or its own executable.

#include "core/app.hpp"

namespace tiva::fuzz {

class Environment {
 public:
  explicit Environment(App& app);
  ~Environment();
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
};

}  // namespace tiva::fuzz
