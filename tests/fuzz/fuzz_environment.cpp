/*
 * Gives a fuzzed editor an in-memory file system and fixed settings in place of the real ones.
 * Environment's constructor installs a new MemoryFileSystem on the App, points the executable path
 * at a directory that does not exist, clears the settings and data paths, and fixes the free
 * memory figure. Each MemoryFileSystem starts from a copy of the same starting files. Open handles
 * live in their own map, and a file written through a handle changes only when that handle is
 * closed.
 */
#include "fuzz_environment.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/file_system.hpp"

namespace tiva::fuzz {
namespace {

// A file system in memory: a fuzzed editor saves, lists and loads without touching the disk.
class MemoryFileSystem : public core::FileSystem {
 public:
  MemoryFileSystem() : files_(Initial()) {}

  // Only a bare pattern can be listed; any directory part gives kPathNotFound. Names come in map
  // (sorted) order, and a visit returning false stops the listing.
  int List(std::string_view pattern, bool /*withDots*/,
           const std::function<bool(const std::string&)>& visit) override {
    const auto split = core::SplitAtDirectory(pattern);
    if (!split.directory.empty()) return core::kPathNotFound;
    for (const auto& [name, bytes] : files_) {
      if (core::MatchesPattern(split.wildcard, name) && !visit(name)) break;
    }
    return 0;
  }
  // The 64-file limit counts only stored files. A new file is stored at Close, so files still open
  // for writing do not count yet.
  int Create(const std::string& path, int& handle) override {
    if (path.find('/') != std::string::npos) return core::kPathNotFound;
    if (files_.size() >= 64) return core::kDiskFull;
    if (int code = NewHandle(path, handle); code != 0) return code;
    open_[handle].writing = true;
    return 0;
  }
  int Open(const std::string& path, int& handle) override {
    if (!files_.contains(path)) return core::kFileNotFound;
    return NewHandle(path, handle);
  }
  // got ends at 0 once the position reaches the end of the file, which is how a reader sees end of
  // file.
  int Read(int handle, std::span<std::uint8_t> buffer, std::size_t& got) override {
    auto it = open_.find(handle);
    if (it == open_.end()) return core::kInvalidHandle;
    const auto& bytes = files_[it->second.name];
    got = 0;
    while (got < buffer.size() && it->second.pos < bytes.size()) {
      buffer[got++] = bytes[it->second.pos++];
    }
    return 0;
  }
  int Write(int handle, std::span<const std::uint8_t> bytes) override {
    auto it = open_.find(handle);
    if (it == open_.end() || !it->second.writing) return core::kInvalidHandle;
    auto& content = it->second.content;
    // Each file is capped at 1 << 20 = 1,048,576 bytes. A write that would pass the cap adds
    // nothing.
    if (content.size() + bytes.size() > 1 << 20) return core::kDiskFull;
    content.insert(content.end(), bytes.begin(), bytes.end());
    return 0;
  }
  int Close(int handle) override {
    auto it = open_.find(handle);
    if (it == open_.end()) return core::kInvalidHandle;
    // The written bytes replace the whole file, so writing starts from empty. Discard drops a
    // handle without this step, and the file then keeps what it held.
    if (it->second.writing) files_[it->second.name] = std::move(it->second.content);
    open_.erase(it);
    return 0;
  }
  void Discard(int handle) override { open_.erase(handle); }
  std::string CurrentDirectory() override { return "/fuzz"; }

 private:
  struct OpenFile {
    std::string name;
    std::size_t pos = 0;
    bool writing = false;
    std::vector<std::uint8_t> content;  // what a writing handle puts in place at Close
  };
  using Files = std::map<std::string, std::vector<std::uint8_t>>;
  // The files every run starts with, made once: a copy costs a run a few allocations.
  static const Files& Initial() {
    // Built once per process and copied for each file system, so every run sees the same starting
    // files.
    static const Files files = [] {
      Files made;
      const auto put = [&made](const std::string& name, const std::string& bytes) {
        made[name].assign(bytes.begin(), bytes.end());
      };
      std::string pic;
      // 14 lines of 80 bytes, ended by CR LF. Line r has one byte set at index r and another at
      // index 40.
      for (int row = 0; row < 14; ++row) {
        std::string line(80, ' ');
        line[static_cast<std::size_t>(row)] = '\xC4';
        line[40] = '\xB3';
        pic += line + "\r\n";
      }
      put("DRAWING.pic", pic);
      put("BOX.cut", "\xDA\xC4\xC4\xBF\r\n\xB3  \xB3\r\n\xC0\xC4\xC4\xD9\r\n");
      put("LF.pic", "a\x07\x08\nb\r\n\x0D\x0A");
      return made;
    }();
    return files;
  }
  // At most 16 handles are open at once. Numbers start at 3 and only grow, so a closed handle's
  // number is never handed out again.
  int NewHandle(const std::string& name, int& handle) {
    if (open_.size() >= 16) return core::kTooManyFiles;
    handle = nextHandle_++;
    open_[handle] = OpenFile{name, 0, false, {}};
    return 0;
  }

  Files files_;
  std::map<int, OpenFile> open_;
  int nextHandle_ = 3;
};

}  // namespace

// The App owns the new file system, so it lives as long as the App, not the Environment.
Environment::Environment(App& app) {
  app.fileSystem = std::make_unique<MemoryFileSystem>();
  // Install can never rewrite a real executable: it reports that it cannot.
  app.executablePath = "/nonexistent/tiva";
  app.settingsPath.clear();
  app.config.SetDataPath("");
  // The same figure on every run, whatever the machine has free: a finding can be repeated.
  app.freeMemory = [] { return 1LL << 30; };
}

Environment::~Environment() = default;

}  // namespace tiva::fuzz
