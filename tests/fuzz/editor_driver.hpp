#pragma once
// Drives the whole editor on a script made from arbitrary bytes and checks, between every two
// events, what must always hold. A broken invariant aborts with a message.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/key_notation.hpp"

namespace tiva::fuzz {

std::vector<InputEvent> EventsFromBytes(const std::uint8_t* data, std::size_t size);

// Runs one program from start-up until the script ends or the program ends. Returns the number of
// events taken.
std::size_t RunEditor(const std::vector<InputEvent>& events);

}  // namespace tiva::fuzz
