#pragma once
// What both kinds of printing share: readiness, the control sequences, the arrowhead translation,
// and the bytes of one print run gathered into one job.

#include <string>
#include <string_view>

namespace tiva {
struct App;
}

namespace tiva::files {

inline constexpr int kFormFeedControl = 5;

// The printer exists and takes jobs; false when no printer is installed.
bool PrinterReady(App& app);

// The blinking notice on row 25, until a key; the caller wipes it.
void ShowPrinterNotReady(App& app);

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

// ► ◄ ▲ ▼ as > < ^ v; every other byte unchanged.
char TranslateArrowhead(char ch);
void TranslateArrowheads(std::string& line);

// The bytes of one print run, sent to the printer as one job when the run ends.
class PrintJob {
 public:
  PrintJob(App& app, std::string title) : app_(app), title_(std::move(title)) {}
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  void Write(std::string_view bytes) { bytes_ += bytes; }
  void WriteLine(std::string_view line) {
    bytes_ += line;
    bytes_ += "\r\n";
  }

  // Submits the job (nothing when no byte was sent). A failure is told on row 25 until a key;
  // the caller's status line is drawn again afterwards.
  void Finish();

 private:
  App& app_;
  std::string title_;
  std::string bytes_;
};

// Control sequence 0..14 into the run's bytes; another number sends nothing.
inline void SendPrinterControl(PrintJob& job, int number) {
  job.Write(PrinterControlBytes(number));
}

}  // namespace tiva::files
