#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "files/cut_file.hpp"
#include "files/document_file.hpp"
#include "files/file_menu_input.hpp"
#include "files/file_menus.hpp"
#include "files/file_status_lines.hpp"
#include "files/pick_file.hpp"

namespace tiva::files {
namespace {

constexpr core::ClickZone kLoadZones[] = {{16, 31, keys::kF2}, {34, 53, keys::kF3}};

}  // namespace

void LoadMenu(App& app) {
  auto& st = app.st;
  auto& con = app.con;
  st.lastKey = 0;
  st.lastScan = 0;
  st.mouseButtons = 0;
  // Becomes the name of each document loaded; put back when the menu is left.
  std::string keptName = st.printFileName;
  core::HidePointer(app);
  core::StoreView(app);
  for (;;) {
    st.printFileName.clear();
    bool document = false;
    std::string picked;
    while (picked.empty()) {
      const std::uint8_t code = ReadFileMenuCode(app, kLoadZones, DrawLoadStatusLine);
      if (code == keys::kEsc) {
        con.ClearScreen();
        con.RestoreScreen();
        if (st.mousePresent) st.mouseActive = true;
        st.lastKey = 0;
        st.mouseButtons = 0;
        st.printFileName = keptName;
        return;
      }
      if (code == keys::kF1) core::ShowHelp(app, core::kHelpLoad);
      if (code != keys::kF2 && code != keys::kF3) continue;
      st.mouseButtons = 0;
      st.lastKey = 0;
      document = code == keys::kF2;
      picked = PickFile(app, app.config.DataPath() + (document ? "*.pic" : "*.cut"));
      st.printFileName = picked;
      con.CursorOff();
      if (picked.empty()) {
        con.ClearScreen();
        con.RestoreScreen();
      }
    }
    const std::string path = app.config.DataPath() + picked;
    con.ClearScreen();
    con.RestoreScreen();
    if (document) {
      if (ReadDocumentFile(app, path)) keptName = picked;
    } else {
      PlaceCutFile(app, path);
    }
    st.mouseButtons = 0;
  }
}

}  // namespace tiva::files
