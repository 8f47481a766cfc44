#pragma once
// What both kinds of printing share: readiness, the control sequences, the arrowhead translation,
// and the bytes of one print run gathered into one job.

#include <exception>
#include <string>
#include <string_view>

#include "core/printer.hpp"

namespace tiva {
struct App;
}

namespace tiva::print {

inline constexpr int kFormFeedControl = 5;
inline constexpr int kLineFeedControl = 12;

// Asks the spooler whether the printer takes jobs; the caller has said on screen what is going
// on. When it does not, row 25 says so until a key (the blinking notice, or why the spooler could
// not be asked) and the result is false; the caller wipes the notice.
bool CheckPrinter(App& app);

// What the editor does while the spooler is waited for: a request to end (or a terminal that went
// away) gives the wait up and is taken up again by Resume once the spooler call has returned.
class SpoolerWait {
 public:
  explicit SpoolerWait(App& app);
  const core::Printer::GiveUp& GiveUp() const { return giveUp_; }
  void Resume();

 private:
  App& app_;
  std::exception_ptr pending_;
  core::Printer::GiveUp giveUp_;
};

// Form feeds around a print run by the form-feed setting: "1" before, "2" after, "3" both;
// anything else none.
inline bool FormfeedBefore(std::string_view mode) {
  return mode == "1" || mode == "3";
}
inline bool FormfeedAfter(std::string_view mode) {
  return mode == "2" || mode == "3";
}

// The bytes of printer control sequence 0..14; empty for any other number.
std::string_view PrinterControlBytes(int number);

// The pages of one print run, sent to the printer as one job when the run ends. They are kept in
// two forms. The raw bytes, for a printer of code page 437 text: CR LF line ends, the control
// sequences as sent, and a drawing's own control-range characters as '?', so that none of them
// moves the paper or starts a printer command. And UTF-8 text, for a destination whose spooler
// lays out the page: each character as the screen shows it, no trailing blanks, and a form feed
// only between pages, so that the spooler makes exactly the pages printed here.
class PrintJob {
 public:
  PrintJob(App& app, std::string title) : app_(app), title_(std::move(title)) {}
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // A line of characters and its end.
  void WriteLine(std::string_view line);
  // Control sequence 0..14; another number sends nothing.
  void Control(int number);

  // Submits the job (nothing when no byte was sent); what is on screen stays while the spooler
  // works. A failure is told on row 25 until a key; the caller's status line is drawn again
  // afterwards.
  void Finish();

 private:
  void TextLine(std::string_view line);

  App& app_;
  std::string title_;
  core::PrintData data_;
  // A form feed waits in the text until a line follows it.
  bool pageBreak_ = false;
};

inline void SendPrinterControl(PrintJob& job, int number) {
  job.Control(number);
}

// "Printing failed: REASON - press any key" on row 25 until a key, then the Print menu's status
// line.
void ShowPrintFailure(App& app, std::string_view reason);

}  // namespace tiva::print
