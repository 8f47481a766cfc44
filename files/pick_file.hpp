#pragma once
// The file picker: a framed, sorted list of the files that match a pattern.

#include <string>
#include <string_view>
#include <vector>

namespace tiva {
struct App;
}

namespace tiva::files {

inline constexpr std::string_view kEmptyName = "            ";  // 12 spaces

struct PickerEntry {
  std::string name{kEmptyName};  // as on disk, whole
  std::string shown;             // as the list shows it; set by ShowNames
};

// Every entry found, however many: the list scrolls to each one.
struct PickerList {
  std::vector<PickerEntry> entries;  // numbered from 1 in the algorithms
  int count = 0;
  PickerEntry& operator[](int n) { return entries[static_cast<std::size_t>(n - 1)]; }
};

// Fills the list from a directory search.
void SearchEntries(App& app, std::string_view pattern, PickerList& list);
// Sorts entries lo..hi by name, byte by byte.
void SortEntries(PickerList& list, int lo, int hi);
// A name as code page 437 characters: a UTF-8 name shows its characters ('?' where code page 437
// has none); any other name shows its bytes.
std::string DisplayName(std::string_view name);
// The name shortened to 12 characters with its number n: "abcdef~1.pic"; a short name as it is.
std::string ShownName(std::string_view name, int n = 1);
// Sets every entry's shown name: shortened names are numbered so that no two entries look alike.
void ShowNames(PickerList& list);

// The frame characters of style 0 (single) and 1 (double): corners TL TR BL BR, then - and |.
void DrawFrameBox(App& app, int left, int top, int right, int bottom, int style, std::uint8_t attr);

// Offers the entries matching pattern; returns the chosen name or empty. Leaves the screen and
// the cursor position as it found them, with the text cursor shown. F1 shows the help page given
// over the list.
std::string PickFile(App& app, int frameColour, int itemColour, int left, int top, int listHeight,
                     int frameStyle, std::string_view pattern, int help = 0);

// The call every file command makes.
std::string PickFile(App& app, std::string_view pattern, int help = 0);

}  // namespace tiva::files
