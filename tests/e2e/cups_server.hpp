#pragma once
// A private CUPS server for one test: its own cupsd with its own configuration, spool and state
// in a temporary directory, on a loopback port, stopped and removed by the destructor. Its queues'
// backend, a script of the test's own, writes each job's bytes and format to files.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tiva::e2e {

class CupsServer {
 public:
  // With refuseLargeJobs the server refuses any request over 1000 bytes: a job fails while it is
  // being sent.
  explicit CupsServer(bool refuseLargeJobs = false);
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  // "127.0.0.1:port", for CUPS_SERVER.
  const std::string& Address() const { return address_; }
  // Adds a raw queue on the job-writing backend and makes it the default destination.
  void AddDefaultQueue(const std::string& name);
  // The same with a driver for a printer that prints plain text: the queue takes text/plain and
  // passes it on unchanged.
  void AddDefaultTextQueue(const std::string& name);
  // A queue whose driver turns text into PDF (the spooler's own text filter), with the given
  // page size (A4, Letter) as its default; the PDF reaches the backend.
  void AddDefaultPdfQueue(const std::string& name, const std::string& pageSize);
  // True once no job waits or prints, checked until the timeout: every job sent before has then
  // reached the backend or ended otherwise.
  bool Idle(std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
  // Every job received so far as the backend got it, in order, and the format each was sent in.
  std::vector<std::string> Jobs() const;
  std::vector<std::string> JobFormats() const;
  // Runs a CUPS command (lpadmin, cupsdisable, ...) against this server.
  void Command(const std::vector<std::string>& argv) const;

 private:
  std::vector<std::string> Files(const std::string& prefix) const;

  std::string dir_;
  std::string address_;
  int pid_ = -1;
};

// "127.0.0.1:port" where nothing listens: a connection is refused at once.
std::string UnusedAddress();

// A print server that answers every request with an HTTP refusal: 403 (forbidden) or 401 (a
// password is wanted), from a thread of its own until it is destroyed.
class RefusingServer {
 public:
  explicit RefusingServer(int status);
  ~RefusingServer();
  RefusingServer(const RefusingServer&) = delete;
  RefusingServer& operator=(const RefusingServer&) = delete;

  const std::string& Address() const { return address_; }

 private:
  void Serve(const std::string& answer);

  int socket_ = -1;
  std::string address_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A print server that takes connections and never answers: a loopback socket that listens and
// never reads.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  const std::string& Address() const { return address_; }

 private:
  int socket_ = -1;
  std::string address_;
};

}  // namespace tiva::e2e
