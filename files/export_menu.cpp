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
#include "files/text_file.hpp"
#include "format/drawing_text.hpp"
#include "format/svg_drawing.hpp"

namespace tiva::files {
namespace {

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
  core::RestoreScreen(app);
  const auto lines = DocumentLines(app);
  if (lines.empty()) {
    con.Bell();
    return;
  }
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
