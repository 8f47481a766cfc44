#include "files/install.hpp"

#include <sys/stat.h>

#include <string>

#include "core/app.hpp"
#include "core/config_block.hpp"
#include "core/document.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"
#include "core/user_settings.hpp"
#include "files/shown_name.hpp"
#include "screens/images.hpp"
#include "screens/screen_image.hpp"
#include "widgets/field_editor.hpp"

namespace tiva::files {
namespace {

constexpr widgets::FieldPlace kPathField{17, 14, 40, false, false, &widgets::kPathChars};
constexpr widgets::FieldPlace kFormfeedField{48, 18, 1, false, true, &widgets::kDigits1To4};

// A path is taken when the DOS-style search for it followed by "*" finds an entry and it names
// a directory: a path that is only the beginning of a name would send every later save to a
// directory that does not exist. A lone character other than the root is never a path.
bool PathExists(App& app, const std::string& path) {
  if (path.size() == 1 && path != "/") return false;
  bool found = false;
  const int code = app.Fs().List(path + "*", true, [&](const std::string&) {
    found = true;
    return false;
  });
  if (code != 0 || !found) return false;
  const std::string directory = path.back() == '/' ? path : path + "/";
  return app.Fs().List(directory + ".", true, [](const std::string&) { return false; }) == 0;
}

// A typed path is taken only when it exists; an empty one keeps the data directory.
bool AcceptPath(App& app, const std::string& path, std::string& candidate) {
  if (path.empty()) return true;
  if (!PathExists(app, path)) {
    app.con.GotoCell(1, 25);
    app.con.WriteText("Invalid Path or Directory");
    app.con.Bell();
    return false;
  }
  candidate = path.back() == '/' ? path : path + '/';
  return true;
}

// The line under the heading ends inside the dialog's box; a longer path shows its end.
std::string Fitted(const std::string& path) {
  constexpr std::size_t kRoom = 47;
  if (path.size() <= kRoom) return path;
  return "..." + path.substr(path.size() - (kRoom - 3));
}

void Leave(App& app) {
  app.con.SetForeground(11);
  app.con.SetBackground(0);
  app.con.CursorOff();
  core::RestoreScreen(app);
  if (app.st.mousePresent) app.st.mouseActive = true;
}

constexpr std::uint8_t kReportColours = 15 + 16 * 4;  // white on red

// A path for row 25, as characters.
std::string Shown(const std::string& path) {
  return NameCharacters(core::ShownPath(path));
}

// A reason of the settings layer with the path it names set apart, so that only the path is
// shortened on row 25: "PATH: why" or "no settings block in PATH"; reasons without a path are
// words alone.
core::Row25Message Reason(std::string before, const std::string& reason) {
  auto start = reason.find('/');
  if (const auto home = reason.find("~/"); home < start) start = home;
  if (start == std::string::npos || (start > 0 && reason[start - 1] != ' ')) {
    return {before + reason};
  }
  auto end = reason.rfind(": ");
  if (end == std::string::npos || end < start) end = reason.size();
  return {before + reason.substr(0, start), NameCharacters(reason.substr(start, end - start)),
          reason.substr(end)};
}

// Stores the settings where this user's later runs find them: in the executable when the user may
// rewrite it, else in the user's settings file. A settings file that already exists is kept up to
// date either way, as it overrides the executable. Returns the message for row 25: where they
// went, and what failed.
core::Row25Message Store(App& app) {
  const std::string inProgram = core::RewriteConfigBlock(app.executablePath, app.config);
  const std::string& file = app.settingsPath;
  struct stat info {};
  const bool fileExists = !file.empty() && ::lstat(file.c_str(), &info) == 0;
  if (inProgram.empty() && !fileExists) return {" Settings stored in ", Shown(app.executablePath)};
  if (file.empty()) return Reason(" Settings not stored: ", inProgram);
  const std::string inFile = core::WriteUserSettings(file, app.config);
  if (inFile.empty()) return {" Settings stored in ", Shown(file)};
  if (!inProgram.empty()) return Reason(" Settings not stored: ", inFile);
  // Stored all the same; the file that would override them could not be brought up to date.
  const auto why = inFile.rfind(": ");
  return {" Settings stored in ", Shown(app.executablePath),
          "; settings file" + (why == std::string::npos ? ": " + inFile : inFile.substr(why))};
}

}  // namespace

void Install(App& app) {
  auto& con = app.con;
  auto& st = app.st;
  core::HidePointer(app);
  core::StoreView(app);
  con.ClearScreen();
  screens::ShowScreenImage(con, screens::InstallDialogImage());
  con.SetBackground(1);
  con.SetForeground(15);
  con.GotoCell(48, 18);
  con.WriteText(app.config.FormfeedMode());
  st.mouseActive = false;
  core::ShowPointer(app);

  std::string path, formfeed, candidate;
  con.GotoCell(17, 11);
  con.SetForeground(15);
  std::string existing = app.config.DataPath();
  if (existing.empty()) existing = app.Fs().CurrentDirectory();
  con.WriteLiteral(Fitted(NameCharacters(existing)));
  con.SetForeground(14);

  const widgets::FormField fields[] = {
      {&path, kPathField, [&] { return AcceptPath(app, path, candidate); }},
      {&formfeed, kFormfeedField},
  };
  if (!widgets::RunForm(app, fields, 0, core::kHelpInstall)) {
    Leave(app);
    return;
  }
  if (!formfeed.empty()) app.config.SetFormfeedMode(formfeed);
  if (!path.empty()) app.config.SetDataPath(candidate);
  const core::Row25Message report = Store(app);
  Leave(app);
  // The values stay in force for this run even when storing them failed.
  core::ShowRow25Message(con, report, ". Press any key", kReportColours);
}

}  // namespace tiva::files
