#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "app/main_loop.hpp"
#include "console/curses_signals.hpp"
#include "console/curses_terminal.hpp"
#include "core/app.hpp"
#include "files/hang_up_save.hpp"
#include "print/cups_printer.hpp"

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

// Whether the file given to edit can be: a plain file that can be read, or the name of a new
// file in a directory that exists. Anything else (a pipe, a device, the terminal itself) is
// refused without reading it, as it could block the start or never end. Returns the reason for
// a refusal, or "".
std::string CheckStartFile(const std::string& path, bool& exists) {
  exists = false;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return std::strerror(errno);
    const auto slash = path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "."
                                  : slash == 0               ? "/"
                                                             : path.substr(0, slash);
    struct stat parent {};
    if (::stat(directory.c_str(), &parent) != 0 || !S_ISDIR(parent.st_mode))
      return std::strerror(ENOENT);
    return {};
  }
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  if (!S_ISREG(info.st_mode)) return "not a plain file";
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  char byte = 0;
  std::string reason;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = "not a plain file";
  } else if (::read(fd, &byte, 1) < 0) {
    reason = std::strerror(errno);
  }
  ::close(fd);
  exists = reason.empty();
  return reason;
}

// Whether the terminal takes UTF-8, known before any crash (the handler may not ask).
bool gUtf8Terminal = false;

// From the handler of a crash signal, once the terminal is given back: the drawing is kept as on a
// request to end, and standard error says where. Async-signal-safe calls only.
void KeepDrawingOnCrash(int /*sig*/) {
  char path[4200];
  if (!tiva::files::SaveOnCrash(path, sizeof path)) return;
  char note[4300] = "tiva: the unsaved drawing was kept in ";
  std::size_t n = std::strlen(note);
  // The path as characters: no control byte reaches the terminal (in UTF-8 the C1 controls are
  // two bytes, C2 80-9F).
  for (std::size_t i = 0; path[i] != '\0' && n + 2 < sizeof note; ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    const auto next = static_cast<unsigned char>(path[i + 1]);
    if (gUtf8Terminal && byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
      note[n++] = '?';
      ++i;
    } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !gUtf8Terminal)) {
      note[n++] = '?';
    } else {
      note[n++] = static_cast<char>(byte);
    }
  }
  note[n++] = '\n';
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, note, n);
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
  // A file that cannot be edited is named before the screen is taken.
  bool exists = false;
  if (!cmd.file.empty()) {
    if (std::string reason = CheckStartFile(cmd.file, exists); !reason.empty()) {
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
    app.printer = tiva::print::MakeCupsPrinter();
    // Save Document offers to store the drawing in the file given, a new one as well.
    app.st.documentPath = cmd.file;
    terminal->SetQuitWhileSmall([&app] { return !app.doc.Modified(); });
    gUtf8Terminal = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    tiva::files::PrepareCrashRescue(&app);
    tiva::console::signals::SetCrashHook(KeepDrawingOnCrash);
    try {
      tiva::app::Run(app, exists ? cmd.file : std::string());
    } catch (const tiva::ProgramEnd& end) {
      code = end.exitCode;
      message = end.message;
    } catch (const tiva::QuitRequest&) {
      code = 0;
    } catch (const tiva::TerminationRequest& request) {
      code = OnTerminationRequest(app, request, note);
    }
    terminal->SetQuitWhileSmall(nullptr);
    tiva::console::signals::SetCrashHook(nullptr);
    tiva::files::PrepareCrashRescue(nullptr);
  }
  terminal->Restore();
  if (!message.empty()) Say(stdout, message);
  if (!note.empty()) Say(stderr, note);
  // The screen was taken at once: only now can this be read.
  if (!terminal->Notice().empty()) Say(stderr, terminal->Notice());
  return code;
}
