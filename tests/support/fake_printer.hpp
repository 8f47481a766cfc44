#pragma once
// A printer that keeps every job it is sent.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app.hpp"
#include "core/printer.hpp"

namespace tiva::test {

class FakePrinter : public core::Printer {
 public:
  bool Ready() override { return ready; }
  std::string Submit(std::string_view, std::string_view bytes) override {
    if (onSubmit) onSubmit();
    if (!failure.empty()) return failure;
    jobs.emplace_back(bytes);
    return {};
  }

  bool ready = true;
  std::string failure;
  std::vector<std::string> jobs;
  std::function<void()> onSubmit;
};

// Installs a fake printer into the editor and returns it.
inline FakePrinter& InstallFakePrinter(App& app) {
  auto printer = std::make_unique<FakePrinter>();
  auto& fake = *printer;
  app.printer = std::move(printer);
  return fake;
}

}  // namespace tiva::test
