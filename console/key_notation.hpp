#pragma once
// One notation for keys and mouse events, used by test scripts and in their failure messages:
//   text is typed as it stands (UTF-8 becomes code page 437, and a character whose byte is a
//   control code becomes <Typed>, as from a terminal); whitespace between tokens is ignored;
//   <Space> is a space.
//   <F1>..<F10> <Esc> <Enter> <Tab> <S-Tab> <BS> <Up> <Down> <Left> <Right> <Home> <End>
//   <PgUp> <PgDn> <Ins> <Del> <C-Home> <C-End> <A-s> (Alt-letter) <Lt> (a literal "<")
//   <C-Left> <C-Right> <C-Up> <C-Down> <S-Left> <S-Right> <S-Up> <S-Down> <WheelUp> <WheelDown>
//   <C-Z> <C-Y> <Typed> (a character typed as text whose byte is a control code)
//   <Click 15,25> (left press and release) <RClick c,r> <Both c,r> <Press c,r> <RPress c,r>
//   <Release c,r> (every button up there) <Move c,r> (the pointer moves, buttons held stay held:
//   <Press 10,8> <Move 30,8> <Release 30,8> is a drag)

#include <string>
#include <string_view>
#include <vector>

#include "console/keys.hpp"

namespace tiva {

struct InputEvent {
  enum class Kind { Key, Mouse } kind = Kind::Key;
  keys::PcKey key;
  int col = 1, row = 1, buttons = 0;  // a mouse state: pointer cell and buttons held
  bool motion = false;                // only the pointer moves: the buttons stay as they are
};

// Throws std::invalid_argument on a token it does not know.
std::vector<InputEvent> ParseKeys(std::string_view notation);
std::string KeyToNotation(const keys::PcKey& key);

}  // namespace tiva
