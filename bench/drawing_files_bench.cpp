#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/scripted_terminal.hpp"
#include "core/app.hpp"
#include "draw/line_drawing.hpp"
#include "files/document_file.hpp"
#include "files/print_pages.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

void BM_DrawLine(benchmark::State& state) {
  ScriptedTerminal term;
  console::Console con(term);
  con.SetForeground(11);
  con.ClearScreen();
  draw::DrawLine(con, {5, 3}, {70, 3}, false, draw::kSingleLine);  // lines to join and cross
  draw::DrawLine(con, {40, 1}, {40, 24}, false, draw::kSingleLine);
  for (auto _ : state) {
    draw::DrawLine(con, {10, 5}, {60, 20}, false, draw::kSingleLine);
    draw::DrawLine(con, {60, 2}, {20, 22}, true, draw::kDottedLine);
    benchmark::DoNotOptimize(con.Video());
  }
}
BENCHMARK(BM_DrawLine);

void BM_JoinCharWholeTable(benchmark::State& state) {
  for (auto _ : state) {
    unsigned sum = 0;
    for (int old = 0; old < 256; ++old) {
      for (auto side :
           {draw::Side::kRight, draw::Side::kLeft, draw::Side::kUp, draw::Side::kDown}) {
        for (std::uint8_t h : {draw::kSingleLine, draw::kDottedLine}) {
          sum += draw::JoinChar(static_cast<std::uint8_t>(old), side, h);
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
  for (int n = 1; n <= core::kDrawingBlocks; ++n) {
    for (int i = 0; i < core::kHalfScreenBytes; i += 2) {
      h.app.doc.Block(n)[static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(176 + (i / 2) % 48);
    }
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

class CollectingWriter : public files::PageWriter {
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
  for (int i = 0; i < files::kPrintableLines; ++i) {
    lines.push_back(std::string(80, static_cast<char>(i % 2 ? '\xC4' : '\x10')));
  }
  for (auto _ : state) {
    CollectingWriter writer;
    writer.out.reserve(5 * 61 * 90);
    files::PrintPages(lines, writer, 1, files::kLastPage, "    ");
    benchmark::DoNotOptimize(writer.out);
  }
}
BENCHMARK(BM_PrintFullDocument);

}  // namespace
}  // namespace tiva
