#include "print/cups_printer.hpp"

#include <cups/cups.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <array>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>

namespace tiva::print {
namespace {

using Clock = std::chrono::steady_clock;
using core::PrinterState;

constexpr const char* kLibrary = "libcups.so.2";
// No spooler call may hold the editor longer than this; an answer that takes longer is given up.
constexpr auto kConnectTime = std::chrono::seconds(5);
constexpr auto kAnswerTime = std::chrono::seconds(5);
// Each connection attempt is this short, so that a request to end is seen between attempts.
constexpr int kConnectAttemptMs = 500;
// While an answer is awaited the editor is asked this often whether to give up.
constexpr double kWaitStepSeconds = 0.2;
// What CUPS calls a queue without a driver: the bytes go to the device as they are.
constexpr const char* kRawQueueModel = "Local Raw Printer";

// What a text job asks of the spooler's text filter: room for a whole printed page (a drawing 80
// columns wide, a margin of up to 9 and the footer: 89 columns; 48 lines filled to 60 and the
// footer: 61 lines) on both Letter and A4. At 12 characters an inch between margins of 3/8 inch
// A4 holds 90 columns; at 7 lines an inch between margins of 1/2 inch Letter holds 70 lines. The
// filter's defaults (10 and 6 an inch) wrap the lines and split the pages.
constexpr std::array<std::pair<const char*, const char*>, 6> kTextLayout = {{
    {"cpi", "12"},
    {"lpi", "7"},
    {"page-left", "27"},
    {"page-right", "27"},
    {"page-top", "36"},
    {"page-bottom", "36"},
}};

// The part of libcups printing uses, opened on the first print: a start that never prints maps
// none of the libraries it brings with it.
struct CupsLibrary {
  std::string failure;  // why it could not be opened; then nothing below is set
  decltype(&::httpConnect2) httpConnect2 = nullptr;
  decltype(&::httpClose) httpClose = nullptr;
  decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
  decltype(&::httpError) httpError = nullptr;
  decltype(&::cupsServer) cupsServer = nullptr;
  decltype(&::ippPort) ippPort = nullptr;
  decltype(&::cupsEncryption) cupsEncryption = nullptr;
  decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
  decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
  decltype(&::cupsGetOption) cupsGetOption = nullptr;
  decltype(&::cupsAddOption) cupsAddOption = nullptr;
  decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
  decltype(&::cupsCopyDestInfo) cupsCopyDestInfo = nullptr;
  decltype(&::cupsCheckDestSupported) cupsCheckDestSupported = nullptr;
  decltype(&::cupsFreeDestInfo) cupsFreeDestInfo = nullptr;
  decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
  decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
  decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
  decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
  decltype(&::cupsLastError) cupsLastError = nullptr;
  decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
  decltype(&::cupsSetPasswordCB2) cupsSetPasswordCB2 = nullptr;
  decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
  decltype(&::ippNewRequest) ippNewRequest = nullptr;
  decltype(&::ippDelete) ippDelete = nullptr;
};

template <class Function>
bool Resolve(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

CupsLibrary OpenLibrary() {
  CupsLibrary lib;
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    lib.failure = std::string("the print library ") + kLibrary + " is missing";
    return lib;
  }
#define TIVA_RESOLVE(name) Resolve(handle, #name, lib.name)
  const bool complete =
      TIVA_RESOLVE(httpConnect2) && TIVA_RESOLVE(httpClose) && TIVA_RESOLVE(httpSetTimeout) &&
      TIVA_RESOLVE(httpError) && TIVA_RESOLVE(cupsServer) && TIVA_RESOLVE(ippPort) &&
      TIVA_RESOLVE(cupsEncryption) && TIVA_RESOLVE(cupsGetNamedDest) &&
      TIVA_RESOLVE(cupsFreeDests) && TIVA_RESOLVE(cupsGetOption) && TIVA_RESOLVE(cupsAddOption) &&
      TIVA_RESOLVE(cupsFreeOptions) && TIVA_RESOLVE(cupsCopyDestInfo) &&
      TIVA_RESOLVE(cupsCheckDestSupported) && TIVA_RESOLVE(cupsFreeDestInfo) &&
      TIVA_RESOLVE(cupsCreateJob) && TIVA_RESOLVE(cupsStartDocument) &&
      TIVA_RESOLVE(cupsWriteRequestData) && TIVA_RESOLVE(cupsFinishDocument) &&
      TIVA_RESOLVE(cupsCancelJob2) && TIVA_RESOLVE(cupsLastError) &&
      TIVA_RESOLVE(cupsLastErrorString) && TIVA_RESOLVE(cupsSetPasswordCB2) &&
      TIVA_RESOLVE(cupsDoRequest) && TIVA_RESOLVE(ippNewRequest) && TIVA_RESOLVE(ippDelete);
#undef TIVA_RESOLVE
  if (!complete) {
    dlclose(handle);
    lib = CupsLibrary{};
    lib.failure = std::string("the print library ") + kLibrary + " is too old";
    return lib;
  }
  // A server that wants a password would have libcups ask for one on the terminal, under the
  // editor's screen and without a time limit; the editor has none to give, and the request fails.
  lib.cupsSetPasswordCB2(
      [](const char*, http_t*, const char*, const char*, void*) -> const char* { return nullptr; },
      nullptr);
  return lib;
}

const CupsLibrary& Cups() {
  static const CupsLibrary lib = OpenLibrary();
  return lib;
}

// One connection to the spooler. Every call on it is bounded: connecting by kConnectTime, each
// answer by kAnswerTime, and the editor may end any wait early.
class Connection {
 public:
  enum class Opened { Yes, Refused, NoAnswer, GaveUp };

