#pragma once
// Everything the program shares, in one object that every menu and mode receives.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "console/console.hpp"
#include "console/mouse.hpp"
#include "console/terminal.hpp"
#include "core/config_block.hpp"
#include "core/document.hpp"
#include "core/editor_state.hpp"
#include "core/file_system.hpp"
#include "core/history.hpp"
#include "core/modes.hpp"
#include "core/printer.hpp"

namespace tiva {

// The program ends by unwinding to main with this; nothing deep inside a mode calls exit().
struct ProgramEnd {
  int exitCode = 0;
  // Shown on the restored terminal after the program has given it back.
  std::string message = {};
};

struct App {
  explicit App(Terminal& terminal);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Terminal& terminal;
  console::Console con;
  console::Mouse mouse;
  core::EditorState st;
  core::Document doc;
  core::History history;
  // The settings in force: loaded from the executable, changed by Install.
  core::ConfigBlock config;
  // The file Install rewrites; the running program's own unless a test names a copy.
  std::string executablePath;
  // The user's own settings, which override the block at start and take Install's values when
  // the executable may not be rewritten; none when empty.
  std::string settingsPath;
  // The real file system unless a test injects failures.
  std::unique_ptr<core::FileSystem> fileSystem;
  core::FileSystem& Fs() { return *fileSystem; }
  // The print spooler; none (never ready) unless main or a test installs one.
  std::unique_ptr<core::Printer> printer;
  // Bytes of memory free for the program; the system's figure unless a test sets its own.
  std::function<long long()> freeMemory;
  // Runs a drawing mode, places a paste and saves the Document in its file (Ctrl-S); installed
  // by the program's top layer, as the modes, blocks and files lie above the waits that start
  // them.
  core::ModeRunner runMode = nullptr;
  void (*placePaste)(App& app, std::string_view utf8) = nullptr;
  void (*quickSave)(App& app) = nullptr;
};

}  // namespace tiva
