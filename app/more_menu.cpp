#include "app/more_menu.hpp"

#include "blocks/copy_move.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"
#include "files/file_menus.hpp"
#include "files/install.hpp"
#include "print/print_menu.hpp"

namespace tiva::app {
namespace {

constexpr core::ClickZone kMoreZones[] = {
    {16, 22, keys::kF2}, {24, 30, keys::kF3}, {32, 39, keys::kF4}, {41, 47, keys::kF5},
    {49, 55, keys::kF6}, {57, 65, keys::kF7}, {67, 76, keys::kF8},
};

void Dispatch(App& app, std::uint8_t scan) {
  switch (scan) {
    case keys::kF1:
      core::ShowHelp(app, core::kHelpMore);
      break;
    case keys::kF2:
      files::LoadMenu(app);
      break;
    case keys::kF3:
      files::SaveMenu(app);
      break;
    case keys::kF4:
      print::DrawPrintStatusLine(app);
      print::PrintMenu(app);
      break;
    case keys::kF8:
      files::Install(app);
      break;
    case keys::kF5:
      blocks::DrawCopyStatusLine(app.con, core::ViewLabel(app));
      blocks::CopyMode(app);
      break;
    case keys::kF6:
      blocks::DrawMoveStatusLine(app.con, core::ViewLabel(app));
      blocks::MoveMode(app);
      break;
    case keys::kF7:
      blocks::DrawMoveWithLinesStatusLine(app.con, core::ViewLabel(app));
      blocks::MoveWithLinesMode(app);
      break;
    case keys::kPgDn:
      core::HidePointer(app);
      core::PageDown(app);
      break;
    case keys::kPgUp:
      core::HidePointer(app);
      core::PageUp(app);
      break;
    default:
      break;
  }
}

}  // namespace

void MoreMenu(App& app) {
  for (;;) {
    core::DrawMoreStatusLine(app.con, core::ViewLabel(app));
    const core::Input in = core::ReadMenuInput(app, kMoreZones, true);
    if (in.key == 0) {
      Dispatch(app, in.scan);
    } else if (in.key == keys::kEsc) {
      core::LeaveMode(app);
      return;
    }
  }
}

}  // namespace tiva::app
