#pragma once
// Runs the real binary in a private tmux server: keys go in by send-keys, mouse reports as raw
// bytes, and the screen comes back by capture-pane. Every check polls until it holds or a
// timeout passes.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tiva::e2e {

// One cell of a captured screen with its colours (terminal colour numbers, -1 for default).
struct StyledCell {
  std::string ch;  // UTF-8
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

class TmuxSession {
 public:
  // Starts tiva (or another copy of it, with these arguments) in an 80 x 25 window under the
  // given TERM, from a shell script that records its pid, then its exit status and the terminal
  // modes it left behind.
  explicit TmuxSession(std::string term = "xterm-256color", std::string binary = TIVA_BINARY,
                       const std::vector<std::string>& args = {});
  // The same in a window of another size; everything tiva writes is kept (see Output).
  TmuxSession(std::string term, std::string binary, const std::vector<std::string>& args, int cols,
              int rows);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // tmux with these arguments on this test's server; returns its standard output.
  std::string Tmux(const std::vector<std::string>& args) const;

  void SendKeys(const std::vector<std::string>& keyNames) const;
  void SendRaw(std::string_view bytes) const;
  void Resize(int cols, int rows) const;

  // The screen as lines of UTF-8 text, trailing spaces removed.
  std::vector<std::string> Lines() const;
  std::string Row(int row) const;  // 1-based
  std::vector<StyledCell> StyledRow(int row) const;

  // Polls until cond holds; false when the timeout passed first.
  static bool WaitFor(const std::function<bool()>& cond,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));
  bool WaitForRow(int row, const std::string& text) const;
  bool WaitForScreen(const std::vector<std::string>& lines) const;

  // tiva's process id (0 until it started) and, once it ended, its exit status (-1 before).
  int Pid() const;
  int ExitStatus() const;
  // `stty -a` as run on the terminal after tiva ended.
  std::string SttyAfter() const;
  std::string Display(const std::string& format) const;

  const std::string& Dir() const { return dir_; }
  // The bytes written to the terminal so far (sessions of a chosen size only).
  std::string Output() const { return ReadFile("output"); }

 private:
  std::string ReadFile(const std::string& name) const;

  std::string socket_;
  std::string dir_;
};

// The screen the same program shows on the scripted terminal after these keys (in key
// notation, mouse present). The pointer changes the colours of its cell, not its text.
std::vector<std::string> ExpectedScreen(std::string_view keys);

std::string Joined(const std::vector<std::string>& lines);

// The cell at a column and row (1-based) as captured now; a blank past the end of the row.
StyledCell CellAt(const TmuxSession& s, int col, int row);

// Poll until the row (1-based) or the screen holds the text, or is exactly it.
bool RowHas(const TmuxSession& s, int row, const std::string& text);
bool RowIs(const TmuxSession& s, int row, const std::string& text);
bool ScreenHas(const TmuxSession& s, const std::string& text);

// Waits for the title screen, passes it with a key and waits for the main menu.
void Start(TmuxSession& s);
// From the main menu: Esc, Y to the question whether to quit unsaved work, and exit status 0.
void QuitFromMainMenu(TmuxSession& s);
// Gone, or a zombie no one reaps once its parent, the tmux server, has gone.
bool ProcessEnded(int pid);

std::string ReadFile(const std::string& path);
// What a shell command writes to standard output.
std::string CommandOutput(const std::string& command);
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace tiva::e2e
