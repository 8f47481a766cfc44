#include "console/curses_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace tiva::console::signals {
namespace {

// A signal handler can reach nothing but static state; this is all of it.
int gPipe[2] = {-1, -1};
int gTty = -1;
termios gOriginal{};
char gRestoreBytes[256];
std::size_t gRestoreLength = 0;
volatile std::sig_atomic_t gTermination = 0;
volatile std::sig_atomic_t gResize = 0;
volatile std::sig_atomic_t gRestored = 0;

void Wake() {
  const int saved = errno;
  const char byte = 0;
  [[maybe_unused]] ssize_t n = write(gPipe[1], &byte, 1);
  errno = saved;
}

void RestoreFromHandler() {
  if (gRestored != 0) return;
  gRestored = 1;
  std::size_t done = 0;
  while (done < gRestoreLength) {
    const ssize_t n = write(gTty, gRestoreBytes + done, gRestoreLength - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  tcsetattr(gTty, TCSADRAIN, &gOriginal);
}

void OnTermination(int sig) {
  if (gTermination != 0) {
    // A hang-up comes from the kernel and from the terminal's owner alike, often twice at once:
    // the one already pending is enough, and ending here would lose the unsaved drawing.
    if (sig == SIGHUP) return;
    // Asked a second time before the program got round to the first: it is stuck, end now.
    RestoreFromHandler();
    _exit(0);
  }
  gTermination = sig;
  Wake();
}

void OnResize(int /*sig*/) {
  gResize = 1;
  Wake();
}

void OnCrash(int sig) {
  RestoreFromHandler();
  // The handler was reset on entry: the signal raised again takes its default action (a core
  // dump) as soon as this handler returns.
  raise(sig);
}

void Handle(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

}  // namespace

bool Install(int ttyFd, const termios& original, const std::string& restoreBytes) {
  if (gPipe[0] < 0 && pipe2(gPipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  gTty = ttyFd;
  gOriginal = original;
  gRestoreLength = std::min(restoreBytes.size(), sizeof gRestoreBytes);
  std::memcpy(gRestoreBytes, restoreBytes.data(), gRestoreLength);
  gRestored = 0;
  for (int sig : {SIGTERM, SIGINT, SIGHUP})
    Handle(sig, OnTermination, SA_RESTART);
  Handle(SIGWINCH, OnResize, SA_RESTART);
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    Handle(sig, OnCrash, SA_RESETHAND);
  // A write to a terminal that went away must fail with an error, not end the program silently.
  Handle(SIGPIPE, SIG_IGN, 0);
  // A write past the file size limit must fail with EFBIG (a full disk to the user), not kill.
  Handle(SIGXFSZ, SIG_IGN, 0);
  return true;
}

int WakeFd() {
  return gPipe[0];
}

void Drain() {
  char buf[64];
  while (read(gPipe[0], buf, sizeof buf) > 0) {
  }
}

int TakeTermination() {
  const int sig = gTermination;
  gTermination = 0;
  return sig;
}

bool TakeResize() {
  const bool resized = gResize != 0;
  gResize = 0;
  return resized;
}

void MarkRestored() {
  gRestored = 1;
}

}  // namespace tiva::console::signals
