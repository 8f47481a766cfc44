#include "draw/character_picker.hpp"

#include <string_view>

#include "console/cursor_moves.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "screens/images.hpp"
#include "screens/screen_image.hpp"

namespace tiva::draw {
namespace {

struct TableRow {
  int row;
  std::string_view chars;  // code page 437, one every four columns from column 6
};

constexpr TableRow kTable[] = {
    {7, "abcdefghijklmnopqr"}, {8, "stuvwxyz"},
    {9, "ABCDEFGHIJKLMNOPQR"}, {10, "STUVWXYZ"},
    {11, "0123456789"},        {12, ".,'\";:[]{}-_=+*&^%"},
    {13, "$#@!()`\\/?<>"},     {15, "\xB3\xC4\xDA\xBF\xC0\xD9\xC3\xB4\xC2\xC1\xC5"},  // │─┌┐└┘├┤┬┴┼
    {21, "\x10\x11\x1E\x1F"},  // ►◄▲▼
};

constexpr int kFirstCol = 6;
constexpr int kColStep = 4;

}  // namespace

std::optional<std::uint8_t> PickerCharAt(int col, int row) {
  if (col < kFirstCol || (col - kFirstCol) % kColStep != 0) return std::nullopt;
  const auto index = static_cast<std::size_t>((col - kFirstCol) / kColStep);
  for (const auto& line : kTable) {
    if (line.row == row && index < line.chars.size()) {
      return static_cast<std::uint8_t>(line.chars[index]);
    }
  }
  return std::nullopt;
}

void PickCharacter(App& app) {
  auto& st = app.st;
  core::SetMouseWindow(app, 5, 7, 75, 22);
  core::StoreView(app);
  screens::ShowScreenImage(app.con, screens::CharacterTableImage());
  core::ShowPointer(app);
  for (;;) {
    const core::Input in = core::ReadPendingInput(app, {}, core::kHelpCharacters);
    if (in.CursorKey()) {
      console::MoveTableCursor(in.scan, st.cursorCol, st.cursorRow);
      continue;
    }
    if (in.Select()) {
      // The choice goes by the cell's place in the table, not by what the screen shows there.
      if (auto ch = PickerCharAt(st.cursorCol, st.cursorRow)) st.currentChar = *ch;
      break;
    }
    if (in.Leave()) break;
  }
  core::HidePointer(app);
  if (st.mousePresent) {
    core::SetMouseWindow(app, 1, 1, 80, 24);
    st.mouseActive = true;
  }
  app.con.ClearScreen();
  core::RestoreScreen(app);
}

}  // namespace tiva::draw
