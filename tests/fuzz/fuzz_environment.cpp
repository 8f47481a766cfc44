#include "fuzz_environment.hpp"

namespace tiva::fuzz {

Environment::Environment(App& /*app*/) {}
Environment::~Environment() = default;

}  // namespace tiva::fuzz
