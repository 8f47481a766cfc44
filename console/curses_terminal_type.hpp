#pragma once
// What the terminal description named by TERM offers, asked apart from the rest of the terminal
// code because <term.h> defines capability names as macros.

#include <string>

namespace tiva::console {

// Why the terminal named by TERM cannot show the editor, or an empty string.
std::string TerminalTypeUnfit();

}  // namespace tiva::console
