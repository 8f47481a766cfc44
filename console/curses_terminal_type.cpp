#include "console/curses_terminal_type.hpp"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace tiva::console {

// Asked before ncurses takes the terminal, which for an unknown type would only say that it
// cannot.
std::string TerminalTypeUnfit() {
  const char* term = std::getenv("TERM");
  const std::string name = term != nullptr ? term : "";
  if (name.empty()) return "TERM is not set";
  int status = 0;
  TERMINAL* previous = cur_term;
  if (setupterm(name.c_str(), STDOUT_FILENO, &status) != OK) {
    return "unknown terminal type '" + name + "'";
  }
  const char* place = tigetstr("cup");
  const bool placesCursor = place != nullptr && place != reinterpret_cast<const char*>(-1);
  del_curterm(set_curterm(previous));
  if (!placesCursor) return "the terminal type '" + name + "' cannot place the cursor";
  return {};
}

}  // namespace tiva::console
