#pragma once
// What the terminal description named by TERM offers, asked apart from the rest of the terminal
// code because <term.h> defines capability names as macros.

#include <string>

namespace tiva::console {

struct TerminalType {
  std::string name;     // the description to use; empty when there is none
  std::string refusal;  // why the terminal cannot show the editor, when name is empty
  std::string notice;   // for the user once the program ends: the type used in TERM's place
};

// The terminal type named by TERM, or xterm-256color in place of a missing one of a family that
// speaks xterm's sequences.
TerminalType ChooseTerminalType();

}  // namespace tiva::console
