#pragma once
// A scratch directory per test, and a file system whose failures a test chooses.

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/file_system.hpp"

namespace tiva::test {

// The lines of a text file as the editor writes them: each one ends in CR LF.
inline std::string FileOf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines)
    bytes += line + "\r\n";
  return bytes;
}
// A line of a document file: the text padded to 80 columns, then CR LF.
inline std::string DocumentLine(std::string_view text) {
  std::string line(text);
  line.resize(80, ' ');
  return line + "\r\n";
}
// n blank lines of a document file.
inline std::string BlankLines(int n) {
  std::string all;
  for (int i = 0; i < n; ++i)
    all += DocumentLine("");
  return all;
}
// A saved half screen: its first line, then eleven blank ones.
inline std::string HalfScreen(std::string_view first) {
  return DocumentLine(first) + BlankLines(11);
}
// A document of n full lines, each telling its number: "line 1.......", "line 2.......", ...
inline std::string NumberedLines(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) {
    std::string line = "line " + std::to_string(i);
    line.resize(80, '.');
    bytes += line + "\r\n";
  }
  return bytes;
}
// The lines of text that ends in CR LF, without their ends; the last line may lack one.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    auto end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

class TempDir {
 public:
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "tiva-test-XXXXXX").string();
    path_ = ::mkdtemp(templ.data());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory with a final "/", the form the data directory takes.
  std::string Slash() const { return path_.string() + "/"; }
  std::filesystem::path Path(std::string_view name) const { return path_ / name; }

  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Read(std::string_view name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(std::string_view name) const { return std::filesystem::exists(Path(name)); }

 private:
  std::filesystem::path path_;
};

// Environment variables set (or, for nullptr, unset) for as long as it lives.
class ScopedEnv {
 public:
  ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
      if (value != nullptr) {
        ::setenv(name, value, 1);
      } else {
        ::unsetenv(name);
      }
    }
  }
  ~ScopedEnv() {
    for (const auto& old : saved_) {
      if (old.set) {
        ::setenv(old.name.c_str(), old.value.c_str(), 1);
      } else {
        ::unsetenv(old.name.c_str());
      }
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  struct Saved {
    std::string name;
    bool set;
    std::string value;
  };
  std::vector<Saved> saved_;
};

// The real file system with failures injected: root ignores file modes, so tests cannot rely on
// them.
class FaultyFileSystem : public core::PosixFileSystem {
 public:
  int createFails = 0;  // the code Create fails with
  int openFails = 0;    // the code Open fails with
  int writeFails = 0;   // the code the failing write gives
  int writesBeforeFailure = 0;
  int writes = 0;

  int Create(const std::string& path, int& handle) override {
    if (createFails != 0) return createFails;
    return core::PosixFileSystem::Create(path, handle);
  }
  int Open(const std::string& path, int& handle) override {
    if (openFails != 0) return openFails;
    return core::PosixFileSystem::Open(path, handle);
  }
  int Write(int handle, std::span<const std::uint8_t> bytes) override {
    if (writeFails != 0 && writes++ >= writesBeforeFailure) return writeFails;
    return core::PosixFileSystem::Write(handle, bytes);
  }
};

}  // namespace tiva::test
