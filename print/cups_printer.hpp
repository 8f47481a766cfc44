#pragma once
// The printer on the system's print spooler (CUPS). libcups is opened on the first print, not at
// start. Linked only into the program, so that the library and its tests need no spooler.

#include <memory>

#include "core/printer.hpp"

namespace tiva::print {

std::unique_ptr<core::Printer> MakeCupsPrinter();

}  // namespace tiva::print
