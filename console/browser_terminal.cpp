#include "console/browser_terminal.hpp"

#include <algorithm>

namespace tiva {
namespace {

// The modes the curses terminal asks for: any-event tracking with SGR reports, bracketed paste.
constexpr std::string_view kModesOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?2004h";

// xterm.js sends a whole sequence at once; the delay only guards against a page that is busy.
constexpr int kEscapeDelayMs = 25;
// How long a paste may fall silent before it counts as ended without its end mark.
constexpr int kPasteDelayMs = 1000;
// Tones can only ring the bell; a Beep's tone pairs ring it once.
constexpr int kToneBellGapMs = 100;

// OSC 52: the page puts the text on the browser's clipboard.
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

BrowserTerminal::BrowserTerminal(BrowserHost& host)
    : host_(host), columns_(host.Columns()), rows_(host.Rows()) {
  host_.Write(console::ScreenSetUp() + std::string(kModesOn));
}

void BrowserTerminal::DropInput() {
  host_.TakeInput();
  decoder_ = console::InputDecoder();
  pendingSince_ = -1;
  keys_.clear();
  pastes_.clear();
  mouseReports_.Drop();
}

void BrowserTerminal::NotePending() {
  if (!decoder_.Pending()) {
    pendingSince_ = -1;
  } else if (pendingSince_ < 0 || decoder_.InPaste()) {
    pendingSince_ = host_.NowMs();
  }
}

void BrowserTerminal::Take(const std::vector<console::TermInput>& events) {
  for (const auto& e : events) {
    if (e.kind == console::TermInput::Kind::Key) {
      keys_.push_back(e.key);
      continue;
    }
    if (e.kind == console::TermInput::Kind::Paste) {
      keys_.push_back(e.key);
      pastes_.push_back(e.text);
      continue;
    }
    mouseReports_.Take(e.mouse.col, e.mouse.row, e.mouse.pressed, e.mouse.released);
  }
  NotePending();
}

void BrowserTerminal::Pump(int timeoutMs) {
  const int delay = decoder_.InPaste() ? kPasteDelayMs : kEscapeDelayMs;
  if (decoder_.Pending()) {
    const auto left = std::max<std::int64_t>(0, pendingSince_ + delay - host_.NowMs());
    timeoutMs =
        timeoutMs < 0 ? static_cast<int>(left) : std::min(timeoutMs, static_cast<int>(left));
  }
  if (timeoutMs != 0) host_.Wait(timeoutMs);
  std::vector<console::TermInput> events;
  if (const std::string bytes = host_.TakeInput(); !bytes.empty()) decoder_.Feed(bytes, events);
  if (decoder_.Pending() && pendingSince_ >= 0 && host_.NowMs() - pendingSince_ >= delay)
    decoder_.Flush(events);
  Take(events);
  CheckSize();
}

bool BrowserTerminal::TooSmall() {
  return columns_ < kScreenCols || rows_ < kScreenRows;
}

void BrowserTerminal::CheckSize() {
  const int columns = host_.Columns();
  const int rows = host_.Rows();
  if (columns == columns_ && rows == rows_) return;
  columns_ = columns;
  rows_ = rows;
  // The page's terminal rewraps what it shows when it changes size.
  screen_.Invalidate();
  if (TooSmall()) {
    WaitUntilBigEnough();
  } else if (presented_) {
    Draw();
  }
}

// Nothing the user types is acted on while the screen cannot be shown whole; buttons let go
// meanwhile are not held afterwards.
void BrowserTerminal::WaitUntilBigEnough() {
  int noticeColumns = 0;
  int noticeRows = 0;
  while (TooSmall()) {
    if (noticeColumns != columns_ || noticeRows != rows_) {
      DrawNotice();
      noticeColumns = columns_;
      noticeRows = rows_;
    }
    int timeoutMs = -1;
    if (decoder_.Pending()) {
      timeoutMs = static_cast<int>(
          std::max<std::int64_t>(0, pendingSince_ + kEscapeDelayMs - host_.NowMs()));
    }
    if (timeoutMs != 0) host_.Wait(timeoutMs);
    std::vector<console::TermInput> events;
    if (const std::string bytes = host_.TakeInput(); !bytes.empty()) decoder_.Feed(bytes, events);
    if (decoder_.Pending() && pendingSince_ >= 0 &&
        host_.NowMs() - pendingSince_ >= kEscapeDelayMs) {
      decoder_.Flush(events);
    }
    TakeWhileSmall(events);
    columns_ = host_.Columns();
    rows_ = host_.Rows();
  }
  screen_.Invalidate();
  if (presented_) Draw();
}

void BrowserTerminal::TakeWhileSmall(const std::vector<console::TermInput>& events) {
  for (const auto& e : events) {
    if (e.kind == console::TermInput::Kind::Mouse) mouseReports_.Release(e.mouse.released);
  }
  NotePending();
}

void BrowserTerminal::DrawNotice() {
  const std::string size = std::to_string(columns_) + " \u00d7 " + std::to_string(rows_);
  // Without auto-wrap a line longer than the window is cut, so the size goes first.
  host_.Write(
      "\x1b[0m\x1b[2J\x1b[?25l\x1b[1;1HMake the window at least 80 \u00d7 25\x1b[2;1H"
      "This window: " +
      size);
}

void BrowserTerminal::Draw() {
  if (const std::string out = screen_.Update(video_, overlay_); !out.empty()) host_.Write(out);
}

void BrowserTerminal::Present(const ScreenBytes& video, const Overlay& overlay) {
  video_ = video;
  overlay_ = overlay;
  presented_ = true;
  CheckSize();
  if (TooSmall()) {
    WaitUntilBigEnough();
  } else {
    Draw();
  }
  if (beforeWait_) beforeWait_();
}

bool BrowserTerminal::KeyAvailable() {
  if (keys_.empty()) Pump(0);
  return !keys_.empty();
}

keys::PcKey BrowserTerminal::ReadKey() {
  while (keys_.empty())
    Pump(-1);
  const keys::PcKey key = keys_.front();
  keys_.pop_front();
  mouseReports_.ForgetButtons();
  return key;
}

void BrowserTerminal::WaitInput(int ms) {
  const std::int64_t deadline = ms >= 0 ? host_.NowMs() + ms : -1;
  const std::uint64_t reports = mouseReports_.Count();
  Pump(0);
  while (keys_.empty() && mouseReports_.Count() == reports) {
    int left = -1;
    if (deadline >= 0) {
      left = static_cast<int>(deadline - host_.NowMs());
      if (left <= 0) return;
    }
    Pump(left);
  }
}

void BrowserTerminal::Sleep(int ms) {
  // Input that comes meanwhile is taken in and kept for later, so that the wait really sleeps.
  const std::int64_t deadline = host_.NowMs() + std::max(ms, 0);
  for (;;) {
    const auto left = deadline - host_.NowMs();
    if (left <= 0) return;
    Pump(static_cast<int>(left));
  }
}

MouseReport BrowserTerminal::ReadMouse() {
  return mouseReports_.Read();
}

void BrowserTerminal::Sound(SoundKind kind, int /*value*/) {
  // The page shows the bell as a short flash.
  if (kind == SoundKind::Bell) {
    host_.Write("\a");
  } else if (kind == SoundKind::ToneOn) {
    const std::int64_t now = host_.NowMs();
    if (now - lastToneBell_ >= kToneBellGapMs) {
      lastToneBell_ = now;
      host_.Write("\a");
    }
  }
}

std::string BrowserTerminal::TakePaste() {
  if (pastes_.empty()) return {};
  std::string text = std::move(pastes_.front());
  pastes_.pop_front();
  return text;
}

void BrowserTerminal::CopyToClipboard(std::string_view utf8) {
  host_.Write(ClipboardSequence(utf8));
}

}  // namespace tiva
