#pragma once
// The one program-wide record that the menus and modes share.

#include <cstdint>
#include <string>

#include "console/cell.hpp"
#include "core/geometry.hpp"

namespace tiva::core {

// The flowchart symbols of Other Shapes mode.
enum class Symbol {
  kProcess,
  kDottedProcess,
  kDisk,
  kDocument,
  kDecision,
  kTape,
  kConnector,
  kRightArrow,
  kLeftArrow,
  kDownArrow,
  kUpArrow,
  kYes,
  kNo,
};

struct EditorState {
  int viewPosition = 1;
  int cursorCol = 1;
  int cursorRow = 1;
  int mouseButtons = 0;
  bool mousePresent = false;
  bool mouseActive = false;
  bool pointerShown = false;
  std::uint8_t currentChar = 196;
  Symbol symbol = Symbol::kProcess;
  LineStyle lineStyle = LineStyle::kSingle;
  bool lineArrowheads = false;  // each new line ends in an arrowhead
  LineStyle boxStyle = LineStyle::kSingle;
  bool textBound = false;
  bool linesRestricted = true;
  std::string printMargin = std::string(9, ' ');
  std::string printFileName;
  // The Document's file: given at start (it need not exist yet), or the one the Document was last
  // loaded from or saved in as a whole. Quick save writes it; Save Document offers it.
  std::string documentPath;
  // What the next wait says on row 25 until input arrives ("Saved FLOW.pic"), fitted to the row.
  std::string notice;
  // The page marker stands at the start of the lower half of the view (where a page begins) until
  // a change is written there.
  bool markerShown = false;
  // The start and end point shared by every two-point operation.
  int startCol = 1, startRow = 1;
  int endCol = 1, endRow = 1;
};

}  // namespace tiva::core
