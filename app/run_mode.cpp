#include "app/run_mode.hpp"

#include "blocks/erase.hpp"
#include "blocks/paste.hpp"
#include "core/app.hpp"
#include "draw/characters_mode.hpp"
#include "draw/lines_mode.hpp"
#include "draw/shapes_mode.hpp"
#include "draw/text_mode.hpp"
#include "files/file_menus.hpp"
#include "symbols/other_shapes.hpp"

namespace tiva::app {

void Connect(App& app) {
  app.runMode = RunMode;
  app.placePaste = blocks::PlacePastedText;
  app.quickSave = files::QuickSave;
}

void RunMode(App& app, core::Mode mode) {
  const auto& st = app.st;
  switch (mode) {
    case core::Mode::kShapes:
      draw::DrawShapesStatusLine(app);
      draw::ShapesMode(app);
      break;
    case core::Mode::kOtherShapes:
      symbols::DrawOtherShapesStatusLine(app.con, core::ViewLabel(app), st.symbol);
      symbols::OtherShapesMode(app);
      break;
    case core::Mode::kLines:
      draw::DrawLinesStatusLine(app);
      draw::LinesMode(app);
      break;
    case core::Mode::kCharacters:
      draw::DrawCharactersStatusLine(app);
      draw::CharactersMode(app);
      break;
    case core::Mode::kText:
      draw::DrawTextStatusLine(app.con, core::ViewLabel(app), st.textBound);
      draw::TextMode(app);
      break;
    case core::Mode::kErase:
      blocks::DrawEraseStatusLine(app.con, core::ViewLabel(app));
      blocks::EraseMode(app);
      break;
  }
}

}  // namespace tiva::app
