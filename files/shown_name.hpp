#pragma once
// File names on the screen: any bytes a name holds are drawn as characters, in the room the
// place has.

#include <cstddef>
#include <string>
#include <string_view>

namespace tiva::files {

// The name as code page 437 characters for WriteLiteral, in at most `width` cells. A UTF-8 name
// with characters past ASCII shows them ('?' for one code page 437 lacks); any other name shows
// its bytes as they are, control bytes as their characters. A longer name keeps its start, '~'
// and its extension, as in the file picker.
std::string FitName(std::string_view name, std::size_t width);

// The same characters, whatever their number.
std::string NameCharacters(std::string_view name);

}  // namespace tiva::files