  Connection(const CupsLibrary& cups, const core::Printer::GiveUp& giveUp)
      : cups_(cups), giveUp_(giveUp) {}
  ~Connection() {
    if (http_ != nullptr) cups_.httpClose(http_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Opened Open() {
    const auto end = Clock::now() + kConnectTime;
    for (;;) {
      const auto start = Clock::now();
      http_ = cups_.httpConnect2(cups_.cupsServer(), cups_.ippPort(), nullptr, AF_UNSPEC,
                                 cups_.cupsEncryption(), 1, kConnectAttemptMs, nullptr);
      if (http_ != nullptr) {
        cups_.httpSetTimeout(http_, kWaitStepSeconds, &Connection::OnWait, this);
        return Opened::Yes;
      }
      if (giveUp_()) {
        gaveUp_ = true;
        return Opened::GaveUp;
      }
      // Turned away at once: nothing listens there, or the name leads nowhere.
      if (Clock::now() - start < std::chrono::milliseconds(kConnectAttemptMs / 2)) {
        refused_ = true;
        return Opened::Refused;
      }
      if (Clock::now() >= end) {
        timedOut_ = true;
        return Opened::NoAnswer;
      }
    }
  }

  http_t* get() const { return http_; }

  // Starts the clock for the next answer.
  void Call() { deadline_ = Clock::now() + kAnswerTime; }
  // The server did not answer in time, or the editor gave up: nothing more is asked.
  bool Stopped() const { return timedOut_ || gaveUp_; }

  // Why the last call failed, in words a user can act on. A failure below IPP leaves libcups'
  // own text at "Success" or "successful-ok"; the connection's error says more then.
  std::string Failure() const {
    if (refused_) return "no print server at " + Where();
    if (timedOut_) return "the print server did not answer";
    if (gaveUp_) return "printing was interrupted";
    const ipp_status_t status = cups_.cupsLastError();
    const char* text = cups_.cupsLastErrorString();
    const bool ippFailure = status >= IPP_STATUS_REDIRECTION_OTHER_SITE && text != nullptr &&
                            *text != '\0' && std::strcmp(text, std::strerror(0)) != 0 &&
                            std::strcmp(text, "successful-ok") != 0;
    if (ippFailure) return text;
    const int error = http_ != nullptr ? cups_.httpError(http_) : 0;
    if (error != 0) return std::string("lost the print server: ") + std::strerror(error);
    return "the print server closed the connection";
  }

  // The last call was answered, and the answer was that there is no such destination.
  bool NotFound() const {
    const ipp_status_t status = cups_.cupsLastError();
    return !Stopped() && (status == IPP_STATUS_OK || status == IPP_STATUS_ERROR_NOT_FOUND);
  }

 private:
  // The server as the user named it: a socket's path, or a host and its port.
  std::string Where() const {
    const std::string server = cups_.cupsServer();
    if (server.starts_with('/')) return server;
    return server + ":" + std::to_string(cups_.ippPort());
  }

  static int OnWait(http_t* /*http*/, void* data) {
    auto& self = *static_cast<Connection*>(data);
    if (self.giveUp_()) {
      self.gaveUp_ = true;
      return 0;
    }
    if (Clock::now() >= self.deadline_) {
      self.timedOut_ = true;
      return 0;
    }
    return 1;
  }

  const CupsLibrary& cups_;
  const core::Printer::GiveUp& giveUp_;
  http_t* http_ = nullptr;
  Clock::time_point deadline_ = Clock::now() + kAnswerTime;
  bool refused_ = false;
  bool timedOut_ = false;
  bool gaveUp_ = false;
};

// The default destination, asked afresh each time: the user may set up or stop a printer while
// the editor runs.
class DefaultDestination {
 public:
  explicit DefaultDestination(const CupsLibrary& cups, Connection& connection) : cups_(cups) {
    connection.Call();
    dest_ = cups_.cupsGetNamedDest(connection.get(), nullptr, nullptr);
  }
  ~DefaultDestination() {
    if (dest_ != nullptr) cups_.cupsFreeDests(1, dest_);
  }
  DefaultDestination(const DefaultDestination&) = delete;
  DefaultDestination& operator=(const DefaultDestination&) = delete;

  cups_dest_t* get() const { return dest_; }
  const char* Name() const { return dest_->name; }
  bool OptionIs(const char* name, const char* value) const {
    const char* option = cups_.cupsGetOption(name, dest_->num_options, dest_->options);
    return option != nullptr && std::strcmp(option, value) == 0;
  }

 private:
  const CupsLibrary& cups_;
  cups_dest_t* dest_ = nullptr;
};

constexpr const char* kStopped = "5";  // IPP printer-state "stopped"

// Whether a default destination that could not be had is simply not there. libcups says "not
// found" also when the spooler refused to tell; asked once more, the spooler says which.
bool NoDefault(const CupsLibrary& cups, Connection& connection) {
  if (connection.Stopped()) return false;
  connection.Call();
  cups.ippDelete(
      cups.cupsDoRequest(connection.get(), cups.ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
  return connection.NotFound();
}

// A queue without a driver that takes raw jobs passes them to the device as they are: that is the
// printer the raw bytes were made for. A queue with a driver, or a destination that does not take
// raw jobs at all (driverless IPP, PDF), gets plain text the spooler can render.
bool TakesRaw(const CupsLibrary& cups, Connection& connection, const DefaultDestination& dest) {
  if (!dest.OptionIs("printer-make-and-model", kRawQueueModel)) return false;
  connection.Call();
  cups_dinfo_t* info = cups.cupsCopyDestInfo(connection.get(), dest.get());
  if (info == nullptr) return !connection.Stopped();
  const bool raw = cups.cupsCheckDestSupported(connection.get(), dest.get(), info,
                                               "document-format", CUPS_FORMAT_RAW) != 0;
  cups.cupsFreeDestInfo(info);
  return raw;
}

class JobOptions {
 public:
  explicit JobOptions(const CupsLibrary& cups) : cups_(cups) {}
  ~JobOptions() { cups_.cupsFreeOptions(count_, options_); }
  JobOptions(const JobOptions&) = delete;
  JobOptions& operator=(const JobOptions&) = delete;

  void Add(const char* name, const char* value) {
    count_ = cups_.cupsAddOption(name, value, count_, &options_);
  }
  int Count() const { return count_; }
  cups_option_t* Get() const { return options_; }

 private:
  const CupsLibrary& cups_;
  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

class CupsPrinter : public core::Printer {
 public:
  PrinterState Check(const GiveUp& giveUp, std::string& reason) override {
    const CupsLibrary& cups = Cups();
    if (!cups.failure.empty()) {
      reason = cups.failure;
      return PrinterState::Failed;
    }
    Connection connection(cups, giveUp);
    if (connection.Open() != Connection::Opened::Yes) {
      reason = connection.Failure();
      return PrinterState::Failed;
    }
    DefaultDestination dest(cups, connection);
    if (dest.get() == nullptr && NoDefault(cups, connection)) return PrinterState::NotReady;
    if (dest.get() == nullptr || connection.Stopped()) {
      reason = connection.Failure();
      return PrinterState::Failed;
    }
    return dest.OptionIs("printer-is-accepting-jobs", "true") &&
                   !dest.OptionIs("printer-state", kStopped)
               ? PrinterState::Ready
               : PrinterState::NotReady;
  }

  std::string Submit(std::string_view title, const core::PrintData& data,
                     const GiveUp& giveUp) override {
    const CupsLibrary& cups = Cups();
    if (!cups.failure.empty()) return cups.failure;
    Connection connection(cups, giveUp);
    if (connection.Open() != Connection::Opened::Yes) return connection.Failure();
    DefaultDestination dest(cups, connection);
    if (dest.get() == nullptr) {
      return NoDefault(cups, connection) ? "no default printer" : connection.Failure();
    }
    const bool raw = TakesRaw(cups, connection, dest);
    if (connection.Stopped()) return connection.Failure();
    const std::string& bytes = raw ? data.raw : data.text;
    const std::string jobTitle(title);
    http_t* http = connection.get();
    JobOptions options(cups);
    if (!raw) {
      for (const auto& [name, value] : kTextLayout)
        options.Add(name, value);
    }
    connection.Call();
    const int job =
        cups.cupsCreateJob(http, dest.Name(), jobTitle.c_str(), options.Count(), options.Get());
    if (job == 0) return connection.Failure();
    connection.Call();
    if (cups.cupsStartDocument(http, dest.Name(), job, jobTitle.c_str(),
                               raw ? CUPS_FORMAT_RAW : CUPS_FORMAT_TEXT,
                               1) != HTTP_STATUS_CONTINUE) {
      return Cancel(connection, dest, job, giveUp);
    }
    connection.Call();
    if (cups.cupsWriteRequestData(http, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
      if (!connection.Stopped()) cups.cupsFinishDocument(http, dest.Name());
      return Cancel(connection, dest, job, giveUp);
    }
    connection.Call();
    if (cups.cupsFinishDocument(http, dest.Name()) >= IPP_STATUS_REDIRECTION_OTHER_SITE) {
      return Cancel(connection, dest, job, giveUp);
    }
    return {};
  }

 private:
  // Takes back a job that could not be sent whole, so that it does not wait in the queue for a
  // document that never comes; returns why it failed. The spooler may have closed the connection
  // that failed: the job is cancelled on one of its own.
  static std::string Cancel(const Connection& failed, const DefaultDestination& dest, int job,
                            const GiveUp& giveUp) {
    std::string why = failed.Failure();
    if (!failed.Stopped()) {
      Connection connection(Cups(), giveUp);
      if (connection.Open() == Connection::Opened::Yes) {
        connection.Call();
        Cups().cupsCancelJob2(connection.get(), dest.Name(), job, 0);
      }
    }
    return why;
  }
};

}  // namespace

std::unique_ptr<core::Printer> MakeCupsPrinter() {
  return std::make_unique<CupsPrinter>();
}

}  // namespace tiva::print
