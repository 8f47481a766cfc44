#include <sys/stat.h>

#include <cctype>
#include <string>
#include <string_view>

#include "console/drawing_text.hpp"
#include "console/keys.hpp"
#include "console/svg_drawing.hpp"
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
#include "files/shown_name.hpp"
#include "files/text_file.hpp"
#include "widgets/question.hpp"

namespace tiva::files {
namespace {

// Asked, in the look of the quit question, before an export takes the place of a file that
// exists: a name in the picker or the dialog may well be a file of the user's own. Returns
// whether to replace it.
bool ConfirmReplace(App& app, const std::string& path) {
  auto& con = app.con;
  constexpr std::string_view kFirst = "The file exists already. Press N to keep it as it is,";
  constexpr std::string_view kSecond = "or Y to write the drawing in its place.";
  widgets::DrawYesNoQuestion(
      con,
      "Are you sure you want to replace " + FitName(path.substr(path.rfind('/') + 1), 40) + "?",
      kFirst, kSecond, 9 + static_cast<int>(kFirst.find(" N ")) + 1,
      9 + static_cast<int>(kSecond.find(" Y ")) + 1);
  for (;;) {
    const std::uint8_t key = con.ReadKeyCode();
    // An extended key is read whole: its scan code must not pass for a letter.
    if (key == 0) {
      con.ReadKeyCode();
    } else if (std::toupper(key) == 'N' || std::toupper(key) == 'Y') {
      con.SetForeground(11);
      con.RestoreScreen();
      return std::toupper(key) == 'Y';
    }
    con.Bell();
  }
}

constexpr core::ClickZone kExportZones[] = {
    {16, 27, keys::kF2}, {30, 40, keys::kF3}, {43, 54, keys::kF4}};

// The Document as a text or SVG file, named with the picker and the name dialog as saving names
// a document.
void ExportDocument(App& app, SaveKind kind) {
  auto& con = app.con;
  const bool text = kind == SaveKind::kText;
  const std::string picked = PickFile(app, app.config.DataPath() + (text ? "*.txt" : "*.svg"));
  con.CursorOff();
  std::string path;
  if (picked.empty()) {
    auto typed = SaveNameDialog(app, kind);
    if (!typed) return;
    path = *typed;
  } else {
    path = app.config.DataPath() + picked;
  }
  con.ClearScreen();
  con.RestoreScreen();
  const auto lines = DocumentLines(app);
  if (lines.empty()) {
    con.Bell();
    return;
  }
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && !ConfirmReplace(app, path)) return;
  WriteTextFile(app, path, {text ? console::ExportUtf8(lines) : console::DrawingToSvg(lines)}, "");
}

void CopyToClipboard(App& app) {
  app.con.ClearScreen();
  app.con.RestoreScreen();
  DrawMarkClipboardStatusLine(app);
  MarkRectangle(app, DrawMarkClipboardStatusLine, [&](const Rectangle& r) {
    app.con.CopyToClipboard(console::ExportUtf8(
        core::ScreenLines(app, app.con.Video(), r.left, r.top, r.right, r.bottom)));
  });
}

}  // namespace

bool ExportMenu(App& app) {
  for (;;) {
    const std::uint8_t code = ReadFileMenuCode(app, kExportZones, DrawExportStatusLine);
    if (code == keys::kEsc) return false;
    app.st.lastKey = 0;
    switch (code) {
      case keys::kF1:
        core::ShowHelp(app, core::kHelpSave);
        break;
      case keys::kF2:
        ExportDocument(app, SaveKind::kText);
        return true;
      case keys::kF3:
        ExportDocument(app, SaveKind::kSvg);
        return true;
      case keys::kF4:
        CopyToClipboard(app);
        return true;
      default:
        break;
    }
  }
}

}  // namespace tiva::files
