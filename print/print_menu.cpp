#include "print/print_menu.hpp"

#include <string>

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"
#include "format/print_pages.hpp"
#include "print/print_document.hpp"
#include "print/printer_output.hpp"

namespace tiva::print {
namespace {

constexpr core::ClickZone kPrintZones[] = {{16, 30, keys::kF2}, {32, 48, keys::kF3}};

constexpr int kNoticeCol = 53;
constexpr int kPrintingColour = 138;  // blinking light green

// Acts on a key of the menu; false when the Print menu is to end.
bool Dispatch(App& app, std::uint8_t scan) {
  switch (scan) {
    case keys::kF2:
      // The notice shows while the spooler is asked, too.
      app.con.SetForeground(kPrintingColour);
      app.con.GotoCell(kNoticeCol, 25);
      app.con.WriteText("Printing Screen  ");
      app.con.SetForeground(11);
      if (CheckPrinter(app)) PrintScreen(app);
      break;
    case keys::kF3:
      return PrintDocument(app);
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
  return true;
}

}  // namespace

void DrawPrintStatusLine(App& app) {
  static const core::StatusLine line{
      "Sc             F2=             F3=                                     ESC=",
      {{19, "Print Screen"}, {35, "Print Document"}, {76, "Exit"}}};
  core::DrawStatusLine(app.con, line, core::ViewLabel(app));
}

void PrintMenu(App& app) {
  for (;;) {
    const core::Input in = core::ReadMenuInput(app, kPrintZones, true);
    if (in.key == keys::kEsc) return;
    const bool goOn = in.key != 0 || Dispatch(app, in.scan);
    app.con.GotoCell(kNoticeCol, 25);
    app.con.WriteText(std::string(17, ' '));
    core::HidePointer(app);
    if (!goOn) return;
  }
}

void PrintScreen(App& app) {
  core::HidePointer(app);
  const std::string mode = app.config.FormfeedMode();
  PrintJob job(app, "TIVA screen");
  if (FormfeedBefore(mode)) SendPrinterControl(job, kFormFeedControl);
  for (std::string& line : core::ViewLines(app, 1, 1, kScreenCols, core::kEditRows)) {
    for (char& ch : line)
      ch = format::TranslateArrowhead(ch);
    job.WriteLine(line);
  }
  if (FormfeedAfter(mode)) SendPrinterControl(job, kFormFeedControl);
  job.Finish();
}

}  // namespace tiva::print
