#include "files/file_menu_input.hpp"

#include "console/keys.hpp"
#include "core/app.hpp"

namespace tiva::files {

std::uint8_t ReadFileMenuCode(App& app, std::span<const core::ClickZone> zones,
                              void (*drawStatus)(App&)) {
  drawStatus(app);
  switch (core::WaitForMenuInput(app, zones, true)) {
    case core::MenuWait::kKey:
      return app.con.ReadKeyCode();
    case core::MenuWait::kLeave:
      return keys::kEsc;
    case core::MenuWait::kClick:
      break;
  }
  return app.st.lastScan;
}

}  // namespace tiva::files
