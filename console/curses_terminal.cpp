#include "console/curses_terminal.hpp"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "console/curses_impl.hpp"
#include "console/curses_signals.hpp"
#include "console/curses_terminal_type.hpp"

namespace tiva {

namespace signals = console::signals;

namespace {

// Any-event tracking (which implies the button modes) with SGR reports; off in reverse order.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
// Bracketed paste: pasted text comes between marks, told apart from typed keys.
constexpr std::string_view kPasteOn = "\x1b[?2004h";
constexpr std::string_view kPasteOff = "\x1b[?2004l";
// Alt and Meta as Esc and the key (a stock xterm sends them as 8-bit meta, which Alt-digits
// cannot come through). The user's own setting is saved first and put back on leaving.
constexpr std::string_view kMetaOn = "\x1b[?1036;1039s\x1b[?1036h\x1b[?1039h";
constexpr std::string_view kMetaOff = "\x1b[?1036;1039r";

// How long an Esc waits for the rest of a sequence before it counts as the Esc key: long enough
// for a sequence split on a slow link (as vim's ttimeoutlen); ESCDELAY sets it as for ncurses.
constexpr int kEscapeDelayMs = 100;
constexpr int kMaxEscapeDelayMs = 10'000;
// How long a paste may fall silent before it counts as ended without its end mark.
constexpr int kPasteDelayMs = 1000;
// Tones can only ring the bell; a Beep's tone pairs ring it once.
constexpr int kToneBellGapMs = 100;

int EscapeDelayMs() {
  const char* value = std::getenv("ESCDELAY");
  if (value == nullptr || *value == '\0') return kEscapeDelayMs;
  char* end = nullptr;
  errno = 0;
  const long ms = std::strtol(value, &end, 10);
  if (*end != '\0' || errno != 0 || ms < 0) return kEscapeDelayMs;
  return static_cast<int>(std::min<long>(ms, kMaxEscapeDelayMs));
}

std::int64_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

std::int64_t NowUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1'000;
}

// A key's work takes some tens of microseconds: input asked for this soon after the terminal was
// last read is not looked for again (a poll per key saved); the next wait reads it at once.
constexpr std::int64_t kFreshUs = 500;

// Cursor moves by a count (hpa, vpa, cuf, cub, cud, cuu) are forgotten: to place the cursor
// ncurses would format each of them for every move just to price it, most of a key's work. What
// stays (absolute addressing, one-step moves, carriage return, home) still finds the short moves,
// and the far ones cost a few bytes more.
void ForgetParameterisedMoves() {
  column_address = nullptr;
  row_address = nullptr;
  parm_right_cursor = nullptr;
  parm_left_cursor = nullptr;
  parm_down_cursor = nullptr;
  parm_up_cursor = nullptr;
}

// A capability's bytes as written straight to the terminal: delays ("$<50>") are dropped, as no
// terminal of today needs them.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string bytes;
  for (std::string_view rest = value; !rest.empty();) {
    if (rest.substr(0, 2) == "$<") {
      if (const auto end = rest.find('>'); end != std::string_view::npos) {
        rest.remove_prefix(end + 1);
        continue;
      }
    }
    bytes += rest.front();
    rest.remove_prefix(1);
  }
  return bytes;
}

// Terminals that speak xterm's mouse protocol, whether or not their description says so.
bool MouseCapableTerminal() {
  if (!Capability("kmous").empty()) return true;
  const char* term = std::getenv("TERM");
  if (term == nullptr) return false;
  const std::string_view name = term;
  for (std::string_view family : {"xterm", "screen", "tmux", "rxvt", "alacritty", "kitty", "foot",
                                  "wezterm", "vte", "gnome", "konsole", "putty", "mintty"}) {
    if (name.substr(0, family.size()) == family) return true;
  }
  return false;
}

// Without an alternate screen the editor's screen would stay behind in the shell.
bool HasAlternateScreen() {
  return !Capability("smcup").empty();
}

// OSC 52: the terminal (xterm, tmux with set-clipboard, most current ones, also over ssh) puts
// the text on the system clipboard.
std::string ClipboardSequence(std::string_view text) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out = "\x1b]52;c;";
  for (std::size_t i = 0; i < text.size(); i += 3) {
    std::uint32_t group = static_cast<std::uint8_t>(text[i]) << 16;
    if (i + 1 < text.size()) group |= static_cast<std::uint8_t>(text[i + 1]) << 8;
    if (i + 2 < text.size()) group |= static_cast<std::uint8_t>(text[i + 2]);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += i + 1 < text.size() ? kDigits[(group >> 6) & 63] : '=';
    out += i + 2 < text.size() ? kDigits[group & 63] : '=';
  }
  return out + "\a";
}

}  // namespace

