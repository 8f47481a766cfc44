#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/scripted_terminal.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "draw/line_drawing.hpp"
#include "files/document_file.hpp"
#include "format/print_pages.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

// Two lines planned on a drawing with lines to join and cross, as Lines mode plans them.
void BM_PlanLine(benchmark::State& state) {
  test::Harness h;
  h.Boot();
  draw::DrawLine(h.app, {5, 3}, {70, 3}, false, core::LineStyle::kSingle);
  draw::DrawLine(h.app, {40, 1}, {40, 24}, false, core::LineStyle::kSingle);
  const core::GridView view = core::ViewOf(h.app);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        draw::PlanLine(view, {10, 5}, {60, 20}, false, core::LineStyle::kSingle));
    benchmark::DoNotOptimize(
        draw::PlanLine(view, {60, 2}, {20, 22}, true, core::LineStyle::kDotted));
  }
}
BENCHMARK(BM_PlanLine);

void BM_JoinCharWholeTable(benchmark::State& state) {
  for (auto _ : state) {
    unsigned sum = 0;
    for (int old = 0; old < 256; ++old) {
      for (auto side :
           {draw::Side::kRight, draw::Side::kLeft, draw::Side::kUp, draw::Side::kDown}) {
        for (auto style : {core::LineStyle::kSingle, core::LineStyle::kDotted}) {
          sum += draw::JoinChar(static_cast<std::uint8_t>(old), side, style);
        }
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_JoinCharWholeTable);

// A Document drawn on every HalfScreen, written as a PIC file and read back.
void BM_PicWriteAndReadFullDocument(benchmark::State& state) {
  test::Harness h;
  h.Boot();
  core::Grid& grid = h.app.doc.grid;
  for (int row = 1; row <= grid.Rows(); ++row) {
    for (int col = 1; col <= grid.Cols(); ++col)
      grid.Put({col, row}, {static_cast<std::uint8_t>(176 + (row * 80 + col) % 48), 11});
  }
  std::string dir = (std::filesystem::temp_directory_path() / "tiva-bench-XXXXXX").string();
  ::mkdtemp(dir.data());
  const std::string path = dir + "/FULL.pic";
  for (auto _ : state) {
    files::WriteDocumentFile(h.app, path);
    files::ReadDocumentFile(h.app, path);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PicWriteAndReadFullDocument);

class CollectingWriter : public format::PageWriter {
 public:
  bool WriteLine(std::string_view line) override {
    out.append(line);
    out += "\r\n";
    return true;
  }
  bool EndPage() override {
    out += '\f';
    return true;
  }
  std::string out;
};

void BM_PrintFullDocument(benchmark::State& state) {
  std::vector<std::string> lines;
  for (int i = 0; i < format::kPrintableLines; ++i) {
    lines.push_back(std::string(80, static_cast<char>(i % 2 ? '\xC4' : '\x10')));
  }
  for (auto _ : state) {
    CollectingWriter writer;
    writer.out.reserve(5 * 61 * 90);
    format::PrintPages(lines, writer, 1, format::kLastPage, "    ");
    benchmark::DoNotOptimize(writer.out);
  }
}
BENCHMARK(BM_PrintFullDocument);

}  // namespace
}  // namespace tiva
