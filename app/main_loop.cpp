#include "app/main_loop.hpp"

#include <sys/stat.h>

#include <cctype>

#include "app/more_menu.hpp"
#include "app/run_mode.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"
#include "core/user_settings.hpp"
#include "files/document_file.hpp"
#include "files/hang_up_save.hpp"
#include "screens/images.hpp"
#include "screens/screen_image.hpp"
#include "widgets/question.hpp"

namespace tiva::app {
namespace {

constexpr core::ClickZone kMainZones[] = {
    {15, 23, keys::kF2}, {26, 33, keys::kF3}, {36, 48, keys::kF4},
    {51, 57, keys::kF5}, {60, 67, keys::kF6}, {72, 79, keys::kF10},
};

[[noreturn]] void EndProgram(App& app) {
  app.con.CursorOn();
  app.con.SetForeground(15);
  app.con.ClearScreen();
  throw ProgramEnd{0};
}

void Dispatch(App& app, std::uint8_t scan) {
  switch (scan) {
    case keys::kF1:
      core::ShowHelp(app, core::kHelpMain);
      return;
    case keys::kF2:
      core::RunMode(app, core::Mode::kShapes);
      break;
    case keys::kF3:
      core::RunMode(app, core::Mode::kLines);
      break;
    case keys::kF4:
      core::RunMode(app, core::Mode::kCharacters);
      break;
    case keys::kF5:
      core::RunMode(app, core::Mode::kText);
      break;
    case keys::kF6:
      core::RunMode(app, core::Mode::kErase);
      break;
    case keys::kF10:
      MoreMenu(app);
      break;
    case keys::kPgDn:
      core::PageDown(app);
      break;
    case keys::kPgUp:
      core::PageUp(app);
      break;
    default:
      return;
  }
  core::DrawMainStatusLine(app.con, core::ViewLabel(app));
}

// Loads the file given at start, as Load Document would. Its name is offered for printing when
// the file lies in the data directory, which is where printing looks.
void LoadStartFile(App& app, const std::string& path) {
  if (!files::ReadDocumentFile(app, path)) return;
  const std::string name = path.substr(path.rfind('/') + 1);
  struct stat given {};
  struct stat inData {};
  if (name.size() <= 12 && ::stat(path.c_str(), &given) == 0 &&
      ::stat((app.config.DataPath() + name).c_str(), &inData) == 0 &&
      given.st_dev == inData.st_dev && given.st_ino == inData.st_ino) {
    app.st.printFileName = name;
  }
}

}  // namespace

void StartUp(App& app) {
  auto& con = app.con;
  auto& st = app.st;
  con.ClearScreen();
  if (app.freeMemory() < kMinimumFreeMemory) {
    con.WriteText("Insufficient Memory to run TIVA.\r\n");
    throw ProgramEnd{0, "Insufficient Memory to run TIVA."};
  }
  con.CursorOff();
  screens::ShowScreenImage(con, screens::TitleImage());
  con.SetForeground(15);
  con.SetBackground(0);
  con.WaitKey();
  con.ReadKey();
  con.ClearScreen();
  st.mouseActive = st.mousePresent;
  if (!st.mousePresent) {
    st.cursorCol = 1;
    st.cursorRow = 1;
  }
  st.viewPosition = 1;
  st.currentChar = 196;
  st.symbol = core::Symbol::kProcess;
  st.lineStyle = core::LineStyle::kSingle;
  st.boxStyle = core::LineStyle::kSingle;
  st.printFileName.clear();
  st.printMargin = std::string(9, ' ');
  st.pointerShown = false;
  st.textBound = false;
  st.linesRestricted = true;
  st.markerShown = false;
  app.doc.Clear();
  app.history.Reset();
  core::ShowView(app);
  core::SetMouseWindow(app, 1, 1, 80, 24);
  con.SetForeground(11);
  st.mouseButtons = 0;
}

void MainLoop(App& app) {
  for (;;) {
    const core::Input in = core::ReadMenuInput(app, kMainZones, false);
    if (in.key == 0) {
      Dispatch(app, in.scan);
    } else if (in.key == keys::kEsc) {
      ConfirmQuit(app);
    }
  }
}

void ConfirmQuit(App& app) {
  auto& con = app.con;
  if (!app.doc.Modified()) EndProgram(app);
  core::HidePointer(app);
  core::StoreView(app);
  widgets::DrawYesNoQuestion(con, "Are you sure you want to exit?",
                             "If you have made any changes and have not saved them, Press N to",
                             "abort the exit or Y to complete the exit.", 69, 27);
  for (;;) {
    const keys::PcKey key = con.ReadKey();
    const auto answer = static_cast<char>(std::toupper(key.code));
    if (answer == 'N') {
      con.SetForeground(11);
      core::RestoreScreen(app);
      return;
    }
    if (answer == 'Y') EndProgram(app);
    // An extended key rings as the two codes it was on a PC.
    con.Bell();
    if (key.code == 0) con.Bell();
  }
}

void Run(App& app, const std::string& startFile) {
  Connect(app);
  core::ReadUserSettings(app.settingsPath, app.config);
  app.st.mousePresent = app.mouse.Reset();
  StartUp(app);
  if (!startFile.empty()) LoadStartFile(app, startFile);
  files::ReportRescueFiles(app);
  core::DrawMainStatusLine(app.con, core::ViewLabel(app));
  MainLoop(app);
}

}  // namespace tiva::app
