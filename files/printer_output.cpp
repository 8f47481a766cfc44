#include "files/printer_output.hpp"

#include <array>

#include "core/app.hpp"
#include "files/print_menu.hpp"

namespace tiva::files {
namespace {

using namespace std::string_view_literals;

// Epson ESC/P sequences, by number.
constexpr std::array<std::string_view, 15> kControls = {
    "\x12"sv,                          // 0 end condensed print
    "\x0F"sv,                          // 1 condensed print
    "\x1B\x41\x0C\x1B\x32"sv,          // 2 line spacing 12/72 inch
    "\x1B\x30"sv,                      // 3 line spacing 1/8 inch
    "\x1B\x33\x18"sv,                  // 4 line spacing 24/216 inch
    "\x0C"sv,                          // 5 form feed
    "\x1B\x2D\x31"sv,                  // 6 underline on
    "\x1B\x2D\x30"sv,                  // 7 underline off
    "\x1B\x47"sv,                      // 8 double-strike on
    "\x1B\x48"sv,                      // 9 double-strike off
    "\x0F\x1B\x53\x01\x1B\x33\x15"sv,  // 10 condensed, subscript, line spacing 21/216 inch
    "\x1B\x54"sv,                      // 11 end subscript and superscript
    "\x0A\x0D"sv,                      // 12 line feed, carriage return
    "\x00"sv,                          // 13 a null byte
    "\x14"sv,                          // 14 end one-line double width
};

constexpr int kNoticeCol = 53;
constexpr int kNotReadyColour = 141;  // blinking light magenta
constexpr int kFailureColour = 12;

void WaitForOneKey(App& app) {
  app.con.WaitKey();
  app.con.ReadKeyCode();
  app.st.lastKey = 0;
}

}  // namespace

bool PrinterReady(App& app) {
  return app.printer && app.printer->Ready();
}

void ShowPrinterNotReady(App& app) {
  app.con.SetForeground(kNotReadyColour);
  app.con.GotoCell(kNoticeCol, 25);
  app.con.WriteText("PRINTER NOT READY");
  WaitForOneKey(app);
  app.con.SetForeground(11);
}

std::string_view PrinterControlBytes(int number) {
  if (number < 0 || number >= static_cast<int>(kControls.size())) return {};
  return kControls[static_cast<std::size_t>(number)];
}

char TranslateArrowhead(char ch) {
  switch (static_cast<unsigned char>(ch)) {
    case 16:
      return '>';
    case 17:
      return '<';
    case 30:
      return '^';
    case 31:
      return 'v';
    default:
      return ch;
  }
}

void TranslateArrowheads(std::string& line) {
  for (char& ch : line)
    ch = TranslateArrowhead(ch);
}

void PrintJob::Finish() {
  if (bytes_.empty()) return;
  // The spooler may take a moment: the notice or progress line is on screen meanwhile.
  app_.con.Present();
  std::string failure =
      app_.printer ? app_.printer->Submit(title_, bytes_) : std::string("no printer");
  bytes_.clear();
  if (failure.empty()) return;
  // The whole of row 25 but its last column, which text output must not reach.
  std::string text = "Printing failed: " + failure;
  const std::string tail = " - press any key";
  text.resize(79 - tail.size(), ' ');
  text += tail;
  for (char& ch : text) {
    if (static_cast<unsigned char>(ch) < 32) ch = ' ';
  }
  app_.con.SetForeground(kFailureColour);
  app_.con.GotoCell(1, 25);
  app_.con.WriteText(text);
  WaitForOneKey(app_);
  app_.st.lastScan = 0;
  DrawPrintStatusLine(app_);
}

}  // namespace tiva::files
