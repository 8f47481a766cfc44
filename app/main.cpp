#include <clocale>
#include <cstdio>
#include <string>

#include "app/main_loop.hpp"
#include "console/curses_terminal.hpp"
#include "core/app.hpp"
#include "files/cups_printer.hpp"
#include "files/hang_up_save.hpp"

namespace {

// The one place where a request from outside to end (SIGTERM, SIGINT, SIGHUP, a terminal that
// went away) is handled, before the terminal is given back. Unsaved work is kept in a file of its
// own; SIGINT counts too, as the terminal in raw mode never sends it: it comes from outside.
int OnTerminationRequest(tiva::App& app, const tiva::TerminationRequest& /*request*/) {
  tiva::files::SaveOnTermination(app);
  return 0;
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  auto terminal = tiva::CursesTerminal::Open();
  if (!terminal) {
    std::fputs("tiva: needs a terminal\n", stderr);
    return 1;
  }
  terminal->InstallSignalHandlers();
  int code = 0;
  std::string message;
  {
    tiva::App app(*terminal);
    app.printer = tiva::files::MakeCupsPrinter();
    try {
      tiva::app::Run(app);
    } catch (const tiva::ProgramEnd& end) {
      code = end.exitCode;
      message = end.message;
    } catch (const tiva::TerminationRequest& request) {
      code = OnTerminationRequest(app, request);
    }
  }
  terminal->Restore();
  if (!message.empty()) std::printf("%s\n", message.c_str());
  return code;
}
