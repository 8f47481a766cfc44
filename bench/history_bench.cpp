#include <benchmark/benchmark.h>

#include <string>

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/edit.hpp"
#include "draw/line_drawing.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

// A hundred steps of one line each, as Lines mode draws them: the memory the history holds for them
// (counter "history_bytes"; the goal is under 100 KiB) and the cost of recording one step.
void BM_RecordHundredLines(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    test::Harness h;
    h.Boot();
    for (int i = 0; i < 100; ++i) {
      const int row = 1 + i % 24;
      const int col = 1 + (i * 7) % 60;
      draw::DrawLine(h.app, {col, row}, {col + 15, row}, false, core::LineStyle::kSingle);
    }
    bytes = h.app.history.Bytes();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["history_bytes"] = static_cast<double>(bytes);
  state.counters["steps"] = 100;
}
BENCHMARK(BM_RecordHundredLines);

// One Ctrl-Z and one Ctrl-Y as the editor answers them, screen update included, with a change
// on another page so that each also pages the view.
void BM_UndoRedoKey(benchmark::State& state) {
  test::Harness h;
  h.Boot();
  draw::DrawLine(h.app, {5, 5}, {60, 20}, false, core::LineStyle::kSingle);
  for (int i = 0; i < 6; ++i)
    core::PageDown(h.app);
  draw::DrawLine(h.app, {5, 5}, {60, 20}, false, core::LineStyle::kSingle);
  for (auto _ : state) {
    for (std::uint8_t key : {keys::kCtrlZ, keys::kCtrlZ, keys::kCtrlY, keys::kCtrlY})
      core::HandleHistoryKey(h.app, key);
    benchmark::DoNotOptimize(h.app.con.Video());
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_UndoRedoKey);

}  // namespace
}  // namespace tiva
