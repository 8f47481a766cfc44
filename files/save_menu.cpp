#include <algorithm>
#include <cctype>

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
#include "screens/images.hpp"
#include "screens/screen_image.hpp"
#include "widgets/field_editor.hpp"

namespace tiva::files {
namespace {

constexpr int kNameLength = 8;

constexpr core::ClickZone kSaveZones[] = {
    {16, 31, keys::kF2}, {34, 55, keys::kF3}, {58, 66, keys::kF4}};

struct KindText {
  int titleCol;
  std::string_view title;
  std::string_view extension;  // as shown; the file's is in lower case
};

constexpr KindText kKinds[] = {
    {30, "SAVE DOCUMENT TO FILE", "PIC"},
    {27, "SAVE PARTIAL SCREEN TO FILE", "CUT"},
    {29, "EXPORT DOCUMENT AS TEXT", "TXT"},
    {30, "EXPORT DOCUMENT AS SVG", "SVG"},
};

// The name the field offers for the file given at start: its name without the directory and
// without ".pic", as it fits the field.
std::string OfferedName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  constexpr std::string_view kExtension = ".pic";
  if (name.size() > kExtension.size() &&
      std::equal(kExtension.begin(), kExtension.end(), name.end() - kExtension.size(),
                 [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
    name.resize(name.size() - kExtension.size());
  }
  return FitName(name, kNameLength);
}

// Names the file of a save: one chosen in the picker (whose name printing then offers), else one
// typed in the name dialog (and printing offers none). Nothing when the user cancelled.
std::optional<std::string> ChooseFile(App& app, SaveKind kind) {
  auto& st = app.st;
  st.printFileName.clear();
  const std::string picked =
      PickFile(app, app.config.DataPath() + (kind == SaveKind::kDocument ? "*.pic" : "*.cut"),
               core::kHelpSave);
  st.printFileName = picked;
  app.con.CursorOff();
  if (!picked.empty()) return app.config.DataPath() + picked;
  return SaveNameDialog(app, kind);
}

}  // namespace

std::optional<std::string> SaveNameDialog(App& app, SaveKind kind) {
  auto& con = app.con;
  const KindText& text = kKinds[static_cast<int>(kind)];
  screens::ShowScreenImage(con, screens::SaveDialogImage());
  con.SetBackground(7);
  con.SetForeground(0);
  con.GotoCell(text.titleCol, 4);
  con.WriteText(text.title);
  con.SetBackground(0);
  con.SetForeground(14);
  con.GotoCell(45, 17);
  con.WriteText(text.extension);
  con.SetForeground(11);
  // The Document's file comes up with its name, and the Document is stored in that very file when
  // the name is kept.
  const std::string& given = app.st.documentPath;
  const std::string offered =
      kind == SaveKind::kDocument && !given.empty() ? OfferedName(given) : std::string();
  std::string name = offered;
  con.GotoCell(32, 10);
  con.WriteLiteral(name);
  con.CursorOn();
  const widgets::FormField field{&name,
                                 {32, 10, kNameLength, true, true, &widgets::kFileNameChars}};
  const bool entered =
      widgets::RunForm(app, {&field, 1}, static_cast<int>(name.size()), core::kHelpSave);
  con.CursorOff();
  if (!entered) {
    con.ClearScreen();
    core::RestoreScreen(app);
    return std::nullopt;
  }
  if (!offered.empty() && name == offered) return given;
  std::string extension(text.extension);
  for (char& c : extension)
    c = static_cast<char>(c - 'A' + 'a');
  return app.config.DataPath() + name + "." + extension;
}

void SaveMenu(App& app) {
  auto& st = app.st;
  auto& con = app.con;
  st.mouseButtons = 0;
  const std::string savedName = st.printFileName;
  core::HidePointer(app);
  core::StoreView(app);

  std::uint8_t code = 0;
  for (;;) {
    const core::Input in = ReadFileMenuInput(app, kSaveZones, DrawSaveStatusLine);
    code = in.scan;
    if (in.key == keys::kEsc) {
      con.ClearScreen();
      core::RestoreScreen(app);
      st.printFileName = savedName;
      st.mouseButtons = 0;
      return;
    }
    if (code == keys::kF1) core::ShowHelp(app, core::kHelpSave);
    if (code == keys::kF4 && ExportMenu(app)) {
      st.printFileName = savedName;
      con.CursorOff();
      return;
    }
    if (code == keys::kF2 || code == keys::kF3) break;
  }

  const bool document = code == keys::kF2;
  const auto path = ChooseFile(app, document ? SaveKind::kDocument : SaveKind::kPartialScreen);
  if (!path) {
    st.printFileName = savedName;
    return;
  }
  con.ClearScreen();
  core::RestoreScreen(app);
  if (document) {
    WriteDocumentFile(app, *path);
  } else {
    DrawMarkCutStatusLine(app);
    MarkAndWriteCutFile(app, *path);
    st.printFileName = savedName;
  }
  con.CursorOff();
}

void QuickSave(App& app) {
  auto& st = app.st;
  auto& con = app.con;
  core::HidePointer(app);
  // A preview goes first: the save area must hold the screen without it.
  if (con.ScreenCovered()) core::RestoreScreen(app);
  if (!st.documentPath.empty()) {
    WriteDocumentFile(app, st.documentPath);
    return;
  }
  // No file yet: Save Document names one.
  const std::string savedName = st.printFileName;
  core::StoreView(app);
  const auto path = ChooseFile(app, SaveKind::kDocument);
  if (!path) {
    st.printFileName = savedName;
    return;
  }
  con.ClearScreen();
  core::RestoreScreen(app);
  WriteDocumentFile(app, *path);
  con.CursorOff();
}

}  // namespace tiva::files