CursesTerminal::CursesTerminal() : impl_(std::make_unique<Impl>()) {}

CursesTerminal::~CursesTerminal() {
  Restore();
  if (impl_->term != nullptr) delscreen(impl_->term);
}

std::unique_ptr<CursesTerminal> CursesTerminal::Open(std::string* refusal) {
  const auto refuse = [&](std::string reason) {
    if (refusal != nullptr) *refusal = std::move(reason);
    return nullptr;
  };
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) return refuse("needs a terminal");
  const console::TerminalType type = console::ChooseTerminalType();
  if (type.name.empty()) return refuse(type.refusal);
  std::unique_ptr<CursesTerminal> terminal(new CursesTerminal());
  Impl& m = *terminal->impl_;
  if (tcgetattr(m.inFd, &m.original) != 0) return refuse("needs a terminal");
  // The program's own handlers come first: ncurses then leaves the suspend and resize signals to
  // them, instead of taking them over and setting them aside around every screen update.
  signals::Install(m.outFd, m.original,
                   std::string(kPasteOff) + std::string(kMetaOff) + std::string(kMouseOff));
  m.term = newterm(type.name.c_str(), stdout, stdin);
  if (m.term == nullptr) {
    m.restored = true;
    return refuse("needs a terminal");
  }
  set_term(m.term);
  ForgetParameterisedMoves();
  // Until its first suspension ncurses takes itself for a low-level user and writes out every
  // cursor move at once: a first screen went out in some fifty writes, and every key paid one more.
  // Suspended before anything is shown, it resumes on the first update and then sends each update
  // in one write.
  endwin();
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  // The program reads the terminal itself: ncurses must neither peek at the input nor ask for
  // eight-bit Alt keys (Alt comes as Esc and the letter).
  typeahead(-1);
  meta(stdscr, FALSE);
  m.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  m.decoder = console::InputDecoder(m.utf8);
  m.escapeDelayMs = EscapeDelayMs();
  m.InitColours();
  if (m.TooSmall()) {
    // Terminals that can resize their window do; the others ignore the request.
    m.WriteAll("\x1b[8;" + std::to_string(std::max(LINES, kScreenRows)) + ";" +
               std::to_string(std::max(COLS, kScreenCols)) + "t");
  }
  m.mouse = MouseCapableTerminal();
  if (m.mouse) m.WriteAll(std::string(kMouseOn));
  m.WriteAll(std::string(kPasteOn));
  m.WriteAll(std::string(kMetaOn));
  m.SetCursor(false);
  terminal->notice_ = type.notice;
  return terminal;
}

void CursesTerminal::InstallSignalHandlers() {
  Impl& m = *impl_;
  std::string restore(kPasteOff);
  restore += kMetaOff;
  restore += kMouseOff;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"})
    restore += Capability(cap);
  if (!HasAlternateScreen()) restore += Capability("clear");
  signals::Install(m.outFd, m.original, restore);
}

void CursesTerminal::SetQuitWhileSmall(std::function<bool()> mayQuit) {
  impl_->mayQuitWhileSmall = std::move(mayQuit);
}

void CursesTerminal::Restore() {
  Impl& m = *impl_;
  if (m.restored) return;
  // Nothing that arrives from now on may cut the restore short or draw again afterwards.
  signals::HoldBack();
  if (!m.gone) {
    m.WriteAll(std::string(kPasteOff));
    m.WriteAll(std::string(kMetaOff));
    if (m.mouse) m.WriteAll(std::string(kMouseOff));
    curs_set(1);
    const bool clear = !HasAlternateScreen();
    endwin();
    if (clear) m.WriteAll(Capability("clear"));
  }
  // Only now: until here a crash signal must still find the terminal to give back.
  m.restored = true;
  signals::MarkRestored();
}

