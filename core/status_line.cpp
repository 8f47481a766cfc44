#include "core/status_line.hpp"

#include <algorithm>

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

std::string FitRow25(const Row25Message& message, std::string_view prompt) {
  constexpr std::size_t kWidth = 80;
  constexpr std::string_view kGap = "...";
  const auto& [before, path, after] = message;
  const std::size_t words = before.size() + after.size() + prompt.size();
  std::string line;
  if (words + path.size() <= kWidth) {
    line = before + path + after;
  } else if (words + kGap.size() < kWidth) {
    const std::size_t room = kWidth - words - kGap.size();
    std::string_view end = std::string_view(path).substr(path.size() - room);
    // From a separator, so that the path reads as whole names, when the file's own name fits.
    if (const auto slash = end.find('/'); slash != std::string_view::npos && slash + 1 < end.size())
      end.remove_prefix(slash);
    line = before + std::string(kGap) + std::string(end) + after;
  } else {
    // Not even the words fit: the end of the row goes, the prompt stays.
    line = (before + std::string(kGap) + after).substr(0, kWidth - std::min(kWidth, prompt.size()));
  }
  line += prompt;
  line.resize(kWidth, ' ');
  return line;
}

void ShowRow25Message(console::Console& con, const Row25Message& message, std::string_view prompt,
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
