#include <cctype>
#include <string>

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
#include "widgets/question.hpp"

namespace tiva::files {
namespace {

constexpr core::ClickZone kLoadZones[] = {{16, 31, keys::kF2}, {34, 53, keys::kF3}};

// A file name as characters that fit the question's line: control bytes would act on the
// terminal, and a long name would run past the screen.
std::string ShownName(const std::string& name) {
  constexpr std::size_t kRoom = 40;
  std::string shown = name.size() <= kRoom ? name : name.substr(0, kRoom - 1) + "~";
  for (char& ch : shown) {
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = '?';
  }
  return shown;
}

// Asked, in the look of the quit question, before a document replaces unsaved work. Returns
// whether to load.
bool ConfirmLoadOverChanges(App& app, const std::string& name) {
  auto& con = app.con;
  widgets::DrawYesNoQuestion(con, "Are you sure you want to load " + ShownName(name) + "?",
                             "If you have made any changes and have not saved them, Press N to",
                             "keep the drawing or Y to load the file in its place.", 69, 29);
  const bool yes = widgets::ReadYesNo(con);
  con.SetForeground(11);
  core::RestoreScreen(app);
  return yes;
}

}  // namespace

void LoadMenu(App& app) {
  auto& st = app.st;
  auto& con = app.con;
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
      const core::Input in = ReadFileMenuInput(app, kLoadZones, DrawLoadStatusLine);
      if (in.key == keys::kEsc) {
        con.ClearScreen();
        core::RestoreScreen(app);
        if (st.mousePresent) st.mouseActive = true;
        st.mouseButtons = 0;
        st.printFileName = keptName;
        return;
      }
      if (in.scan == keys::kF1) core::ShowHelp(app, core::kHelpLoad);
      if (in.scan != keys::kF2 && in.scan != keys::kF3) continue;
      st.mouseButtons = 0;
      document = in.scan == keys::kF2;
      picked =
          PickFile(app, app.config.DataPath() + (document ? "*.pic" : "*.cut"), core::kHelpLoad);
      st.printFileName = picked;
      con.CursorOff();
      if (picked.empty()) {
        con.ClearScreen();
        core::RestoreScreen(app);
      }
    }
    const std::string path = app.config.DataPath() + picked;
    con.ClearScreen();
    core::RestoreScreen(app);
    if (document) {
      if (app.doc.Modified() && !ConfirmLoadOverChanges(app, picked)) {
        st.printFileName = keptName;
        continue;
      }
      if (ReadDocumentFile(app, path)) keptName = picked;
    } else {
      PlaceCutFile(app, path);
    }
    st.mouseButtons = 0;
  }
}

}  // namespace tiva::files
