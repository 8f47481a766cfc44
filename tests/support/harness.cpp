#include "support/harness.hpp"

#include <cstdlib>

#include "app/main_loop.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "core/status_line.hpp"
#include "files/document_file.hpp"
#include "print/print_document.hpp"
#include "support/file_fixtures.hpp"

namespace tiva::test {

std::string KeysTo(int col, int row) {
  std::string keys = "<C-Home>";
  for (int c = 1; c < col; ++c)
    keys += "<Right>";
  for (int r = 1; r < row; ++r)
    keys += "<Down>";
  return keys;
}

std::string Repeat(std::string_view key, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i)
    (keys += key) += ' ';
  return keys;
}

std::string KeysFrom(int fromCol, int fromRow, int toCol, int toRow) {
  return Repeat(toCol > fromCol ? "<Right>" : "<Left>", std::abs(toCol - fromCol)) +
         Repeat(toRow > fromRow ? "<Down>" : "<Up>", std::abs(toRow - fromRow));
}

std::string PickKeys(int fromCol, int fromRow, int toCol, int toRow) {
  return KeysTo(fromCol, fromRow) + "<Enter>" + KeysTo(toCol, toRow) + "<Enter>";
}

void Harness::Boot() {
  app.st.mousePresent = app.mouse.Reset();
  term.Push("<Space>");
  app::StartUp(app);
  core::DrawMainStatusLine(app.con, core::ViewLabel(app));
}

bool Harness::RunProgram(std::string_view keys) {
  const ScopedEnv places(
      {{"XDG_STATE_HOME", stateHome.c_str()}, {"HOME", home.c_str()}, {"TMPDIR", tempDir.c_str()}});
  term.Push(keys);
  try {
    app::Run(app);
  } catch (const ProgramEnd& end) {
    exitCode = end.exitCode;
    return true;
  } catch (const ScriptEnded&) {
  }
  return false;
}

bool Harness::Call(std::string_view keys, const std::function<void()>& fn) {
  term.Push(keys);
  try {
    fn();
  } catch (const ScriptEnded&) {
    return false;
  }
  return true;
}

void Harness::Draw(int col, int row, std::string_view text) {
  if (row > core::kEditRows) {
    app.con.FastWrite(text, col, row, app.con.Attr());
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const core::Pos at = core::DocPos(app, col + static_cast<int>(i), row);
    if (!app.doc.grid.Contains(at)) break;
    const Cell cell{static_cast<std::uint8_t>(text[i]), app.con.Attr()};
    app.doc.grid.Put(at, cell);
    app.doc.baseline.Put(at, cell);
  }
  if (!app.con.ScreenCovered()) core::ShowView(app);
}

void Harness::Change(int col, int row, std::string_view text) {
  core::Edit edit;
  for (std::size_t i = 0; i < text.size(); ++i) {
    edit.push_back({core::DocPos(app, col + static_cast<int>(i), row),
                    Cell{static_cast<std::uint8_t>(text[i]), app.con.Attr()}});
  }
  core::Commit(app, edit, core::DocPos(app, col, row));
}

void Harness::PlaceCursor(int col, int row) {
  app.st.cursorCol = col;
  app.st.cursorRow = row;
}

std::string Harness::PrintOffer() {
  std::string name;
  if (Call("", [&] { print::PrintDocument(app); })) return "(Print Document did not wait)";
  if (Row(5, 12, 26) == "Print file ==> ") {
    name = Row(5, 27, 79);
    name.erase(name.find_last_not_of(' ') + 1);
  }
  core::RestoreScreen(app);
  return name;
}

std::vector<std::string> Harness::SavedLines() {
  return files::DocumentLines(app);
}

std::pair<int, int> Harness::Cursor() {
  app.con.Present();
  const Overlay& shown = term.LastOverlay();
  if (!shown.cursorVisible) return {0, 0};
  return {shown.cursorCol, shown.cursorRow};
}

bool Harness::AsksBeforeQuitting() {
  try {
    Call("", [&] { app::ConfirmQuit(app); });
  } catch (const ProgramEnd&) {
    return false;
  }
  return Screen().find("Y to complete the exit") != std::string::npos;
}

std::string Harness::Row(int row, int left, int right) const {
  return RowText(app.con.Video(), row, left, right);
}

std::string Harness::Screen(int left, int top, int right, int bottom) const {
  return ScreenText(app.con.Video(), left, top, right, bottom);
}

}  // namespace tiva::test
