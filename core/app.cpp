#include "core/app.hpp"

#include <unistd.h>

#include "core/user_settings.hpp"

namespace tiva {
namespace {

long long SystemFreeMemory() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  if (pages < 0 || size < 0) return -1;
  return static_cast<long long>(pages) * size;
}

}  // namespace

App::App(Terminal& term)
    : terminal(term),
      con(term, term.Monochrome()),
      mouse(term, con),
      config(core::EmbeddedConfig()),
      executablePath(core::OwnExecutablePath()),
      settingsPath(core::UserSettingsPath()),
      fileSystem(std::make_unique<core::PosixFileSystem>()),
      freeMemory(SystemFreeMemory) {}

App::~App() = default;

}  // namespace tiva
