#pragma once
// A private CUPS server for one test: its own cupsd with its own configuration, spool and state
// in a temporary directory, on a loopback port, stopped and removed by the destructor. Its raw
// queue's backend, a script of the test's own, writes each job's bytes to a file.

#include <string>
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
  // Every job received so far, in order.
  std::vector<std::string> Jobs() const;
  // Runs a CUPS command (lpadmin, cupsdisable, ...) against this server.
  void Command(const std::vector<std::string>& argv) const;

 private:
  std::string dir_;
  std::string address_;
  int pid_ = -1;
};

}  // namespace tiva::e2e
