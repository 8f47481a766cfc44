#include "files/pick_file.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "console/cp437.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "format/drawing_text.hpp"

namespace tiva::files {
namespace {

// A notch of the mouse wheel scrolls the list by this many names.
constexpr int kWheelRows = 3;

constexpr std::uint8_t kFrames[2][6] = {
    {218, 191, 192, 217, 196, 179},  // ┌ ┐ └ ┘ ─ │
    {201, 187, 200, 188, 205, 186},  // ╔ ╗ ╚ ╝ ═ ║
};

struct Geometry {
  int x1, y1, x2, y2, h;
};

void OpenWindow(App& app, const Geometry& g, int style, std::uint8_t attr) {
  const int w = g.x2 - g.x1 + 1;
  const int v = g.y2 - g.y1 + 1;
  const int s = 2 * v > w ? 2 : 1;
  int r = (g.x2 - g.x1) / 2 + g.x1 + 2;
  int l = r - 3;
  int b = (g.y2 - g.y1) / 2 + g.y1 + 2;
  int t = b - 3;
  // A window too small for the start box grows from inside it instead of never reaching it.
  b = std::min(b, g.y2);
  t = std::max(t, g.y1);
  do {
    DrawFrameBox(app, l, t, r, b, style, attr);
    l = l - s >= g.x1 ? l - s : g.x1;
    if (t > g.y1) --t;
    r = r + s <= g.x2 ? r + s : g.x2;
    if (b + 1 <= g.y2) ++b;
    app.con.Pause(1);
  } while (!(l == g.x1 && t == g.y1 && r == g.x2 && b == g.y2));
  DrawFrameBox(app, g.x1, g.y1, g.x2, g.y2, style, attr);
}

void DrawList(App& app, PickerList& list, const Geometry& g, int top, int sel,
              std::uint8_t itemAttr) {
  const std::uint8_t selectedAttr = app.con.Monochrome() ? 112 : console::MakeAttr(15, 4);
  for (int n = 1; n <= g.h; ++n) {
    const int entry = top + n - 1;
    std::string shown = entry <= list.count ? list[entry].shown : std::string(kEmptyName);
    shown += console::StringOfChar(' ', 13 - static_cast<int>(shown.size()));
    app.con.FastWrite(shown, g.x1 + 1, g.y1 + n, entry == sel ? selectedAttr : itemAttr);
  }
}

}  // namespace

void SearchEntries(App& app, std::string_view pattern, PickerList& list) {
  list.entries.clear();
  // A failed search (no such directory) is a search that found nothing.
  app.Fs().List(pattern, false, [&](const std::string& name) {
    list.entries.push_back({name, {}});
    return true;
  });
  list.count = static_cast<int>(list.entries.size());
}

void SortEntries(PickerList& list, int lo, int hi) {
  int i = lo;
  int j = hi;
  const std::string pivot = list[(lo + hi) / 2].name;
  do {
    while (list[i].name < pivot)
      ++i;
    while (pivot < list[j].name)
      --j;
    if (i <= j) {
      std::swap(list[i], list[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) SortEntries(list, lo, j);
  if (i < hi) SortEntries(list, i, hi);
}

std::string DisplayName(std::string_view name) {
  const auto chars = cp437::DecodeUtf8(name);
  if (!chars || std::all_of(chars->begin(), chars->end(), [](char32_t c) { return c < 0x80; })) {
    return std::string(name);
  }
  std::string shown;
  for (const char32_t c : *chars) {
    const int ch = cp437::FromUnicode(c);
    shown += ch > 0 ? static_cast<char>(ch) : '?';
  }
  return shown;
}

std::string ShownName(std::string_view name, int n) {
  const std::string display = DisplayName(name);
  if (display.size() <= 12) return display;
  const auto dot = display.find_last_of('.');
  std::string tail(1, '~');
  tail += std::to_string(n);
  if (dot != std::string::npos && dot > 0 && display.size() - dot <= 4) tail += display.substr(dot);
  return display.substr(0, 12 - tail.size()) + tail;
}

void ShowNames(PickerList& list) {
  std::set<std::string> taken;
  for (int i = 1; i <= list.count; ++i) {
    if (DisplayName(list[i].name).size() <= 12)
      taken.insert(list[i].shown = ShownName(list[i].name));
  }
  for (int i = 1; i <= list.count; ++i) {
    if (DisplayName(list[i].name).size() <= 12) continue;
    int n = 1;
    while (!taken.insert(ShownName(list[i].name, n)).second)
      ++n;
    list[i].shown = ShownName(list[i].name, n);
  }
}

void DrawFrameBox(App& app, int left, int top, int right, int bottom, int style,
                  std::uint8_t attr) {
  const auto& f = kFrames[style == 0 ? 0 : 1];
  auto& con = app.con;
  const auto one = [](std::uint8_t ch) { return std::string(1, static_cast<char>(ch)); };
  const std::string across(static_cast<std::size_t>(std::max(0, right - left - 1)),
                           static_cast<char>(f[4]));
  con.FastWrite(one(f[0]) + across + one(f[1]), left, top, attr);
  con.FastWrite(one(f[2]) + across + one(f[3]), left, bottom, attr);
  const std::string inside(static_cast<std::size_t>(std::max(0, std::min(right, 80) - left - 1)),
                           ' ');
  for (int row = top + 1; row < bottom; ++row) {
    con.FastWrite(one(f[5]), left, row, attr);
    con.FastWrite(one(f[5]), right, row, attr);
    con.FastWrite(inside, left + 1, row, attr);
  }
}

std::string PickFile(App& app, int frameColour, int itemColour, int left, int top, int listHeight,
                     int frameStyle, std::string_view pattern, int help) {
  auto& con = app.con;
  const ScreenBytes saved = con.Video();
  const bool wasCovered = con.ScreenCovered();
  con.CoverScreen();
  const int savedCol = con.WhereCol();
  const int savedRow = con.WhereRow();
  con.CursorOff();

  auto list = std::make_unique<PickerList>();
  SearchEntries(app, pattern, *list);
  if (list->count > 0) SortEntries(*list, 1, list->count);
  ShowNames(*list);

  Geometry g{left, top, left + 14, top + listHeight + 1, listHeight};
  if (g.y2 > 25) {
    g.h -= g.y2 - 25;
    g.y2 = 25;
  }
  OpenWindow(app, g, frameStyle, console::MakeAttr(frameColour, 0));
  con.GotoCell(g.x1 + 2, g.y1);
  char count[16];
  std::snprintf(count, sizeof count, "%3d", list->count);
  con.WriteText(std::string("Files:") + count);

  con.SetWindow(g.x1 + 1, g.y1 + 1, g.x2 - 1, g.y2 - 1);
  const auto itemAttr = static_cast<std::uint8_t>(itemColour);
  int first = 1;
  int sel = 1;
  DrawList(app, *list, g, first, sel, itemAttr);
  std::string result;
  for (;;) {
    const keys::PcKey read = con.ReadKey();
    // Nothing changes the drawing or a file while a file is chosen.
    if (core::RefuseChange(app, read)) continue;
    if (read == keys::Extended(keys::kF1) && help != 0) {
      core::ShowHelpOverDialog(app, help);
      continue;
    }
    // Enter, Esc and the extended keys count; other keys are passed over.
    const bool command = read.code == keys::kEnter || read.code == keys::kEsc;
    const std::uint8_t key = command ? read.code : read.scan;
    if (key == keys::kEnter) {
      if (sel <= list->count) result = (*list)[sel].name;
      break;
    }
    if (key == keys::kEsc) break;
    if (list->count == 0) continue;
    switch (key) {
      case keys::kUp:
        sel = std::max(1, sel - 1);
        if (sel < first || sel > first + g.h - 1) first = std::max(1, first - 1);
        break;
      case keys::kDown:
        if (sel != list->count) ++sel;
        if (sel < first || sel > first + g.h - 1) first = std::min(list->count, first + 1);
        break;
      case keys::kPgUp:
        first = std::max(1, first - g.h);
        sel = first;
        break;
      case keys::kPgDn:
        if (first + g.h <= list->count) first += g.h;
        first = std::max(1, first);
        sel = first;
        break;
      // The wheel scrolls until the last name shows, and the highlight keeps in sight.
      case keys::kWheelUp:
        first = std::max(1, first - kWheelRows);
        sel = std::min(sel, first + g.h - 1);
        break;
      case keys::kWheelDown:
        first = std::max(first, std::min(first + kWheelRows, list->count - g.h + 1));
        sel = std::max(sel, first);
        break;
      default:
        continue;
    }
    DrawList(app, *list, g, first, sel, itemAttr);
  }
  if (result == kEmptyName) result.clear();

  con.SetWindow(1, 1, 80, 25);
  con.CopyToVideo(saved.data(), 0, kScreenBytes);
  con.SetScreenCovered(wasCovered);
  con.CursorOn();
  con.GotoCell(savedCol, savedRow);
  return result;
}

std::string PickFile(App& app, std::string_view pattern, int help) {
  return PickFile(app, 13, 11, 59, 6, 14, 1, pattern, help);
}

}  // namespace tiva::files
