#include "draw/characters_mode.hpp"

#include <string>

#include "console/cursor_moves.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/modes.hpp"
#include "core/status_line.hpp"
#include "draw/character_picker.hpp"

namespace tiva::draw {
namespace {

constexpr core::ClickZone kCharactersZones[] = {{24, 37, keys::kF2}, {61, 68, keys::kF6}};

enum class Outcome { kLeave, kPick, kErase };

Outcome RunPass(App& app) {
  auto& st = app.st;
  for (;;) {
    core::ReadModeInput(app, kCharactersZones);
    if (st.lastKey == 0) {
      const std::uint8_t scan = st.lastScan;
      if (keys::IsCursorKey(scan)) {
        console::MoveCursor(scan, st.cursorCol, st.cursorRow);
      } else if (scan == keys::kPgDn || scan == keys::kPgUp) {
        core::PageInMode(app, scan, [&] { DrawCharactersStatusLine(app); });
      } else if (scan == keys::kF2) {
        return Outcome::kPick;
      } else if (scan == keys::kF6) {
        return Outcome::kErase;
      } else if (scan == keys::kF1) {
        core::ShowHelp(app, core::kHelpCharacters);
      }
    }
    if (core::LeaveRequested(app)) {
      core::LeaveMode(app);
      st.mouseButtons = 0;
      st.lastKey = 0;
      return Outcome::kLeave;
    }
    if (core::SelectRequestedOffStatusLine(app)) {
      st.lastKey = 0;
      st.mouseButtons = 0;
      app.con.GotoCell(st.cursorCol, st.cursorRow);
      core::HidePointer(app);
      app.con.WriteChar(st.currentChar);
      st.modified = true;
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
  core::DrawStatusLine(app.con, line, app.st.positionLabel);
}

void CharactersMode(App& app) {
  auto& st = app.st;
  for (;;) {
    st.lastKey = 0;
    st.lastScan = 0;
    st.mouseButtons = 0;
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
    st.lastKey = 0;
    DrawCharactersStatusLine(app);
  }
}

}  // namespace tiva::draw
