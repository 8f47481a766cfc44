#include "files/document_file.hpp"

#include "core/app.hpp"
#include "core/document.hpp"
#include "core/history.hpp"
#include "files/text_file.hpp"

namespace tiva::files {
namespace {

using core::kHalfScreenRows;

bool Blank(const App& app, int block) {
  const auto& blank = app.doc.Block(core::kBlankBlock);
  for (int offset = 0; offset < core::kHalfScreenBytes; offset += 2) {
    if (core::BlockChar(app, block, offset) != blank[static_cast<std::size_t>(offset)])
      return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> DocumentLines(const App& app) {
  int last = core::kDrawingBlocks;
  while (last >= 1 && Blank(app, last))
    --last;
  std::vector<std::string> lines;
  for (int block = 1; block <= last; ++block) {
    for (int row = 0; row < kHalfScreenRows; ++row) {
      std::string line(kScreenCols, ' ');
      for (int col = 0; col < kScreenCols; ++col) {
        line[static_cast<std::size_t>(col)] =
            static_cast<char>(core::BlockChar(app, block, (row * kScreenCols + col) * 2));
      }
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

void WriteDocumentFile(App& app, const std::string& path) {
  const auto lines = DocumentLines(app);
  if (lines.empty()) {
    app.con.Bell();
    return;
  }
  // The drawing as saved is the one undo comes back to without a change to lose.
  if (WriteTextFile(app, path, StorableLines(lines))) core::MarkSaved(app);
}

void PlaceLine(App& app, const std::string& line, int col, int row) {
  const std::uint8_t attr = app.con.Attr();
  for (std::size_t i = 0; i < line.size() && col + static_cast<int>(i) <= kScreenCols; ++i) {
    app.con.PutCell(col + static_cast<int>(i), row, Cell{static_cast<std::uint8_t>(line[i]), attr});
  }
}

bool ReadDocumentFile(App& app, const std::string& path) {
  // The whole file is read before anything changes, so a failure loses nothing.
  console::DrawingText text;
  if (!ReadTextFileOrReport(app, path, kMaxDocumentLines, text)) return false;
  const auto& lines = text.lines;

  auto& con = app.con;
  for (int block = 1; block <= core::kDrawingBlocks; ++block) {
    app.doc.Block(block) = app.doc.Block(core::kBlankBlock);
  }
  con.CursorOff();
  con.SetForeground(11);
  con.SetBackground(0);
  con.ClearScreen();
  std::size_t next = 0;
  for (int k = 1; next < lines.size() && k <= core::kLastViewPosition; k += 2) {
    for (int row = 1; row <= 2 * kHalfScreenRows && next < lines.size(); ++row) {
      PlaceLine(app, lines[next++], 1, row);
    }
    app.st.viewPosition = k;
    core::StoreView(app);
    con.ClearScreen();
  }
  app.st.viewPosition = 1;
  con.CopyToVideo(app.doc.Block(1).data(), 0, core::kHalfScreenBytes);
  con.CopyToVideo(app.doc.Block(2).data(), core::kHalfScreenBytes, core::kHalfScreenBytes);
  core::StoreView(app);
  // The load is one step, and the loaded drawing the one with nothing to lose.
  core::MarkSaved(app);
  ReportReading(app, text);
  return true;
}

}  // namespace tiva::files
