#include "console/curses_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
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
volatile std::sig_atomic_t gTerminating = 0;
volatile std::sig_atomic_t gResize = 0;
volatile std::sig_atomic_t gSuspend = 0;
volatile std::sig_atomic_t gContinued = 0;
volatile std::sig_atomic_t gRestored = 0;
std::atomic<CrashHook> gCrashHook{nullptr};
static_assert(std::atomic<CrashHook>::is_always_lock_free);

// Every signal whose default action ends the program, but for the crash signals (which come
// from the program's own fault) and those it ignores (SIGPIPE, SIGXFSZ): each one is a request
// from outside to end, and ending at once would lose the drawing and leave the terminal raw.
constexpr int kTerminationSignals[] = {
    SIGTERM,   SIGINT,    SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL,  // SIGPOLL is SIGIO
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The real-time signals end a program too; their range is known only at run time.
template <typename Fn>
void ForEachTerminationSignal(Fn fn) {
  for (int sig : kTerminationSignals)
    fn(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
    fn(sig);
}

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
  // The first request wins. Later ones, whatever their kind and however many, add nothing: the
  // program is already on its way to keeping the drawing and giving the terminal back, and ending
  // here would lose both.
  if (gTerminating != 0) return;
  gTerminating = 1;
  gTermination = sig;
  Wake();
}

void OnResize(int /*sig*/) {
  gResize = 1;
  Wake();
}

void OnSuspend(int /*sig*/) {
  gSuspend = 1;
  Wake();
}

void OnContinue(int /*sig*/) {
  gContinued = 1;
  Wake();
}

void OnCrash(int sig) {
  RestoreFromHandler();
  if (const CrashHook hook = gCrashHook.load(); hook != nullptr) hook(sig);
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

void Install(int ttyFd, const termios& original, const std::string& restoreBytes) {
  // On failure the pipe stays {-1, -1}: the waits leave it out and wakes go nowhere.
  if (gPipe[0] < 0 && pipe2(gPipe, O_NONBLOCK | O_CLOEXEC) != 0) gPipe[0] = gPipe[1] = -1;
  gTty = ttyFd;
  gOriginal = original;
  gRestoreLength = std::min(restoreBytes.size(), sizeof gRestoreBytes);
  std::memcpy(gRestoreBytes, restoreBytes.data(), gRestoreLength);
  gRestored = 0;
  ForEachTerminationSignal([](int sig) { Handle(sig, OnTermination, SA_RESTART); });
  Handle(SIGWINCH, OnResize, SA_RESTART);
  // Suspending is done by the program at its next wait, where it can give the terminal back
  // whole (ncurses undoes only its own modes) and take it again on continuing.
  Handle(SIGTSTP, OnSuspend, SA_RESTART);
  Handle(SIGCONT, OnContinue, SA_RESTART);
  for (int sig : kCrashSignals)
    Handle(sig, OnCrash, SA_RESETHAND);
  // A write to a terminal that went away must fail with an error, not end the program silently.
  Handle(SIGPIPE, SIG_IGN, 0);
  // A write past the file size limit must fail with EFBIG (a full disk to the user), not kill.
  Handle(SIGXFSZ, SIG_IGN, 0);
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
  if (sig != 0) HoldBack();
  return sig;
}

void HoldBack() {
  sigset_t set;
  sigemptyset(&set);
  ForEachTerminationSignal([&set](int sig) { sigaddset(&set, sig); });
  for (int sig : {SIGTSTP, SIGWINCH, SIGCONT})
    sigaddset(&set, sig);
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

void SetCrashHook(CrashHook hook) {
  gCrashHook = hook;
}

bool TakeSuspend() {
  const bool suspend = gSuspend != 0;
  gSuspend = 0;
  return suspend;
}

bool TakeContinued() {
  const bool continued = gContinued != 0;
  gContinued = 0;
  return continued;
}

void Stop() {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction previous {};
  sigaction(SIGTSTP, &stop, &previous);
  // Stops here until continued; in an orphaned process group, where no one could continue it,
  // the system drops the signal and the program goes on at once.
  raise(SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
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
