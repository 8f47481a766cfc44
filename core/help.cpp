#include "core/help.hpp"

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/input.hpp"
#include "screens/images.hpp"
#include "screens/screen_image.hpp"

namespace tiva::core {

void ShowHelp(App& app, int topic) {
  const bool hid = app.st.pointerShown;
  if (hid) core::HidePointer(app);
  core::StoreView(app);
  screens::ShowScreenImage(app.con, screens::HelpImage(topic));
  // Everything but Esc is read and ignored; the mouse is not read.
  for (;;) {
    std::uint8_t code = app.con.ReadKeyCode();
    if (code == keys::kEsc) break;
    if (code == 0) app.con.ReadKeyCode();
  }
  app.st.lastKey = 0;
  app.st.lastScan = 0;
  app.con.RestoreScreen();
  if (hid) core::ShowPointer(app);
}

}  // namespace tiva::core
