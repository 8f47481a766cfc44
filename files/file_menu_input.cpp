#include "files/file_menu_input.hpp"

#include "console/keys.hpp"
#include "core/app.hpp"

namespace tiva::files {

std::uint8_t ReadFileMenuCode(App& app, std::span<const core::ClickZone> zones,
                              void (*drawStatus)(App&)) {
  auto& st = app.st;
  drawStatus(app);
  if (st.mouseActive) core::ShowPointer(app);
  st.mouseButtons = 0;
  core::WaitUntil(app, [&] {
    return app.con.KeyReady() || st.mouseButtons == 2 ||
           (st.mouseButtons == 1 && st.cursorRow == 25);
  });
  core::HidePointer(app);
  std::uint8_t code = 0;
  if (app.con.KeyReady()) {
    code = app.con.ReadKeyCode();
  } else if (st.mouseButtons == 2) {
    code = keys::kEsc;
  } else {
    code = core::ScanForColumn(zones, st.cursorCol);
  }
  st.mouseButtons = 0;
  return code;
}

}  // namespace tiva::files
