#pragma once
// The printer of the web page: every print run goes to the browser's print dialog as its text
// pages, so the printer is always ready.

#include <functional>
#include <string_view>

#include "core/printer.hpp"

namespace tiva::app {

class BrowserPrinter : public core::Printer {
 public:
  // show: opens the print dialog with the text, its pages parted by form feeds.
  using Show = std::function<void(std::string_view title, std::string_view text)>;
  explicit BrowserPrinter(Show show) : show_(std::move(show)) {}

  core::PrinterState Check(const GiveUp& giveUp, std::string& reason) override;
  std::string Submit(std::string_view title, const core::PrintData& data,
                     const GiveUp& giveUp) override;

 private:
  Show show_;
};

}  // namespace tiva::app
