/*
 * Drives the real program inside a private tmux server so end-to-end tests can type keys and read
 * back the screen. Each session makes a temp folder and a shell script that starts the program
 * with an isolated environment, then records its pid, exit status and terminal modes into files
 * there. Every tmux call goes through RunCapture with the session's own socket name, and screen
 * reads poll through WaitFor until they match. ExpectedScreen runs the same keys in-process on a
 * scripted terminal, so both screens can be compared. Helpers at the end poll rows, pass the title
 * screen, quit and inspect processes.
 */
#include "e2e/tmux_session.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "app/main_loop.hpp"
#include "console/scripted_terminal.hpp"
#include "core/app.hpp"
#include "support/file_fixtures.hpp"

namespace tiva::e2e {
namespace {

// Strips only spaces and carriage returns, so tmux captures and in-process rows compare equal
// whatever padding either leaves.
std::string RightTrimmed(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
    line.pop_back();
  return line;
}

// getline drops each newline, and a final newline yields no extra empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(RightTrimmed(line));
  return lines;
}

// Runs a program and returns its standard output; standard input is /dev/null.
std::string RunCapture(const std::vector<std::string>& argv) {
  // The child's stdout feeds the write end out[1]. The parent must close its own copy of that end
  // before reading, or read would never see end of file.
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    // Without TMUX, tmux does not treat the call as nested inside a session the test runner may
    // itself be in. The UTF-8 locale makes captures come back as UTF-8.
    unsetenv("TMUX");
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<char*> args;
    for (const auto& a : argv)
      args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails; _exit skips the forked copy's atexit handlers and test
    // framework state.
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buf[4096];
  // Reads until end of file and retries reads cut short by a signal. Any other error ends the loop
  // with whatever was read so far.
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int status = 0;
  // Reaps the child so it does not linger as a zombie. Its exit status is not looked at.
  waitpid(pid, &status, 0);
  return text;
}

// Single-quotes for sh. Each embedded quote closes the string, adds an escaped quote and reopens
// it, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s)
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Applies one SGR parameter list in order, so later codes win. For example, 91 sets fg 9, and
// 38;5;208 sets fg 208 and skips the two consumed values.
void ApplySgr(const std::vector<int>& params, StyledCell& style) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int p = params[i];
    if (p == 0) {
      style = StyledCell{};
    } else if (p == 1) {
      style.bold = true;
    } else if (p == 22) {
      style.bold = false;
    } else if (p == 5) {
      style.blink = true;
    } else if (p == 25) {
      style.blink = false;
    } else if (p == 7) {
      style.reverse = true;
    } else if (p == 27) {
      style.reverse = false;
    } else if (p >= 30 && p <= 37) {
      style.fg = p - 30;
    } else if (p >= 90 && p <= 97) {
      style.fg = p - 90 + 8;
    } else if (p == 39) {
      style.fg = -1;
    } else if (p >= 40 && p <= 47) {
      style.bg = p - 40;
    } else if (p >= 100 && p <= 107) {
      style.bg = p - 100 + 8;
    } else if (p == 49) {
      style.bg = -1;
    } else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
      (p == 38 ? style.fg : style.bg) = params[i + 2];
      i += 2;
    } else if ((p == 38 || p == 48) && i + 1 < params.size() && params[i + 1] == 2) {
      // Direct RGB colour (38;2;r;g;b) is skipped over as a whole and leaves the style unchanged.
      i += 4;
    }
  }
}

// Turns one captured row with escape sequences into cells that carry the style in force.
std::vector<StyledCell> ParseStyled(const std::string& line) {
  std::vector<StyledCell> cells;
  StyledCell style;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      std::size_t end = i + 2;
      // A CSI sequence ends at its first byte in 0x40..0x7e. Sequences other than SGR ('m') are
      // skipped without effect. An unterminated one ends the scan, because i then moves past the
      // line's end.
      while (end < line.size() && !(line[end] >= 0x40 && line[end] <= 0x7e))
        ++end;
      if (end < line.size() && line[end] == 'm') {
        // Starting with one zero makes a bare ESC[m a reset, and "1;31" parses to {1, 31}.
        std::vector<int> params(1, 0);
        for (std::size_t k = i + 2; k < end; ++k) {
          if (line[k] == ';') {
            params.push_back(0);
          } else {
            params.back() = params.back() * 10 + (line[k] - '0');
          }
        }
        ApplySgr(params, style);
      }
      i = end + 1;
      continue;
    }
    const auto lead = static_cast<unsigned char>(line[i]);
    // The UTF-8 lead byte gives the cell's length: below 0x80 is 1 byte, 110xxxxx is 2, 1110xxxx
    // is 3 (e.g. 0xE2 for box drawing), and anything else is taken as 4.
    std::size_t length = lead < 0x80             ? 1
                         : (lead & 0xe0) == 0xc0 ? 2
                         : (lead & 0xf0) == 0xe0 ? 3
                                                 : 4;
    StyledCell cell = style;
    cell.ch = line.substr(i, length);
    cells.push_back(cell);
    i += length;
  }
  return cells;
}

}  // namespace

