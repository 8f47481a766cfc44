#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "app/main_loop.hpp"
#include "console/curses_terminal.hpp"
#include "core/app.hpp"
#include "files/cups_printer.hpp"
#include "files/hang_up_save.hpp"

namespace {

// The one place where a request from outside to end (a termination signal, a terminal that went
// away) is handled, before the terminal is given back. Unsaved work is kept in a file of its own;
// SIGINT and SIGQUIT count too, as the terminal in raw mode never sends them: they come from
// outside. `note` tells, once the terminal is given back, where the drawing went.
int OnTerminationRequest(tiva::App& app, const tiva::TerminationRequest& /*request*/,
                         std::string& note) {
  const bool unsaved = tiva::files::HasUnsavedDrawing(app);
  if (const std::string path = tiva::files::SaveOnTermination(app); !path.empty()) {
    note = "tiva: the unsaved drawing was kept in " + path;
  } else if (unsaved) {
    note = "tiva: the unsaved drawing could not be kept: no place would take a new file";
  }
  return 0;
}

void Say(std::FILE* stream, const std::string& line) {
  std::fprintf(stream, "%s\n", tiva::app::Printable(line).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // Only the character set matters (UTF-8 or not); the program's texts are English, so the
  // system's messages stay English too, and no other locale file is read at start.
  std::setlocale(LC_CTYPE, "");
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const auto cmd = tiva::app::ParseCommandLine(args);
  if (cmd.action != tiva::app::CommandLine::Action::kEdit) {
    return tiva::app::RunWithoutTerminal(cmd, stdout, stderr);
  }
  // A file that cannot be read is named before the screen is taken.
  if (!cmd.file.empty()) {
    std::string bytes;
    if (std::string reason = tiva::app::ReadWholeFile(cmd.file, bytes); !reason.empty()) {
      Say(stderr, "tiva: " + cmd.file + ": " + reason);
      return 1;
    }
  }
  std::string refusal;
  auto terminal = tiva::CursesTerminal::Open(&refusal);
  if (!terminal) {
    Say(stderr, "tiva: " + refusal);
    return 1;
  }
  terminal->InstallSignalHandlers();
  int code = 0;
  std::string message;
  std::string note;
  {
    tiva::App app(*terminal);
    app.printer = tiva::files::MakeCupsPrinter();
    terminal->SetQuitWhileSmall([&app] { return !app.st.modified; });
    try {
      tiva::app::Run(app, cmd.file);
    } catch (const tiva::ProgramEnd& end) {
      code = end.exitCode;
      message = end.message;
    } catch (const tiva::QuitRequest&) {
      code = 0;
    } catch (const tiva::TerminationRequest& request) {
      code = OnTerminationRequest(app, request, note);
    }
    terminal->SetQuitWhileSmall(nullptr);
  }
  terminal->Restore();
  if (!message.empty()) Say(stdout, message);
  if (!note.empty()) Say(stderr, note);
  return code;
}
