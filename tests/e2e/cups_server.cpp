#include "e2e/cups_server.hpp"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tiva::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBackend = "tivajob";

// A loopback port nobody listens on at the moment.
int FreePort() {
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(sock);
    throw std::runtime_error("no free port");
  }
  close(sock);
  return ntohs(addr.sin_port);
}

bool Accepts(int port) {
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(sock);
  return ok;
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Runs argv with stdout and stderr to a log; returns the exit status.
int Run(const std::vector<std::string>& argv, const std::string& log, bool wait = true,
        int* pidOut = nullptr) {
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    const int devNull = open("/dev/null", O_RDONLY);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(devNull, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    std::vector<char*> args;
    for (const auto& a : argv)
      args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (pidOut != nullptr) *pidOut = pid;
  if (!wait) return 0;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

CupsServer::CupsServer(bool refuseLargeJobs) {
  char pattern[] = "/tmp/tiva-cups-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
  dir_ = pattern;
  // Filters run as the scheduler's unprivileged user, who must reach them through this directory.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  const fs::path root(dir_);
  for (const char* sub : {"etc", "spool", "cache", "state", "log", "lib/backend", "jobs"}) {
    fs::create_directories(root / sub);
  }
  // The scheduler starts backends through its helper programs, and a queue with a driver turns
  // text into PDF through the system's filters.
  for (const char* sub : {"daemon", "filter", "notifier", "cgi-bin"}) {
    const fs::path system = fs::path("/usr/lib/cups") / sub;
    if (fs::exists(system)) fs::create_directory_symlink(system, root / "lib" / sub);
  }
  const fs::path backend = root / "lib/backend" / kBackend;
  WriteFile(backend,
            "#!/bin/sh\n"
            "# Without arguments the scheduler asks for devices: there are none to report.\n"
            "[ $# -eq 0 ] && exit 0\n"
            "dir=${DEVICE_URI#*:}\n"
            "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$dir/.job-$1\" || exit 1\n"
            "printf %s \"$CONTENT_TYPE\" > \"$dir/format-$(printf %06d \"$1\")\"\n"
            "mv \"$dir/.job-$1\" \"$dir/job-$(printf %06d \"$1\")\"\n");
  // Owner-only: the scheduler then runs it as its owner, who can write the jobs directory.
  fs::permissions(backend, fs::perms::owner_all);

  const int port = FreePort();
  address_ = "127.0.0.1:" + std::to_string(port);
  WriteFile(root / "etc/cupsd.conf",
            "Listen " + address_ +
                "\n"
                "LogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n" +
                (refuseLargeJobs ? "LimitRequestBody 1000\n" : "") +
                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                "<Policy default>\n"
                "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
  WriteFile(root / "etc/cups-files.conf",
            "ServerRoot " + dir_ + "/etc\nServerBin " + dir_ +
                "/lib\nDataDir /usr/share/cups\nRequestRoot " + dir_ + "/spool\nCacheDir " + dir_ +
                "/cache\nStateDir " + dir_ + "/state\nTempDir " + dir_ + "/spool\nErrorLog " +
                dir_ + "/log/error_log\nAccessLog " + dir_ + "/log/access_log\nPageLog " + dir_ +
                "/log/page_log\nSystemGroup root\n");
  Run({"/usr/sbin/cupsd", "-f", "-c", dir_ + "/etc/cupsd.conf", "-s",
       dir_ + "/etc/cups-files.conf"},
      dir_ + "/log/cupsd.out", false, &pid_);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!Accepts(port)) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error("cupsd ended: " + ReadAll(root / "log/cupsd.out") +
                               ReadAll(root / "log/error_log"));
    }
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("cupsd did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

CupsServer::~CupsServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

void CupsServer::Command(const std::vector<std::string>& argv) const {
  std::vector<std::string> full = {argv[0], "-h", address_};
  full.insert(full.end(), argv.begin() + 1, argv.end());
  if (Run(full, dir_ + "/log/commands.out") != 0) {
    throw std::runtime_error(argv[0] + " failed: " + ReadAll(dir_ + "/log/commands.out"));
  }
}

void CupsServer::AddDefaultQueue(const std::string& name) {
  Command({"lpadmin", "-p", name, "-E", "-v", std::string(kBackend) + ":" + dir_ + "/jobs"});
  Command({"lpadmin", "-d", name});
}

void CupsServer::AddDefaultTextQueue(const std::string& name) {
  const std::string ppd = dir_ + "/text.ppd";
  WriteFile(ppd,
            "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
            "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEXT.PPD\"\n"
            "*Manufacturer: \"Test\"\n*Product: \"(Text)\"\n*ModelName: \"Text Printer\"\n"
            "*ShortNickName: \"Text Printer\"\n*NickName: \"Text Printer\"\n"
            "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
            "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
            "*cupsFilter2: \"text/plain text/plain 0 -\"\n"
            "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4/A4: \"\"\n"
            "*CloseUI: *PageSize\n*DefaultImageableArea: A4\n"
            "*ImageableArea A4/A4: \"0 0 595 842\"\n*DefaultPaperDimension: A4\n"
            "*PaperDimension A4/A4: \"595 842\"\n");
  Command(
      {"lpadmin", "-p", name, "-E", "-v", std::string(kBackend) + ":" + dir_ + "/jobs", "-P", ppd});
  Command({"lpadmin", "-d", name});
}

void CupsServer::AddDefaultPdfQueue(const std::string& name, const std::string& pageSize) {
  const std::string ppd = dir_ + "/pdf.ppd";
  WriteFile(
      ppd,
      "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
      "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"PDF.PPD\"\n"
      "*Manufacturer: \"Test\"\n*Product: \"(PDF)\"\n*ModelName: \"PDF Printer\"\n"
      "*ShortNickName: \"PDF Printer\"\n*NickName: \"PDF Printer\"\n"
      "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
      "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
      // The queue takes PDF as it is; text reaches it through the text filter.
      "*cupsFilter2: \"application/pdf application/pdf 0 -\"\n"
      "*OpenUI *PageSize: PickOne\n*DefaultPageSize: " +
          pageSize +
          "\n*PageSize A4/A4: \"\"\n*PageSize Letter/Letter: \"\"\n*CloseUI: *PageSize\n"
          "*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: " +
          pageSize +
          "\n*PageRegion A4/A4: \"\"\n*PageRegion Letter/Letter: \"\"\n"
          "*CloseUI: *PageRegion\n*DefaultImageableArea: " +
          pageSize +
          "\n*ImageableArea A4/A4: \"18 18 577 824\"\n"
          "*ImageableArea Letter/Letter: \"18 18 594 774\"\n*DefaultPaperDimension: " +
          pageSize +
          "\n*PaperDimension A4/A4: \"595 842\"\n*PaperDimension Letter/Letter: \"612 792\"\n");
  Command(
      {"lpadmin", "-p", name, "-E", "-v", std::string(kBackend) + ":" + dir_ + "/jobs", "-P", ppd});
  Command({"lpadmin", "-d", name});
}

bool CupsServer::Idle(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const std::string log = dir_ + "/log/lpstat.out";
  for (;;) {
    std::error_code ignored;
    fs::remove(log, ignored);
    // Jobs not completed, one line each; nothing when none is left.
    const int status = Run({"lpstat", "-h", address_, "-W", "not-completed", "-o"}, log);
    if (status == 0 && ReadAll(log).empty()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

std::vector<std::string> CupsServer::Jobs() const {
  return Files("job-");
}

std::vector<std::string> CupsServer::JobFormats() const {
  return Files("format-");
}

std::vector<std::string> CupsServer::Files(const std::string& prefix) const {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(dir_ + "/jobs")) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path());
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> jobs;
  for (const auto& path : names)
    jobs.push_back(ReadAll(path));
  return jobs;
}

std::string UnusedAddress() {
  return "127.0.0.1:" + std::to_string(FreePort());
}

namespace {

// A loopback socket that listens, and its "127.0.0.1:port".
int Listening(std::string& address) {
  const int sock = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(sock, 16) != 0 ||
      getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(sock);
    throw std::runtime_error("no listening socket");
  }
  address = "127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
  return sock;
}

}  // namespace

RefusingServer::RefusingServer(int status) {
  socket_ = Listening(address_);
  std::string answer = status == 401 ? "HTTP/1.1 401 Unauthorized\r\n"
                                       "WWW-Authenticate: Basic realm=\"CUPS\"\r\n"
                                     : "HTTP/1.1 403 Forbidden\r\n";
  answer += "Content-Length: 0\r\nConnection: close\r\n\r\n";
  thread_ = std::thread([this, answer] { Serve(answer); });
}

RefusingServer::~RefusingServer() {
  stop_ = true;
  thread_.join();
  close(socket_);
}

void RefusingServer::Serve(const std::string& answer) {
  while (!stop_) {
    pollfd listening{socket_, POLLIN, 0};
    if (poll(&listening, 1, 100) <= 0) continue;
    const int client = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    // The request's head, and whatever of its body came with it; the answer does not wait for
    // more.
    std::string request;
    char buffer[4096];
    pollfd reading{client, POLLIN, 0};
    while (request.find("\r\n\r\n") == std::string::npos && poll(&reading, 1, 1000) > 0) {
      const ssize_t n = read(client, buffer, sizeof buffer);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    [[maybe_unused]] const ssize_t sent = write(client, answer.data(), answer.size());
    shutdown(client, SHUT_WR);
    while (poll(&reading, 1, 200) > 0 && read(client, buffer, sizeof buffer) > 0) {
    }
    close(client);
  }
}

SilentServer::SilentServer() {
  socket_ = Listening(address_);
}

SilentServer::~SilentServer() {
  close(socket_);
}

}  // namespace tiva::e2e
