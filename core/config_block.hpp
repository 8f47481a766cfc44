#pragma once
// The two settings, kept in a 768-byte block inside the program's own executable file.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tiva::core {

inline constexpr int kConfigBlockSize = 768;
inline constexpr int kFieldSize = 256;

struct ConfigBlock {
  // dataPath at 0, formfeedMode at 256 (each a length byte and its characters), 256 reserved.
  std::array<std::uint8_t, kConfigBlockSize> bytes{};

  std::string DataPath() const { return Field(0); }
  // The same in place, without allocating (for a signal handler).
  std::string_view DataPathInPlace() const {
    return {reinterpret_cast<const char*>(bytes.data() + 1), bytes[0]};
  }
  std::string FormfeedMode() const { return Field(kFieldSize); }
  void SetDataPath(std::string_view path) { SetField(0, path); }
  void SetFormfeedMode(std::string_view mode) { SetField(kFieldSize, mode); }

 private:
  std::string Field(int at) const;
  // Bytes behind the new length are kept as they were.
  void SetField(int at, std::string_view text);
};

// The block as this executable was loaded with it.
ConfigBlock EmbeddedConfig();

// Where the block starts in the bytes of an executable file, or -1.
long FindConfigBlock(std::span<const std::uint8_t> file);

// Writes the block into the executable at exePath: a complete new copy is written beside it with
// the same permissions and renamed over it, so the file is never half written. A file the user may
// not write is left alone. Returns an empty string or a one-line reason for the failure.
std::string RewriteConfigBlock(const std::string& exePath, const ConfigBlock& block);

// The path of the running program's executable file, or empty.
std::string OwnExecutablePath();

}  // namespace tiva::core
