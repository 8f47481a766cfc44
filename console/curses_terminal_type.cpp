#include "console/curses_terminal_type.hpp"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace tiva::console {
namespace {

constexpr std::string_view kFallback = "xterm-256color";

// Types whose descriptions many systems lack although the terminals speak xterm's sequences.
bool SpeaksXterm(std::string_view name) {
  static constexpr std::array<std::string_view, 8> kFamilies = {
      "xterm-", "alacritty", "kitty", "foot", "wezterm", "ghostty", "tmux-", "screen-"};
  for (std::string_view family : kFamilies) {
    if (name.starts_with(family)) return true;
  }
  return false;
}

// TERM comes from outside and goes into a message for the terminal: control bytes and anything
// beyond ASCII are shown as '?'.
std::string Shown(std::string_view name) {
  std::string shown;
  for (char c : name)
    shown += c >= ' ' && c <= '~' ? c : '?';
  return shown;
}

enum class Fit { kFit, kUnknown, kCannotPlaceCursor };

// Asked before ncurses takes the terminal, which for an unknown type would only say that it
// cannot.
Fit FitOf(const std::string& name) {
  int status = 0;
  TERMINAL* previous = cur_term;
  if (setupterm(name.c_str(), STDOUT_FILENO, &status) != OK) return Fit::kUnknown;
  const char* place = tigetstr("cup");
  const bool placesCursor = place != nullptr && place != reinterpret_cast<const char*>(-1);
  del_curterm(set_curterm(previous));
  return placesCursor ? Fit::kFit : Fit::kCannotPlaceCursor;
}

TerminalType Refused(const std::string& why) {
  return {{},
          why + "; start TIVA with TERM set to a type this system knows, such as TERM=" +
              std::string(kFallback),
          {}};
}

}  // namespace

TerminalType ChooseTerminalType() {
  const char* term = std::getenv("TERM");
  const std::string name = term != nullptr ? term : "";
  if (name.empty()) return Refused("TERM is not set");
  switch (FitOf(name)) {
    case Fit::kFit:
      return {name, {}, {}};
    case Fit::kCannotPlaceCursor:
      return Refused("the terminal type '" + Shown(name) + "' cannot place the cursor");
    case Fit::kUnknown:
      break;
  }
  const std::string unknown = "unknown terminal type '" + Shown(name) + "'";
  const std::string fallback(kFallback);
  if (!SpeaksXterm(name) || FitOf(fallback) != Fit::kFit) return Refused(unknown);
  return {fallback, {}, "tiva: " + unknown + "; ran as " + fallback + " instead"};
}

}  // namespace tiva::console
