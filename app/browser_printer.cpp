#include "app/browser_printer.hpp"

namespace tiva::app {

core::PrinterState BrowserPrinter::Check(const GiveUp& /*giveUp*/, std::string& /*reason*/) {
  return core::PrinterState::Ready;
}

std::string BrowserPrinter::Submit(std::string_view title, const core::PrintData& data,
                                   const GiveUp& /*giveUp*/) {
  show_(title, data.text);
  return {};
}

}  // namespace tiva::app
