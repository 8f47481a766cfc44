#include "files/file_menu_input.hpp"

#include "core/app.hpp"

namespace tiva::files {

core::Input ReadFileMenuInput(App& app, std::span<const core::ClickZone> zones,
                              void (*drawStatus)(App&)) {
  drawStatus(app);
  return core::ReadMenuInput(app, zones, true);
}

}  // namespace tiva::files
