#include <benchmark/benchmark.h>

#include "core/document.hpp"
#include "screens/images.hpp"
#include "screens/screen_image.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

void BM_PageDownUp(benchmark::State& state) {
  test::Harness h;
  h.Boot();
  for (auto _ : state) {
    core::PageDown(h.app);
    core::PageUp(h.app);
  }
}
BENCHMARK(BM_PageDownUp);

void BM_StoreView(benchmark::State& state) {
  test::Harness h;
  h.Boot();
  for (auto _ : state)
    core::StoreView(h.app);
}
BENCHMARK(BM_StoreView);

void BM_DecodeEveryImage(benchmark::State& state) {
  ScreenBytes video{};
  for (auto _ : state) {
    screens::DecodeScreenImage(screens::TitleImage(), video);
    screens::DecodeScreenImage(screens::CharacterTableImage(), video);
    screens::DecodeScreenImage(screens::ShapeListImage(), video);
    screens::DecodeScreenImage(screens::SaveDialogImage(), video);
    screens::DecodeScreenImage(screens::InstallDialogImage(), video);
    for (int t = 1; t <= screens::kHelpTopics; ++t) {
      screens::DecodeScreenImage(screens::HelpImage(t), video);
    }
    benchmark::DoNotOptimize(video);
  }
}
BENCHMARK(BM_DecodeEveryImage);

}  // namespace
}  // namespace tiva