void CursesTerminal::Impl::WriteAll(const std::string& bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(outFd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

bool CursesTerminal::Impl::TerminalGone() const {
  pollfd fd{inFd, POLLIN, 0};
  if (poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  termios modes{};
  return tcgetattr(inFd, &modes) != 0;
}

void CursesTerminal::Impl::TakeTermination() {
  if (const int sig = signals::TakeTermination(); sig != 0) {
    // A SIGHUP sent to a terminal that is still there is an ordinary request to end.
    if (sig == SIGHUP && TerminalGone()) gone = true;
    throw TerminationRequest{sig, gone};
  }
}

void CursesTerminal::Impl::HandleSignals() {
  TakeTermination();
  bool redraw = false;
  if (signals::TakeSuspend()) {
    Suspend();
    redraw = true;
  }
  if (signals::TakeContinued()) {
    TakeModesBack();
    redraw = true;
  }
  if (signals::TakeResize()) redraw = true;
  if (redraw) Resize();
}

void CursesTerminal::Impl::Suspend() {
  if (gone) return;
  WriteAll(std::string(kPasteOff));
  WriteAll(std::string(kMetaOff));
  if (mouse) WriteAll(std::string(kMouseOff));
  endwin();
  signals::Stop();
  TakeModesBack();
}

// After a stop the shell may have changed the terminal's modes and the screen holds whatever ran
// meanwhile: the modes are taken again, and the caller draws everything anew.
void CursesTerminal::Impl::TakeModesBack() {
  signals::TakeContinued();
  if (gone) return;
  reset_prog_mode();
  if (mouse) WriteAll(std::string(kMouseOn));
  WriteAll(std::string(kPasteOn));
  WriteAll(std::string(kMetaOn));
  const int cursor = cursorState;
  cursorState = -1;
  SetCursor(cursor == 1);
}

void CursesTerminal::Impl::Take(const std::vector<console::TermInput>& events) {
  for (const auto& e : events) {
    if (e.kind == console::TermInput::Kind::Key) {
      keys.push_back(e.key);
      continue;
    }
    if (e.kind == console::TermInput::Kind::Paste) {
      keys.push_back(e.key);
      pastes.push_back(e.text);
      continue;
    }
    mouseReports.Take(e.mouse.col, e.mouse.row, e.mouse.pressed, e.mouse.released);
  }
  if (!decoder.Pending()) {
    pendingSince = -1;
  } else if (pendingSince < 0 || decoder.InPaste()) {
    pendingSince = NowMs();
  }
}

void CursesTerminal::Impl::ReadBytes() {
  char buf[4096];
  const ssize_t n = read(inFd, buf, sizeof buf);
  if (n > 0) {
    std::vector<console::TermInput> events;
    decoder.Feed(std::string_view(buf, static_cast<std::size_t>(n)), events);
    Take(events);
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of file or an I/O error: the terminal hung up. Reading again would only spin.
  gone = true;
  throw TerminationRequest{SIGHUP, true};
}

void CursesTerminal::Impl::Pump(int timeoutMs, bool readInput) {
  const int delay = decoder.InPaste() ? kPasteDelayMs : escapeDelayMs;
  if (decoder.Pending()) {
    const int left = static_cast<int>(std::max<std::int64_t>(0, pendingSince + delay - NowMs()));
    timeoutMs = timeoutMs < 0 ? left : std::min(timeoutMs, left);
  }
  pollfd fds[2] = {{signals::WakeFd(), POLLIN, 0}, {inFd, POLLIN, 0}};
  const int ready = poll(fds, readInput ? 2 : 1, timeoutMs);
  if (readInput) lastReadUs = NowUs();
  if (ready > 0) {
    if (fds[0].revents != 0) signals::Drain();
    if (readInput && fds[1].revents != 0) ReadBytes();
  }
  if (decoder.Pending() && NowMs() - pendingSince >= delay) {
    std::vector<console::TermInput> events;
    decoder.Flush(events);
    Take(events);
  }
  HandleSignals();
}

void CursesTerminal::Impl::TakeSize() {
  winsize size{};
  if (ioctl(outFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
}

void CursesTerminal::Impl::Resize() {
  TakeSize();
  clearok(curscr, TRUE);
  repaint = true;
  if (TooSmall()) {
    WaitUntilBigEnough();
  } else if (presented) {
    Draw();
  }
}

// Nothing the user types is acted on while the screen cannot be shown whole, except the keys that
// quit when nothing would be lost.
void CursesTerminal::Impl::WaitUntilBigEnough() {
  while (TooSmall()) {
    DrawNotice();
    int timeoutMs = -1;
    if (decoder.Pending()) {
      timeoutMs =
          static_cast<int>(std::max<std::int64_t>(0, pendingSince + escapeDelayMs - NowMs()));
    }
    pollfd fds[2] = {{signals::WakeFd(), POLLIN, 0}, {inFd, POLLIN, 0}};
    std::vector<console::TermInput> events;
    if (poll(fds, 2, timeoutMs) > 0) {
      if (fds[0].revents != 0) signals::Drain();
      if (fds[1].revents != 0) {
        char buf[4096];
        const ssize_t n = read(inFd, buf, sizeof buf);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
          gone = true;
          throw TerminationRequest{SIGHUP, true};
        }
        if (n > 0) decoder.Feed(std::string_view(buf, static_cast<std::size_t>(n)), events);
      }
    }
    if (decoder.Pending() && pendingSince >= 0 && NowMs() - pendingSince >= escapeDelayMs)
      decoder.Flush(events);
    TakeWhileSmall(events);
    TakeTermination();
    if (signals::TakeSuspend()) Suspend();
    if (signals::TakeContinued()) TakeModesBack();
    if (signals::TakeResize()) {
      TakeSize();
      // The terminal may have rewrapped the old notice: draw the new one on a clean screen.
      clearok(curscr, TRUE);
    }
  }
  clearok(curscr, TRUE);
  repaint = true;
  if (presented) Draw();
}

std::string CursesTerminal::TakePaste() {
  Impl& m = *impl_;
  if (m.pastes.empty()) return {};
  std::string text = std::move(m.pastes.front());
  m.pastes.pop_front();
  return text;
}

void CursesTerminal::CopyToClipboard(std::string_view utf8) {
  Impl& m = *impl_;
  if (!m.gone && !m.restored) m.WriteAll(ClipboardSequence(utf8));
}

void CursesTerminal::Impl::TakeWhileSmall(const std::vector<console::TermInput>& events) {
  for (const auto& e : events) {
    if (e.kind == console::TermInput::Kind::Mouse) {
      mouseReports.Release(e.mouse.released);
      continue;
    }
    if (e.kind != console::TermInput::Kind::Key) continue;
    const bool quitKey = e.key == keys::Ordinary(keys::kEsc) || e.key == keys::Ordinary('q') ||
                         e.key == keys::Ordinary('Q') || e.key == keys::Ordinary(3);
    if (quitKey && MayQuitWhileSmall()) throw QuitRequest{};
  }
  if (!decoder.Pending()) {
    pendingSince = -1;
  } else if (pendingSince < 0) {
    pendingSince = NowMs();
  }
}

bool CursesTerminal::KeyAvailable() {
  Impl& m = *impl_;
  if (m.keys.empty() && !m.restored && NowUs() - m.lastReadUs >= kFreshUs) m.Pump(0, true);
  return !m.keys.empty();
}

keys::PcKey CursesTerminal::ReadKey() {
  Impl& m = *impl_;
  while (m.keys.empty())
    m.Pump(-1, true);
  const keys::PcKey key = m.keys.front();
  m.keys.pop_front();
  m.mouseReports.ForgetButtons();
  return key;
}

void CursesTerminal::WaitInput(int ms) {
  Impl& m = *impl_;
  const std::int64_t deadline = ms >= 0 ? NowMs() + ms : -1;
  const std::uint64_t reports = m.mouseReports.Count();
  while (m.keys.empty() && m.mouseReports.Count() == reports) {
    int left = -1;
    if (deadline >= 0) {
      left = static_cast<int>(deadline - NowMs());
      if (left <= 0) return;
    }
    m.Pump(left, true);
  }
}

void CursesTerminal::Sleep(int ms) {
  Impl& m = *impl_;
  const std::int64_t deadline = NowMs() + std::max(ms, 0);
  for (;;) {
    const auto left = deadline - NowMs();
    if (left <= 0) return;
    m.Pump(static_cast<int>(left), false);
  }
}

bool CursesTerminal::HasMouse() {
  return impl_->mouse;
}

bool CursesTerminal::Monochrome() {
  return impl_->colours == console::ColourMode::Mono;
}

MouseReport CursesTerminal::ReadMouse() {
  return impl_->mouseReports.Read();
}

void CursesTerminal::Sound(SoundKind kind, int /*value*/) {
  Impl& m = *impl_;
  if (m.restored || m.gone) return;
  if (kind == SoundKind::Bell) {
    beep();
  } else if (kind == SoundKind::ToneOn) {
    const std::int64_t now = NowMs();
    if (now - m.lastToneBell >= kToneBellGapMs) {
      m.lastToneBell = now;
      beep();
    }
  }
}

}  // namespace tiva
