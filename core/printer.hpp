#pragma once
// The printer: the system's print spooler, reached through one narrow interface so that tests can
// record what a print run sends.

#include <functional>
#include <string>
#include <string_view>

namespace tiva::core {

// One print run in both forms a destination may take: the bytes a parallel printer would receive
// (code page 437, CR LF, Epson control codes), and the same pages as UTF-8 plain text with form
// feeds between pages and no control codes.
struct PrintData {
  std::string raw;
  std::string text;
};

enum class PrinterState {
  Ready,     // a default destination exists, accepts jobs and is not stopped
  NotReady,  // there is none, it is stopped or refuses jobs
  Failed,    // the spooler could not be reached or asked; the reason says why
};

class Printer {
 public:
  // Asked a few times a second while the spooler is waited for; true gives the wait up, and the
  // call then fails.
  using GiveUp = std::function<bool()>;

  virtual ~Printer() = default;
  virtual PrinterState Check(const GiveUp& giveUp, std::string& reason) = 0;
  // Sends one job to the default destination: the raw bytes to a raw queue, the text to any
  // other. Returns an empty string, or why it failed.
  virtual std::string Submit(std::string_view title, const PrintData& data,
                             const GiveUp& giveUp) = 0;
};

}  // namespace tiva::core
