#include "files/document_file.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/app.hpp"
#include "core/document.hpp"
#include "core/edit.hpp"
#include "files/text_file.hpp"
#include "format/pic.hpp"

namespace tiva::files {
namespace {

constexpr std::uint8_t kDrawingAttr = 11;

}  // namespace

std::vector<std::string> DocumentLines(const App& app) {
  return format::PicLines(app.doc.grid);
}

void WriteDocumentFile(App& app, const std::string& path) {
  const auto lines = DocumentLines(app);
  if (lines.empty()) {
    app.con.Bell();
    return;
  }
  if (!WriteTextFile(app, path, format::StorableLines(lines))) return;
  // The drawing as saved is the one with nothing to lose.
  app.doc.baseline = app.doc.grid;
  app.st.documentPath = path;
}

void PlaceLines(core::GridView view, const std::vector<std::string>& lines, int col, int row,
                core::Edit& edit) {
  for (const auto& line : lines) {
    if (row > core::kEditRows) break;
    // A line that would pass column 80 is left out whole, never clipped.
    if (col + static_cast<int>(line.size()) <= kScreenCols + 1) {
      for (std::size_t i = 0; i < line.size(); ++i) {
        edit.push_back({view.At(col + static_cast<int>(i), row),
                        {static_cast<std::uint8_t>(line[i]), kDrawingAttr}});
      }
    }
    ++row;
  }
}

bool ReadDocumentFile(App& app, const std::string& path) {
  // The whole file is read before anything changes, so a failure loses nothing.
  format::DrawingText text;
  if (!ReadTextFileOrReport(app, path, app.doc.grid.Rows(), text)) return false;
  const auto& lines = text.lines;

  const core::Grid& grid = app.doc.grid;
  // The file fills whole screens in the drawing colour; the rest of the Document is blank.
  const int filled =
      (static_cast<int>(lines.size()) + core::kEditRows - 1) / core::kEditRows * core::kEditRows;
  // Only the cells that differ from the drawing there now make the change; a row that is the
  // same already is passed over whole.
  core::Edit edit;
  const auto cols = static_cast<std::size_t>(grid.Cols());
  const auto blankRow = [cols](Cell blank) {
    std::vector<std::uint8_t> row(2 * cols);
    for (std::size_t i = 0; i < row.size(); i += 2) {
      row[i] = blank.ch;
      row[i + 1] = blank.attr;
    }
    return row;
  };
  const std::vector<std::uint8_t> filledBlank = blankRow({' ', kDrawingAttr});
  const std::vector<std::uint8_t> emptyBlank = blankRow(core::kBlankCell);
  std::vector<std::uint8_t> wanted(2 * cols);
  // The rows that differ, each with what it should hold, before the cells are listed: the edit is
  // made once at its full size.
  std::vector<int> differing;
  std::vector<std::uint8_t> wants;
  for (int row = 1; row <= grid.Rows(); ++row) {
    const auto& blank = row <= filled ? filledBlank : emptyBlank;
    const std::uint8_t* want = blank.data();
    if (row <= static_cast<int>(lines.size())) {
      const std::string& line = lines[static_cast<std::size_t>(row - 1)];
      std::memcpy(wanted.data(), blank.data(), wanted.size());
      for (std::size_t col = 0; col < std::min(line.size(), cols); ++col)
        wanted[2 * col] = static_cast<std::uint8_t>(line[col]);
      want = wanted.data();
    }
    const std::uint8_t* now = grid.Bytes() + 2 * grid.Index({1, row});
    if (std::memcmp(now, want, 2 * cols) == 0) continue;
    differing.push_back(row);
    wants.insert(wants.end(), want, want + 2 * cols);
  }
  edit.reserve(differing.size() * cols);
  for (std::size_t i = 0; i < differing.size(); ++i) {
    const int row = differing[i];
    const std::uint8_t* want = wants.data() + 2 * cols * i;
    const std::uint8_t* now = grid.Bytes() + 2 * grid.Index({1, row});
    for (std::size_t col = 0; col < cols; ++col) {
      if (now[2 * col] == want[2 * col] && now[2 * col + 1] == want[2 * col + 1]) continue;
      // Member by member: a sanitizer build makes a library call of every copy of a whole one.
      core::CellEdit& e = edit.emplace_back();
      e.at = {static_cast<int>(col) + 1, row};
      e.cell = {want[2 * col], want[2 * col + 1]};
    }
  }
  auto& con = app.con;
  con.CursorOff();
  con.SetForeground(11);
  con.SetBackground(0);
  // The load is one step, and the loaded drawing the one with nothing to lose.
  core::Commit(app, edit, core::CursorPos(app));
  app.doc.baseline = app.doc.grid;
  app.st.documentPath = path;
  core::ShowViewAt(app, 1);
  ReportReading(app, text);
  return true;
}

}  // namespace tiva::files
