#include "core/help.hpp"

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/input.hpp"
#include "screens/images.hpp"
#include "screens/screen_image.hpp"

namespace tiva::core {

namespace {

// Everything but Esc is read and ignored (undo, redo, quick save and a paste ring: nothing can
// change the drawing here); the mouse is not read.
void ShowPageUntilEsc(App& app, int topic) {
  screens::ShowScreenImage(app.con, screens::HelpImage(topic));
  for (;;) {
    const keys::PcKey key = app.con.ReadKey();
    if (key == keys::Ordinary(keys::kEsc)) break;
    RefuseChange(app, key);
  }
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
