// The long mode of the whole-editor fuzz target: pseudo-random scripts from a seed, run program
// after program until the number of events asked for has been taken.
//   editor_soak [events=1000000] [seed=1]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "editor_driver.hpp"

int main(int argc, char** argv) {
  const std::size_t want = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
  std::mt19937 rng(seed);
  std::size_t taken = 0;
  std::size_t programs = 0;
  while (taken < want) {
    std::vector<std::uint8_t> bytes(4096);
    for (auto& b : bytes)
      b = static_cast<std::uint8_t>(rng());
    taken += tiva::fuzz::RunEditor(tiva::fuzz::EventsFromBytes(bytes.data(), bytes.size()));
    ++programs;
  }
  std::printf("%zu events in %zu programs, no invariant broken\n", taken, programs);
  return 0;
}
