#include "support/harness.hpp"

#include <cstdlib>

#include "app/main_loop.hpp"
#include "core/document.hpp"
#include "core/status_line.hpp"
#include "files/document_file.hpp"
#include "files/print_document.hpp"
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
  core::DrawMainStatusLine(app.con, app.st.positionLabel);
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
  app.con.GotoCell(col, row);
  app.con.WriteText(text);
}

void Harness::DrawStored(int col, int row, std::string_view text) {
  Draw(col, row, text);
  core::StoreView(app);
}

void Harness::PlaceCursor(int col, int row) {
  app.st.cursorCol = col;
  app.st.cursorRow = row;
}

std::string Harness::PrintOffer() {
  std::string name;
  if (Call("", [&] { files::PrintDocument(app); })) return "(Print Document did not wait)";
  if (Row(5, 12, 26) == "Print file ==> ") {
    name = Row(5, 27, 79);
    name.erase(name.find_last_not_of(' ') + 1);
  }
  app.con.RestoreScreen();
  return name;
}

std::vector<std::string> Harness::SavedLines() {
  TempDir dir;
  core::StoreView(app);
  files::WriteDocumentFile(app, dir.Slash() + "SAVED.pic");
  return SplitLines(dir.Read("SAVED.pic"));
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
