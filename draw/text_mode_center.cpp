#include <algorithm>
#include <string>

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/cursor_jumps.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "draw/text_mode.hpp"

namespace tiva::draw {
namespace {

constexpr std::uint8_t kTextAttr = 11;

// Waits for Enter or a left click at a corner, moving the cursor as in Lines mode; the second
// corner may also end a drag from the first. False when Esc or the right button gave up.
bool ChooseCorner(App& app, bool second) {
  for (;;) {
    const core::Input in = second ? core::ReadSecondPoint(app, {}, core::kHelpTextCenter)
                                  : core::ReadPendingInput(app, {}, core::kHelpTextCenter);
    core::MoveCursor(app, in.scan);
    if (in.Leave()) return false;
    if (in.Select()) return true;
  }
}

// Commits a centring; F9 takes it back (and nothing, when it changed nothing).
void CommitCentring(App& app, const core::Edit& edit, core::Pos cursorBefore,
                    std::uint64_t& lastStep) {
  lastStep = core::Commit(app, edit, cursorBefore) ? app.history.Newest() : 0;
}

}  // namespace

core::Edit PlanCenteredRow(core::GridView view, int row, int left, int right) {
  std::string text;
  for (int col = left; col <= right; ++col)
    text += static_cast<char>(view.Char(col, row));
  const auto last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
  const int width = right - left + 1;
  const int start = left + (width - static_cast<int>(text.size())) / 2;
  core::Edit edit;
  for (int col = left; col <= right; ++col) {
    const int i = col - start;
    const bool inText = i >= 0 && i < static_cast<int>(text.size());
    const auto ch = static_cast<std::uint8_t>(inText ? text[static_cast<std::size_t>(i)] : ' ');
    edit.push_back({view.At(col, row), {ch, kTextAttr}});
  }
  return edit;
}

void CenterTextMode(App& app) {
  auto& st = app.st;
  st.textBound = false;
  // The centring F9 takes back, while it is still the newest change.
  std::uint64_t lastStep = 0;
  DrawCenterTextStatusLine(app.con, core::ViewLabel(app));
  for (;;) {
    // The mouse stays in the editing area: Center Text has no click zones.
    const core::Input in = core::ReadInput(app, {.statusLine = false});
    if (in.Leave()) {
      core::LeaveMode(app);
      return;
    }
    core::MoveCursor(app, in.scan);
    switch (in.scan) {
      case keys::kF2:
        core::HidePointer(app);
        CommitCentring(app, PlanCenteredRow(core::ViewOf(app), st.cursorRow, 1, kScreenCols),
                       core::CursorPos(app), lastStep);
        app.con.CursorOff();
        core::ShowPointer(app);
        break;
      case keys::kF3:
        CenterMarkedArea(app, lastStep);
        DrawCenterTextStatusLine(app.con, core::ViewLabel(app));
        break;
      case keys::kF9:
        core::UndoIfNewest(app, lastStep);
        lastStep = 0;
        DrawCenterTextStatusLine(app.con, core::ViewLabel(app));
        break;
      case keys::kF1:
        core::ShowHelp(app, core::kHelpTextCenter);
        break;
      default:
        break;
    }
  }
}

void CenterMarkedArea(App& app, std::uint64_t& lastStep) {
  auto& st = app.st;
  auto& con = app.con;
  DrawMarkedAreaStatusLine(con, core::ViewLabel(app));
  core::ShowPointer(app);
  if (!ChooseCorner(app, false)) return core::LeaveMode(app);
  const int c1 = st.cursorCol;
  const int r1 = st.cursorRow;
  core::ShowStartMarker(app, c1, r1);
  if (!ChooseCorner(app, true)) {
    core::HidePointer(app);
    core::RestoreScreen(app);
    return core::LeaveMode(app);
  }
  const int c2 = st.cursorCol;
  const int r2 = st.cursorRow;
  core::HidePointer(app);
  core::RestoreScreen(app);
  if (r2 < r1 - 1 || c2 < c1) {
    con.Bell();
    return;
  }
  // A second corner one row above the first centres the first corner's row alone.
  const core::GridView view = core::ViewOf(app);
  core::Edit edit;
  for (int row = r1; row <= std::max(r1, r2); ++row) {
    const core::Edit centred = PlanCenteredRow(view, row, c1, c2);
    edit.insert(edit.end(), centred.begin(), centred.end());
  }
  CommitCentring(app, edit, view.At(c1, r1), lastStep);
  con.CursorOff();
}

}  // namespace tiva::draw
