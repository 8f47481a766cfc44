#include "blocks/paste.hpp"

#include <string>

#include "core/app.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"
#include "format/drawing_text.hpp"

namespace tiva::blocks {
namespace {

constexpr std::uint8_t kDrawingAttr = 11;
constexpr std::string_view kPrompt = ". Press any key";

}  // namespace

void PlacePastedText(App& app, std::string_view utf8) {
  auto& con = app.con;
  auto& st = app.st;
  core::HidePointer(app);
  // A marker or a preview on the screen goes first.
  if (con.ScreenCovered()) core::RestoreScreen(app);
  const core::Pos at = core::CursorPos(app);
  // A line one character wider than the screen is as refused as any longer one. The paste runs on
  // below the view into the Document's following rows.
  const int lastRow = app.doc.grid.Rows();
  auto text = format::ReadDrawingText(utf8, format::TextSource::kUtf8, kScreenCols + 1,
                                      lastRow - at.row + 1);
  core::Edit edit;
  int wide = 0;
  int row = at.row;
  for (const auto& line : text.lines) {
    // A line that would pass column 80 is left out whole, never clipped.
    if (at.col + static_cast<int>(line.size()) <= kScreenCols + 1) {
      for (std::size_t i = 0; i < line.size(); ++i) {
        edit.push_back({{at.col + static_cast<int>(i), row},
                        Cell{static_cast<std::uint8_t>(line[i]), kDrawingAttr}});
      }
    } else {
      ++wide;
    }
    ++row;
  }
  con.SetForeground(11);
  con.SetBackground(0);
  core::Commit(app, edit, at);
  con.GotoCell(st.cursorCol, st.cursorRow);
  // What reading changed and what could not be placed. A line too wide is left out whole, not cut.
  text.counts.cutLines = 0;
  std::string summary = format::CountsSummary(text.counts, lastRow);
  if (wide > 0) {
    if (!summary.empty()) summary += ", ";
    summary +=
        std::to_string(wide) + (wide == 1 ? " line" : " lines") + " wider than the screen left out";
  }
  if (!summary.empty()) {
    const std::string message = " Pasted: " + summary;
    // The counts matter more than the prompt.
    const std::string_view prompt = message.size() + kPrompt.size() <= kScreenCols ? kPrompt : "";
    core::ShowRow25Message(con, {message}, prompt, console::MakeAttr(15, 4));
  }
}

}  // namespace tiva::blocks
