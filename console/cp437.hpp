#pragma once
// Code page 437 is the character set of the screen and of every file; only the display and
// source literals speak Unicode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tiva::cp437 {

// The Unicode glyph of a code page 437 byte (0 shows as a space).
char32_t ToUnicode(std::uint8_t ch);

// The code page 437 byte of a Unicode character, or -1 when it has none.
int FromUnicode(char32_t cp);

// Decodes one UTF-8 character at bytes[i]; returns its length, 0 when the bytes there are not
// UTF-8 (an overlong form, a surrogate, a value past U+10FFFF or a cut sequence).
std::size_t DecodeUtf8One(std::string_view bytes, std::size_t i, char32_t& cp);
// Strict UTF-8: nothing when any of it is not UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view bytes);

// UTF-8 text to code page 437 bytes; characters without a byte become '?'.
std::string FromUtf8(std::string_view utf8);

// Code page 437 bytes to UTF-8.
std::string ToUtf8(std::string_view bytes);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace tiva::cp437

namespace tiva::literals {
// "Process ── "_cp: a UTF-8 source literal as the code page 437 bytes the screen holds.
inline std::string operator""_cp(const char* s, std::size_t n) {
  return cp437::FromUtf8(std::string_view(s, n));
}
}  // namespace tiva::literals
