#include "print/printer_output.hpp"

#include <array>
#include <utility>

#include "console/cp437.hpp"
#include "core/app.hpp"
#include "print/print_menu.hpp"

namespace tiva::print {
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
  app.con.ReadKey();
}

}  // namespace

SpoolerWait::SpoolerWait(App& app)
    : app_(app), giveUp_([this] {
        if (pending_) return true;
        try {
          app_.con.KeyReady();
        } catch (...) {
          pending_ = std::current_exception();
          return true;
        }
        return false;
      }) {}

void SpoolerWait::Resume() {
  if (pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
}

bool CheckPrinter(App& app) {
  core::PrinterState state = core::PrinterState::NotReady;
  std::string reason;
  if (app.printer) {
    app.con.Present();
    SpoolerWait wait(app);
    state = app.printer->Check(wait.GiveUp(), reason);
    wait.Resume();
  }
  if (state == core::PrinterState::Ready) return true;
  if (state == core::PrinterState::Failed) {
    ShowPrintFailure(app, reason);
    return false;
  }
  app.con.SetForeground(kNotReadyColour);
  app.con.GotoCell(kNoticeCol, 25);
  app.con.WriteText("PRINTER NOT READY");
  WaitForOneKey(app);
  app.con.SetForeground(11);
  return false;
}

std::string_view PrinterControlBytes(int number) {
  if (number < 0 || number >= static_cast<int>(kControls.size())) return {};
  return kControls[static_cast<std::size_t>(number)];
}

void PrintJob::WriteLine(std::string_view line) {
  for (const char ch : line) {
    const auto byte = static_cast<unsigned char>(ch);
    data_.raw += byte < 32 || byte == 127 ? '?' : ch;
  }
  data_.raw += "\r\n";
  TextLine(line);
}

void PrintJob::Control(int number) {
  data_.raw += PrinterControlBytes(number);
  if (number == kFormFeedControl) pageBreak_ = !data_.text.empty();
  if (number == kLineFeedControl) TextLine({});
}

void PrintJob::TextLine(std::string_view line) {
  if (pageBreak_) data_.text += '\f';
  pageBreak_ = false;
  const std::size_t lineStart = data_.text.size();
  for (const char ch : line)
    cp437::AppendUtf8(data_.text, cp437::ToUnicode(static_cast<std::uint8_t>(ch)));
  // A blank at the end could make the line too long for the page and wrap it.
  while (data_.text.ends_with(' ') && data_.text.size() > lineStart)
    data_.text.pop_back();
  data_.text += '\n';
}

void PrintJob::Finish() {
  if (data_.raw.empty()) return;
  // The spooler may take a moment: the notice or progress line is on screen meanwhile.
  app_.con.Present();
  std::string failure = "no printer";
  if (app_.printer) {
    SpoolerWait wait(app_);
    failure = app_.printer->Submit(title_, data_, wait.GiveUp());
    wait.Resume();
  }
  data_ = {};
  pageBreak_ = false;
  if (!failure.empty()) ShowPrintFailure(app_, failure);
}

void ShowPrintFailure(App& app, std::string_view reason) {
  // The whole of row 25 but its last column, which text output must not reach; the reason gives
  // way to the key prompt.
  const std::string tail = " - press any key";
  std::string text = "Printing failed: " + std::string(reason);
  text.resize(79 - tail.size(), ' ');
  text += tail;
  for (char& ch : text) {
    if (static_cast<unsigned char>(ch) < 32) ch = ' ';
  }
  app.con.SetForeground(kFailureColour);
  app.con.GotoCell(1, 25);
  app.con.WriteText(text);
  WaitForOneKey(app);
  DrawPrintStatusLine(app);
}

}  // namespace tiva::print
