#include "core/paste.hpp"

#include "console/drawing_text.hpp"
#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/input.hpp"
#include "core/status_line.hpp"

namespace tiva::core {
namespace {

constexpr int kEditRows = 24;
constexpr std::string_view kPrompt = ". Press any key";

}  // namespace

void PlacePastedText(App& app, std::string_view utf8) {
  auto& con = app.con;
  auto& st = app.st;
  HidePointer(app);
  // A marker or a preview on the screen goes first, so that it is not stored with the paste.
  if (con.ScreenCovered()) con.RestoreScreen();
  // A line one character wider than the screen is as refused as any longer one.
  const auto text = console::ReadDrawingText(utf8, console::TextSource::kUtf8, kScreenCols + 1);
  con.SetForeground(11);
  con.SetBackground(0);
  const std::uint8_t attr = con.Attr();
  int row = st.cursorRow;
  for (const auto& line : text.lines) {
    if (row > kEditRows) break;
    // A line that would pass column 80 is left out whole, never clipped.
    if (st.cursorCol + static_cast<int>(line.size()) <= kScreenCols + 1) {
      for (std::size_t i = 0; i < line.size(); ++i) {
        con.PutCell(st.cursorCol + static_cast<int>(i), row,
                    Cell{static_cast<std::uint8_t>(line[i]), attr});
      }
    }
    ++row;
  }
  StoreView(app);
  st.modified = true;
  if (const std::string summary = console::CountsSummary(text.counts); !summary.empty()) {
    const std::string message = " Pasted: " + summary;
    // The counts matter more than the prompt.
    const std::string_view prompt = message.size() + kPrompt.size() <= kScreenCols ? kPrompt : "";
    ShowRow25Message(con, message, prompt, console::MakeAttr(15, 4));
  }
  con.GotoCell(st.cursorCol, st.cursorRow);
}

bool HandlePasteKey(App& app) {
  if (app.st.lastKey != 0 || app.st.lastScan != keys::kPaste) return false;
  PlacePastedText(app, app.con.TakePaste());
  app.st.lastScan = 0;
  return true;
}

}  // namespace tiva::core