TmuxSession::TmuxSession(std::string term, std::string binary, const std::vector<std::string>& args)
    : TmuxSession(std::move(term), std::move(binary), args, 0, 0) {}

TmuxSession::TmuxSession(std::string term, std::string binary, const std::vector<std::string>& args,
                         int cols, int rows) {
  // The pid keeps sockets apart between test processes and the counter keeps them apart within
  // one, so sessions never share a tmux server.
  static std::atomic<int> counter{0};
  char pattern[] = "/tmp/tiva-e2e-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
  dir_ = pattern;
  socket_ = "tiva-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  std::string command = Quoted(binary);
  for (const auto& arg : args)
    command += " " + Quoted(arg);
  {
    std::ofstream script(dir_ + "/run.sh");
    // The inner sh writes its own pid and then execs the program, so the pid file names the
    // program itself. The write to pid.tmp and the mv mean Pid never reads a half-written number.
    // After exit, the status is renamed into place only after stty.txt is written, so ExitStatus
    // >= 0 implies SttyAfter is ready. The final sleep keeps the pane alive for captures.
    script << "cd " << Quoted(dir_) << "\n"
           << "ulimit -c 0\n"
           << "sh -c 'echo $$ > pid.tmp && mv pid.tmp pid && exec \"$@\"' tiva env -u NO_COLOR "
           << "TERM=" << Quoted(term)
           << " LANG=C.UTF-8 LC_ALL=C.UTF-8 "
           // Settings and rescue files of the user who runs the tests must not reach the
           // program.
           << "XDG_CONFIG_HOME=" << Quoted(dir_ + "/config")
           << " XDG_STATE_HOME=" << Quoted(dir_ + "/state") << " HOME=" << Quoted(dir_ + "/home")
           << " TMPDIR=" << Quoted(dir_ + "/tmp") << " " << command << "\n"
           << "echo $? > status.tmp\n"
           << "stty -a > stty.txt 2>&1\n"
           << "mv status.tmp status\n"
           << "exec sleep 100000\n";
  }
  // A size of 0 or less means the default 80 x 25. escape-time 0 stops tmux from holding Escape
  // back while waiting for a possible escape sequence.
  std::vector<std::string> start = {"new-session",
                                    "-d",
                                    "-x",
                                    std::to_string(cols > 0 ? cols : 80),
                                    "-y",
                                    std::to_string(rows > 0 ? rows : 25),
                                    "-s",
                                    "e2e",
                                    "sh " + dir_ + "/run.sh",
                                    ";",
                                    "set-option",
                                    "-g",
                                    "escape-time",
                                    "0"};
  if (cols > 0) {
    // In the same command list, before the server reads anything the program writes.
    for (std::string arg : {";", "pipe-pane", "-t", "e2e", "-o"})
      start.push_back(arg);
    start.push_back("cat >> " + Quoted(dir_ + "/output"));
  }
  Tmux(start);
  // The constructor returns only once the pid file exists; otherwise it throws after WaitFor's
  // default ten seconds.
  if (!WaitFor([&] { return Pid() > 0; })) throw std::runtime_error("tiva did not start");
}

TmuxSession::~TmuxSession() {
  // Killing the server also ends the pane and the program in it. remove_all reports errors through
  // the error code, so the destructor does not throw.
  Tmux({"kill-server"});
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args) const {
  // -f /dev/null keeps the user's tmux configuration out, -L selects this session's own server,
  // and -u forces UTF-8.
  std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCapture(argv);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keyNames) const {
  std::vector<std::string> args = {"send-keys", "-t", "e2e"};
  args.insert(args.end(), keyNames.begin(), keyNames.end());
  Tmux(args);
}

void TmuxSession::SendRaw(std::string_view bytes) const {
  // -l sends the bytes literally instead of as key names, as mouse reports need.
  Tmux({"send-keys", "-t", "e2e", "-l", std::string(bytes)});
}

