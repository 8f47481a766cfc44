#include "files/cups_printer.hpp"

#include <cups/cups.h>

#include <cstring>
#include <string>

namespace tiva::files {
namespace {

// The default destination, asked afresh each time: the user may set up or stop a printer while
// the editor runs.
class DefaultDestination {
 public:
  DefaultDestination() : dest_(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)) {}
  ~DefaultDestination() {
    if (dest_ != nullptr) cupsFreeDests(1, dest_);
  }
  DefaultDestination(const DefaultDestination&) = delete;
  DefaultDestination& operator=(const DefaultDestination&) = delete;

  cups_dest_t* get() const { return dest_; }
  const char* Option(const char* name) const {
    return cupsGetOption(name, dest_->num_options, dest_->options);
  }

 private:
  cups_dest_t* dest_;
};

constexpr const char* kStopped = "5";  // IPP printer-state "stopped"

class CupsPrinter : public core::Printer {
 public:
  bool Ready() override {
    DefaultDestination dest;
    if (dest.get() == nullptr) return false;
    const char* accepting = dest.Option("printer-is-accepting-jobs");
    const char* state = dest.Option("printer-state");
    return accepting != nullptr && std::strcmp(accepting, "true") == 0 &&
           (state == nullptr || std::strcmp(state, kStopped) != 0);
  }

  std::string Submit(std::string_view title, std::string_view bytes) override {
    DefaultDestination dest;
    if (dest.get() == nullptr) return "no default printer";
    const std::string jobTitle(title);
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, dest.get()->name, jobTitle.c_str(), 0, nullptr);
    if (job == 0) return cupsLastErrorString();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, dest.get()->name, job, jobTitle.c_str(),
                          CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
      std::string why = cupsLastErrorString();
      cupsCancelJob2(CUPS_HTTP_DEFAULT, dest.get()->name, job, 0);
      return why;
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) !=
        HTTP_STATUS_CONTINUE) {
      std::string why = cupsLastErrorString();
      cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.get()->name);
      cupsCancelJob2(CUPS_HTTP_DEFAULT, dest.get()->name, job, 0);
      return why.empty() ? "the job could not be sent" : why;
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, dest.get()->name) >=
        IPP_STATUS_REDIRECTION_OTHER_SITE) {
      return cupsLastErrorString();
    }
    return {};
  }
};

}  // namespace

std::unique_ptr<core::Printer> MakeCupsPrinter() {
  return std::make_unique<CupsPrinter>();
}

}  // namespace tiva::files
