#include "draw/characters_mode.hpp"

#include <string>

#include "console/cursor_moves.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/modes.hpp"
#include "core/status_line.hpp"
#include "draw/character_picker.hpp"

namespace tiva::draw {
namespace {

constexpr core::ClickZone kCharactersZones[] = {{24, 37, keys::kF2}, {61, 68, keys::kF6}};

enum class Outcome { kLeave, kPick, kErase };

// A byte that ends a line of a PIC file cannot be stored in a drawing.
bool Storable(std::uint8_t ch) {
  return ch != '\n' && ch != '\r' && ch != 26;
}

void PlaceCharacter(App& app) {
  const auto& st = app.st;
  if (!Storable(st.currentChar)) {
    app.con.Beep(1);
    return;
  }
  const core::Pos at = core::CursorPos(app);
  core::Commit(app, {{at, {st.currentChar, app.con.Attr()}}}, at);
}

Outcome RunPass(App& app) {
  const core::ModeKeys shared{core::kHelpCharacters, [&] { DrawCharactersStatusLine(app); }};
  for (;;) {
    const core::Input in = core::ReadModeInput(app, kCharactersZones);
    if (core::HandleModeKeys(app, in, shared)) {
      continue;
    } else if (in.scan == keys::kF2) {
      return Outcome::kPick;
    } else if (in.scan == keys::kF6) {
      return Outcome::kErase;
    }
    if (in.Leave()) {
      core::LeaveMode(app);
      return Outcome::kLeave;
    }
    if (in.SelectOffStatusLine()) {
      core::HidePointer(app);
      PlaceCharacter(app);
    }
  }
}

}  // namespace

void DrawCharactersStatusLine(App& app) {
  const core::StatusLine line{
      core::kModeTemplate,
      {{16, "Char", 10},
       {21, std::string(1, static_cast<char>(app.st.currentChar)), 15, 4},
       {24, "F2=                                  F6=        ESC=", core::kTemplateColour},
       {27, "Select Char"},
       {64, "Erase"},
       {76, "Exit"}}};
  core::DrawStatusLine(app.con, line, core::ViewLabel(app));
}

void CharactersMode(App& app) {
  auto& st = app.st;
  for (;;) {
    const Outcome outcome = RunPass(app);
    if (outcome == Outcome::kLeave) return;
    if (outcome == Outcome::kErase) {
      core::RunMode(app, core::Mode::kErase);
      DrawCharactersStatusLine(app);
      continue;
    }
    core::HidePointer(app);
    const int col = st.cursorCol;
    const int row = st.cursorRow;
    PickCharacter(app);
    st.cursorCol = col;
    st.cursorRow = row;
    core::SetMousePosition(app, col, row);
    DrawCharactersStatusLine(app);
  }
}

}  // namespace tiva::draw
