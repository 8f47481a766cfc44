#include "draw/run_mode.hpp"

#include "core/app.hpp"
#include "draw/characters_mode.hpp"
#include "draw/lines_mode.hpp"
#include "draw/shapes_mode.hpp"
#include "draw/text_mode.hpp"
#include "symbols/erase.hpp"
#include "symbols/other_shapes.hpp"

namespace tiva::draw {

void RunMode(App& app, Mode mode) {
  const auto& st = app.st;
  switch (mode) {
    case Mode::kShapes:
      DrawShapesStatusLine(app);
      ShapesMode(app);
      break;
    case Mode::kOtherShapes:
      symbols::DrawOtherShapesStatusLine(app.con, st.positionLabel, st.shapeName);
      symbols::OtherShapesMode(app);
      break;
    case Mode::kLines:
      DrawLinesStatusLine(app);
      LinesMode(app);
      break;
    case Mode::kCharacters:
      DrawCharactersStatusLine(app);
      CharactersMode(app);
      break;
    case Mode::kText:
      DrawTextStatusLine(app.con, st.positionLabel, st.textBound);
      TextMode(app);
      break;
    case Mode::kErase:
      symbols::DrawEraseStatusLine(app.con, st.positionLabel);
      symbols::EraseMode(app);
      break;
  }
}

}  // namespace tiva::draw
