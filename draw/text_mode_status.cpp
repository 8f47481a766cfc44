#include "core/status_line.hpp"
#include "draw/text_mode.hpp"

namespace tiva::draw {
namespace {

std::string TitleLine(std::string_view title) {
  std::string line(core::kModeTemplate.size(), ' ');
  line.replace(15, title.size(), title);
  return line;
}

}  // namespace

void DrawTextStatusLine(console::Console& con, std::string_view label, bool bound) {
  core::StatusLine line{
      {},
      {{31, "F4=        F5=                 F6=       ESC=", core::kTemplateColour},
       {21, bound ? "Bound ON " : "Bound OFF", core::kLabelColour},
       {34, "Center"},
       {45, "Toggle Boundary"},
       {65, "Erase"},
       {76, "Exit"}},
      TitleLine("Text")};
  core::DrawStatusLine(con, line, label);
}

void DrawCenterTextStatusLine(console::Console& con, std::string_view label) {
  static const core::StatusLine line{
      {},
      {{29, "F2=            F3=               F9=       ESC=", core::kTemplateColour},
       {32, "Whole Line"},
       {47, "In Marked Area"},
       {65, "Undo"},
       {76, "Exit"}},
      TitleLine("Center Text")};
  core::DrawStatusLine(con, line, label);
}

void DrawMarkedAreaStatusLine(console::Console& con, std::string_view label) {
  static const core::StatusLine line{
      {},
      {{29, "F2=            F3=                         ESC=", core::kTemplateColour},
       {32, "Whole Line"},
       {47, "In Marked Area", 139},
       {76, "Exit"}},
      TitleLine("Center Text")};
  core::DrawStatusLine(con, line, label);
}

}  // namespace tiva::draw
