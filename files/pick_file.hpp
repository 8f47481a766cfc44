#pragma once
// The file picker: a framed, sorted list of the files that match a pattern.

#include <array>
#include <string>
#include <string_view>

namespace tiva {
struct App;
}

namespace tiva::files {

inline constexpr int kPickerEntries = 400;
inline constexpr std::string_view kOverflowName = "* OVERFLOW *";
inline constexpr std::string_view kEmptyName = "            ";  // 12 spaces

struct PickerEntry {
  std::string name{kEmptyName};  // as on disk, whole
};

struct PickerList {
  std::array<PickerEntry, kPickerEntries> entries;  // numbered from 1 in the algorithms
  int count = 0;
  PickerEntry& operator[](int n) { return entries[static_cast<std::size_t>(n - 1)]; }
};

// Fills the list from a directory search; more than 400 entries give the overflow entry alone.
void SearchEntries(App& app, std::string_view pattern, PickerList& list);
// Sorts entries lo..hi by name, byte by byte.
void SortEntries(PickerList& list, int lo, int hi);
// The name as the list shows it: at most 12 characters, a longer name visibly shortened.
std::string ShownName(std::string_view name);

// The frame characters of style 0 (single) and 1 (double): corners TL TR BL BR, then - and |.
void DrawFrameBox(App& app, int left, int top, int right, int bottom, int style, std::uint8_t attr);

// Offers the entries matching pattern; returns the chosen name or empty. Leaves the screen and
// the cursor position as it found them, with the text cursor shown.
std::string PickFile(App& app, int frameColour, int itemColour, int left, int top, int listHeight,
                     int frameStyle, std::string_view pattern);

// The call every file command makes.
std::string PickFile(App& app, std::string_view pattern);

}  // namespace tiva::files
