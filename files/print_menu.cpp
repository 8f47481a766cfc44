#include "files/print_menu.hpp"

#include <string>

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"
#include "files/print_document.hpp"
#include "files/printer_output.hpp"

namespace tiva::files {
namespace {

constexpr core::ClickZone kPrintZones[] = {{16, 30, keys::kF2}, {32, 48, keys::kF3}};

constexpr int kNoticeCol = 53;
constexpr int kPrintingColour = 138;  // blinking light green

void Dispatch(App& app, std::uint8_t scan) {
  auto& st = app.st;
  switch (scan) {
    case keys::kF2:
      // The notice shows while the spooler is asked, too.
      app.con.SetForeground(kPrintingColour);
      app.con.GotoCell(kNoticeCol, 25);
      app.con.WriteText("Printing Screen  ");
      app.con.SetForeground(11);
      if (CheckPrinter(app)) {
        PrintScreen(app);
        st.lastKey = 0;
        st.lastScan = 0;
      }
      break;
    case keys::kF3:
      PrintDocument(app);
      break;
    case keys::kPgDn:
    case keys::kPgUp:
      core::PageInMode(app, scan, [&] { DrawPrintStatusLine(app); });
      break;
    case keys::kF1:
      core::ShowHelp(app, core::kHelpPrint);
      break;
    default:
      break;
  }
}

}  // namespace

void DrawPrintStatusLine(App& app) {
  static const core::StatusLine line{
      "Sc             F2=             F3=                                     ESC=",
      {{19, "Print Screen"}, {35, "Print Document"}, {76, "Exit"}}};
  core::DrawStatusLine(app.con, line, core::ViewLabel(app));
}

void PrintMenu(App& app) {
  auto& st = app.st;
  do {
    core::ReadMenuInput(app, kPrintZones, true);
    if (st.lastKey == keys::kEsc) return;
    if (st.lastKey == 0) Dispatch(app, st.lastScan);
    app.con.GotoCell(kNoticeCol, 25);
    app.con.WriteText(std::string(17, ' '));
    core::HidePointer(app);
  } while (st.lastKey != keys::kEsc);
}

void PrintScreen(App& app) {
  core::HidePointer(app);
  const std::string mode = app.config.FormfeedMode();
  PrintJob job(app, "TIVA screen");
  if (FormfeedBefore(mode)) SendPrinterControl(job, kFormFeedControl);
  for (std::string& line : core::ViewLines(app, 1, 1, kScreenCols, core::kEditRows)) {
    for (char& ch : line)
      ch = TranslateArrowhead(ch);
    job.WriteLine(line);
  }
  if (FormfeedAfter(mode)) SendPrinterControl(job, kFormFeedControl);
  job.Finish();
}

}  // namespace tiva::files
