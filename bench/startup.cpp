// Start-up of a terminal program, measured without an interpreter in the way: the time from fork
// to the last byte of the program's first screen (the screen is over once the terminal has been
// quiet for 120 ms), through a pseudo-terminal of 80 x 25, the program's peak memory then, and the
// processor time it took (user and system, exec included) until it was stopped there.
//   tiva_startup REPS -- PROGRAM [ARG...]
// Prints one line: "median_ms p10_ms p90_ms peak_kib cpu_ms" (cpu_ms a median too).
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kQuietMs = 120;

long PeakKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

double Ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
}

// One start: returns milliseconds to the end of the first screen, or a negative number.
double StartOnce(char** argv, long& peak, double& cpuMs) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const Clock::time_point started = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return -1;
  if (pid == 0) {
    execvp(argv[0], argv);
    _exit(127);
  }
  Clock::time_point last{};
  bool any = false;
  char buffer[65536];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    const int wait = any ? kQuietMs : 10000;
    if (poll(&p, 1, wait) <= 0) break;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    last = Clock::now();
    any = true;
  }
  peak = PeakKib(pid);
  kill(pid, SIGKILL);
  rusage usage{};
  wait4(pid, nullptr, 0, &usage);
  cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
  close(master);
  if (!any) return -1;
  return std::chrono::duration<double, std::milli>(last - started).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
    std::fprintf(stderr, "usage: %s REPS -- PROGRAM [ARG...]\n", argv[0]);
    return 2;
  }
  const int reps = std::max(1, std::atoi(argv[1]));
  std::vector<double> times;
  std::vector<long> peaks;
  std::vector<double> cpus;
  for (int i = 0; i < reps; ++i) {
    long peak = -1;
    double cpu = 0;
    const double ms = StartOnce(argv + 3, peak, cpu);
    if (ms < 0) {
      std::fprintf(stderr, "%s: no screen\n", argv[3]);
      return 1;
    }
    times.push_back(ms);
    peaks.push_back(peak);
    cpus.push_back(cpu);
  }
  std::sort(times.begin(), times.end());
  std::sort(peaks.begin(), peaks.end());
  std::sort(cpus.begin(), cpus.end());
  const auto at = [&](double q) { return times[static_cast<size_t>(q * (times.size() - 1))]; };
  std::printf("%.2f %.2f %.2f %ld %.3f\n", at(0.5), at(0.1), at(0.9), peaks[peaks.size() / 2],
              cpus[cpus.size() / 2]);
  return 0;
}
