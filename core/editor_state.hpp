#pragma once
// The one program-wide record that the menus and modes share.

#include <cstdint>
#include <string>

#include "console/cell.hpp"

namespace tiva::core {

struct EditorState {
  int viewPosition = 1;
  std::string positionLabel = "1/1      1";
  std::uint8_t lastKey = 0;
  std::uint8_t lastScan = 0;
  int cursorCol = 1;
  int cursorRow = 1;
  int mouseButtons = 0;
  bool mousePresent = false;
  bool mouseActive = false;
  bool pointerShown = false;
  bool modified = false;
  std::uint8_t currentChar = 196;
  std::string shapeName = "Process \xC4\xC4 ";  // "Process ── "
  std::string lineStyle = "\xC4\xC4";           // "──"
  std::string boxStyle = "\xC4\xC4";            // "──"
  bool textBound = false;
  bool linesRestricted = true;
  std::string printMargin = std::string(9, ' ');
  std::string printFileName;
  // The file given at start, which Save Document offers; it need not exist yet.
  std::string documentPath;
  Cell markerSavedCell;
  // The start and end point shared by every two-point operation.
  int startCol = 1, startRow = 1;
  int endCol = 1, endRow = 1;
};

}  // namespace tiva::core
