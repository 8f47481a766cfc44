#include "core/status_line.hpp"

namespace tiva::core {

void DrawStatusLine(console::Console& con, const StatusLine& line, std::string_view label) {
  if (line.titleLine.empty()) {
    con.SetForeground(kTemplateColour);
    con.GotoCell(1, 25);
    con.WriteText(line.templ);
  } else {
    con.SetForeground(10);
    con.GotoCell(1, 25);
    con.WriteText(line.titleLine);
    con.SetForeground(kTemplateColour);
    con.GotoCell(1, 25);
    con.WriteText("Sc");
  }
  DrawPositionLabel(con, label);
  for (const auto& text : line.texts) {
    con.SetForeground(text.colour);
    if (text.background >= 0) con.SetBackground(text.background);
    con.GotoCell(text.col, 25);
    con.WriteText(text.text);
    if (text.background >= 0) con.SetBackground(0);
  }
  con.SetForeground(kKeyNameColour);
}

void DrawPositionLabel(console::Console& con, std::string_view label) {
  con.SetForeground(kLabelColour);
  con.GotoCell(4, 25);
  con.WriteText(label);
  con.SetForeground(kKeyNameColour);
  // "Pg" sits just before the page part of the label.
  con.GotoCell(label.size() >= 8 && label[7] == ' ' ? 10 : 8, 25);
  con.WriteText("Pg");
}

std::string FitRow25(std::string_view message, std::string_view prompt) {
  constexpr std::size_t kWidth = 80;
  constexpr std::string_view kGap = "...";
  std::string line;
  if (prompt.size() >= kWidth) {
    line = prompt.substr(0, kWidth);
  } else if (message.size() + prompt.size() <= kWidth) {
    line = std::string(message) + std::string(prompt);
  } else {
    const std::size_t room = kWidth - prompt.size();
    const std::size_t keep = room > kGap.size() ? room - kGap.size() : 0;
    const std::size_t head = (keep + 1) / 2;
    line = std::string(message.substr(0, head)) + std::string(kGap.substr(0, room - keep)) +
           std::string(message.substr(message.size() - (keep - head))) + std::string(prompt);
  }
  line.resize(kWidth, ' ');
  return line;
}

void ShowRow25Message(console::Console& con, std::string_view message, std::string_view prompt,
                      std::uint8_t attr) {
  constexpr int kRowOffset = (kScreenRows - 1) * kScreenCols * 2;
  constexpr int kRowBytes = kScreenCols * 2;
  std::uint8_t covered[kRowBytes];
  con.CopyFromVideo(kRowOffset, covered, kRowBytes);
  con.FastWrite(FitRow25(message, prompt), 1, 25, attr);
  con.WaitKey();
  con.ReadKey();
  con.CopyToVideo(covered, kRowOffset, kRowBytes);
}

void DrawMainStatusLine(console::Console& con, std::string_view label) {
  static const StatusLine line{
      "Sc            F2=        F3=       F4=            F5=      F6=         F10=",
      {{18, "Shapes"},
       {29, "Lines"},
       {39, "Characters"},
       {54, "Text"},
       {63, "Erase"},
       {76, "More"}}};
  DrawStatusLine(con, line, label);
}

void DrawMoreStatusLine(console::Console& con, std::string_view label) {
  // Move with Lines takes the room of "ESC=Exit": Esc and the right button leave as before.
  static const StatusLine line{
      "Sc             F2=     F3=     F4=      F5=     F6=     F7=       F8=          ",
      {{19, "Load"},
       {27, "Save"},
       {35, "Print"},
       {44, "Copy"},
       {52, "Move"},
       {60, "+Lines"},
       {70, "Install"}}};
  DrawStatusLine(con, line, label);
}

}  // namespace tiva::core
