#include <sys/stat.h>

#include <cctype>
#include <string>
#include <string_view>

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
#include "files/shown_name.hpp"
#include "files/text_file.hpp"
#include "format/drawing_text.hpp"
#include "format/svg_drawing.hpp"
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
  const bool yes = widgets::ReadYesNo(con);
  con.SetForeground(11);
  core::RestoreScreen(app);
  return yes;
}

constexpr core::ClickZone kExportZones[] = {
    {16, 27, keys::kF2}, {30, 40, keys::kF3}, {43, 54, keys::kF4}};

// The Document as a text or SVG file, named with the picker and the name dialog as saving names
// a document.
void ExportDocument(App& app, SaveKind kind) {
  auto& con = app.con;
  const bool text = kind == SaveKind::kText;
  const std::string picked =
      PickFile(app, app.config.DataPath() + (text ? "*.txt" : "*.svg"), core::kHelpSave);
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
  core::RestoreScreen(app);
  const auto lines = DocumentLines(app);
  if (lines.empty()) {
    con.Bell();
    return;
  }
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && !ConfirmReplace(app, path)) return;
  WriteTextFile(app, path, {text ? format::ExportUtf8(lines) : format::DrawingToSvg(lines)}, "");
}

void CopyToClipboard(App& app) {
  app.con.ClearScreen();
  core::RestoreScreen(app);
  DrawMarkClipboardStatusLine(app);
  MarkRectangle(app, DrawMarkClipboardStatusLine, [&](const Rectangle& r) {
    app.con.CopyToClipboard(
        format::ExportUtf8(core::ViewLines(app, r.left, r.top, r.right, r.bottom)));
  });
}

}  // namespace

bool ExportMenu(App& app) {
  for (;;) {
    const core::Input in = ReadFileMenuInput(app, kExportZones, DrawExportStatusLine);
    if (in.key == keys::kEsc) return false;
    switch (in.scan) {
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
