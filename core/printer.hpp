#pragma once
// The printer: the system's print spooler, reached through one narrow interface so that tests can
// record what a print run sends.

#include <string>
#include <string_view>

namespace tiva::core {

class Printer {
 public:
  virtual ~Printer() = default;
  // A default destination exists, accepts jobs and is not stopped.
  virtual bool Ready() = 0;
  // Sends one raw job holding exactly these bytes. Returns an empty string, or why it failed.
  virtual std::string Submit(std::string_view title, std::string_view bytes) = 0;
};

}  // namespace tiva::core
