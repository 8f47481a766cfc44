#pragma once
// The printer on the system's print spooler (CUPS): raw jobs to the default destination. Linked
// only into the program, so that the library and its tests need no spooler.

#include <memory>

#include "core/printer.hpp"

namespace tiva::files {

std::unique_ptr<core::Printer> MakeCupsPrinter();

}  // namespace tiva::files
