#include "core/help.hpp"

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/input.hpp"
#include "screens/images.hpp"
#include "screens/screen_image.hpp"

namespace tiva::core {

namespace {

// Everything but Esc is read and ignored; the mouse is not read.
void ShowPageUntilEsc(App& app, int topic) {
  screens::ShowScreenImage(app.con, screens::HelpImage(topic));
  for (;;) {
    std::uint8_t code = app.con.ReadKeyCode();
    if (code == keys::kEsc) break;
    if (code == 0) app.con.ReadKeyCode();
  }
  app.st.lastKey = 0;
  app.st.lastScan = 0;
}

}  // namespace

void ShowHelp(App& app, int topic) {
  const bool hid = app.st.pointerShown;
  if (hid) core::HidePointer(app);
  core::StoreView(app);
  ShowPageUntilEsc(app, topic);
  RestoreScreen(app);
  if (hid) core::ShowPointer(app);
}

void ShowHelpOverDialog(App& app, int topic) {
  auto& con = app.con;
  const bool hid = app.st.pointerShown;
  if (hid) core::HidePointer(app);
  const ScreenBytes dialog = con.Video();
  const bool cursor = con.CursorShown();
  con.CursorOff();
  ShowPageUntilEsc(app, topic);
  con.Video() = dialog;
  if (cursor) con.CursorOn();
  if (hid) core::ShowPointer(app);
}

}  // namespace tiva::core
