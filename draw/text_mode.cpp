#include "draw/text_mode.hpp"

#include <string>

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/cursor_jumps.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/modes.hpp"
#include "widgets/field_editor.hpp"

namespace tiva::draw {
namespace {

constexpr core::ClickZone kTextZones[] = {{31, 39, keys::kF4}, {62, 69, keys::kF6}};

struct Boundary {
  int col;
  int row;
};

void DrawStatus(App& app) {
  DrawTextStatusLine(app.con, core::ViewLabel(app), app.st.textBound);
}

constexpr std::uint8_t kTextAttr = 11;

// Edits one entry that starts with the typed character, in place over the drawing. Enter, Tab or
// F1 keep it as one change (F1 then shows the help page); Esc takes it away again.
void RunEntry(App& app, std::uint8_t first, Boundary& bound) {
  auto& st = app.st;
  auto& con = app.con;
  con.CursorOn();
  core::StoreView(app);
  const core::Pos at = core::CursorPos(app);
  std::string text(1, static_cast<char>(first));
  con.GotoCell(st.cursorCol, st.cursorRow);
  con.WriteChar(first);
  con.CoverScreen();
  const widgets::FieldPlace place{st.cursorCol, st.cursorRow, 81 - st.cursorCol,
                                  false,        false,        &widgets::kTextChars};
  int widest = 1;
  widgets::FieldEnd end = widgets::FieldEnd::Back;
  while (end == widgets::FieldEnd::Back) {
    int position = 1;
    end = widgets::EditField(con, text, position, place, &widest);
  }
  core::RestoreScreen(app);
  if (end == widgets::FieldEnd::Abort) {
    // With the boundary on, the next pass comes back to the start of this row.
    --bound.row;
  } else {
    // The cells the entry wrote: its text, then blanks where it was longer.
    core::Edit edit;
    for (int i = 0; i < widest; ++i) {
      const auto ch = static_cast<std::uint8_t>(
          i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ');
      edit.push_back({{at.col + i, at.row}, {ch, kTextAttr}});
    }
    core::Commit(app, edit, at);
  }
  con.CursorOff();
  if (end == widgets::FieldEnd::Help) core::ShowHelp(app, core::kHelpText);
}

enum class PassEnd { Leave, Afresh };

PassEnd RunTextMode(App& app) {
  auto& st = app.st;
  st.textBound = false;
  Boundary bound{st.cursorCol, st.cursorRow};
  const auto atBoundary = [&] { return st.cursorCol == bound.col && st.cursorRow == bound.row; };
  for (;;) {
    if (st.textBound) {
      if (bound.row < 24) ++bound.row;
      st.cursorCol = bound.col;
      st.cursorRow = bound.row;
      if (st.mouseActive) core::SetMousePosition(app, bound.col, bound.row);
    }
    // Between entries: each entry is one step, and Ctrl-Z or Ctrl-Y are answered in the wait.
    const core::Input in = core::ReadModeInput(app, kTextZones, [&] {
      if (st.mouseActive && st.textBound && !atBoundary()) {
        st.textBound = false;
        DrawStatus(app);
      }
    });
    if (in.CursorKey()) {
      if (st.textBound) {
        st.textBound = false;
        DrawStatus(app);
      }
      core::MoveCursor(app, in.scan);
    }
    core::HidePointer(app);
    switch (in.scan) {
      case keys::kF4:
        core::StoreView(app);
        CenterTextMode(app);
        DrawStatus(app);
        break;
      case keys::kF5:
        // The row above: the next pass steps down onto the cursor row.
        bound = {st.cursorCol, st.cursorRow - 1};
        st.textBound = !st.textBound;
        DrawStatus(app);
        break;
      case keys::kF6:
        core::RunMode(app, core::Mode::kErase);
        st.textBound = false;
        DrawStatus(app);
        return PassEnd::Afresh;
      case keys::kPgDn:
      case keys::kPgUp:
        core::PageInMode(app, in.scan, [&] {
          st.textBound = false;
          DrawStatus(app);
        });
        return PassEnd::Afresh;
      case keys::kF1:
        core::ShowHelp(app, core::kHelpText);
        break;
      default:
        break;
    }
    if (in.Leave()) {
      core::LeaveMode(app);
      st.textBound = false;
      return PassEnd::Leave;
    }
    core::HidePointer(app);
    // A key typed with the pointer resting on the status line starts nothing.
    if (in.key != 0 && widgets::kTextChars.test(in.key) && in.row <= core::kEditRows) {
      RunEntry(app, in.key, bound);
    }
  }
}

}  // namespace

void TextMode(App& app) {
  while (RunTextMode(app) == PassEnd::Afresh) {
  }
}

}  // namespace tiva::draw
