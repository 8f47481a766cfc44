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
  core::PrinterState Check(const GiveUp&, std::string& why) override {
    why = reason;
    return state;
  }
  std::string Submit(std::string_view, const core::PrintData& data, const GiveUp&) override {
    if (onSubmit) onSubmit();
    if (!failure.empty()) return failure;
    jobs.push_back(data.raw);
    texts.push_back(data.text);
    return {};
  }

  core::PrinterState state = core::PrinterState::Ready;
  std::string reason;  // with state Failed
  std::string failure;
  std::vector<std::string> jobs;   // the raw bytes
  std::vector<std::string> texts;  // the same as text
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