void TmuxSession::Resize(int cols, int rows) const {
  Tmux({"resize-window", "-t", "e2e", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

std::vector<std::string> TmuxSession::Lines() const {
  std::vector<std::string> lines = SplitLines(Tmux({"capture-pane", "-p", "-t", "e2e"}));
  // Pads or cuts the capture to exactly 25 rows, so blank rows at the bottom still compare as
  // empty strings.
  lines.resize(25);
  return lines;
}

std::string TmuxSession::Row(int row) const {
  return Lines()[row - 1];
}

std::vector<StyledCell> TmuxSession::StyledRow(int row) const {
  const std::string line = std::to_string(row - 1);
  // -N: a blank at the end of the row counts too (the pointer may colour it).
  std::string text = Tmux({"capture-pane", "-p", "-e", "-N", "-t", "e2e", "-S", line, "-E", line});
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  return ParseStyled(text);
}

bool TmuxSession::WaitFor(const std::function<bool()>& cond, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The condition is checked before the deadline, so a condition that becomes true at the last
    // poll still counts as success.
    if (cond()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxSession::WaitForRow(int row, const std::string& text) const {
  // Row already comes trimmed, so the expected text is trimmed the same way.
  return WaitFor([&] { return Row(row) == RightTrimmed(text); });
}

bool TmuxSession::WaitForScreen(const std::vector<std::string>& lines) const {
  return WaitFor([&] { return Lines() == lines; });
}

std::string TmuxSession::ReadFile(const std::string& name) const {
  std::ifstream in(dir_ + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int TmuxSession::Pid() const {
  const std::string text = ReadFile("pid");
  // A missing file reads as empty and so gives 0 (or -1 for ExitStatus), which is why both act as
  // "not yet".
  return text.empty() ? 0 : std::atoi(text.c_str());
}

int TmuxSession::ExitStatus() const {
  const std::string text = ReadFile("status");
  return text.empty() ? -1 : std::atoi(text.c_str());
}

std::string TmuxSession::SttyAfter() const {
  return ReadFile("stty.txt");
}

std::string TmuxSession::Display(const std::string& format) const {
  std::string text = Tmux({"display-message", "-p", "-t", "e2e", format});
  while (!text.empty() && text.back() == '\n')
    text.pop_back();
  return text;
}

std::vector<std::string> ExpectedScreen(std::string_view keys) {
  ScriptedTerminal term(true);
  App app(term);
  // As for the program in tmux: no settings or rescue files of whoever runs the tests.
  app.settingsPath.clear();
  // Points state, home and temp at paths that do not exist, matching the isolation of the tmux
  // run.
  const test::ScopedEnv places({{"XDG_STATE_HOME", "/nonexistent/state"},
                                {"HOME", "/nonexistent/home"},
                                {"TMPDIR", "/nonexistent/tmp"}});
  term.Push(keys);
  try {
    // ScriptEnded means the keys ran out and ProgramEnd means the program quit; both just end the
    // run, and the screen is read afterwards.
    app::Run(app);
  } catch (const ScriptEnded&) {
  } catch (const ProgramEnd&) {
  }
  const ScreenBytes& video = app.con.Video();
  std::vector<std::string> lines;
  for (int row = 1; row <= kScreenRows; ++row)
    lines.push_back(RightTrimmed(RowText(video, row)));
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines)
    text += line + "\n";
  return text;
}

StyledCell CellAt(const TmuxSession& s, int col, int row) {
  const std::vector<StyledCell> cells = s.StyledRow(row);
  // Columns outside the captured cells, including past a row's shorter end, read as a blank in the
  // default style.
  if (col < 1 || col > static_cast<int>(cells.size())) return StyledCell{" "};
  return cells[static_cast<std::size_t>(col - 1)];
}

bool RowHas(const TmuxSession& s, int row, const std::string& text) {
  return TmuxSession::WaitFor([&] { return s.Row(row).find(text) != std::string::npos; });
}

bool RowIs(const TmuxSession& s, int row, const std::string& text) {
  return TmuxSession::WaitFor([&] { return s.Row(row) == text; });
}

bool ScreenHas(const TmuxSession& s, const std::string& text) {
  return TmuxSession::WaitFor([&] { return Joined(s.Lines()).find(text) != std::string::npos; });
}

void Start(TmuxSession& s) {
  // The first non-blank character shows the title screen is up; x passes it, and row 25's
  // "F10=More" marks the main menu.
  ASSERT_TRUE(TmuxSession::WaitFor(
      [&] { return Joined(s.Lines()).find_first_not_of("\n ") != std::string::npos; }));
  s.SendKeys({"x"});
  ASSERT_TRUE(RowHas(s, 25, "F10=More")) << Joined(s.Lines());
}

void QuitFromMainMenu(TmuxSession& s) {
  s.SendKeys({"Escape"});
  // Answers Y each time the unsaved-work question is on screen while polling. The poll succeeds
  // once the status file exists.
  ASSERT_TRUE(TmuxSession::WaitFor([&] {
    if (s.ExitStatus() >= 0) return true;
    if (Joined(s.Lines()).find("Y to complete") != std::string::npos) s.SendKeys({"Y"});
    return false;
  }));
  EXPECT_EQ(s.ExitStatus(), 0);
}

bool ProcessEnded(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  // Reading fails and leaves the string empty when no such process exists. The state letter
  // follows the ") " that closes the command name, and 'Z' marks a zombie.
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (stat.empty()) return true;
  const auto state = stat.find(") ");
  return state != std::string::npos && stat[state + 2] == 'Z';
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string CommandOutput(const std::string& command) {
  std::string text;
  // When popen fails, the result is an empty string.
  if (FILE* out = popen(command.c_str(), "r")) {
    char buf[512];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, out)) > 0;)
      text.append(buf, n);
    pclose(out);
  }
  return text;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tiva::e2e
