// The program of the web page: the editor in xterm.js, its files in the browser's storage.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/browser_printer.hpp"
#include "app/command_line.hpp"
#include "app/main_loop.hpp"
#include "app/web_host.hpp"
#include "console/browser_terminal.hpp"
#include "console/cp437.hpp"
#include "core/app.hpp"

namespace {

// The home the browser keeps: drawings in a folder of its own, Install's settings in
// ~/.config/tiva/settings.
constexpr const char* kHome = "/home/web_user";
constexpr const char* kDrawings = "/home/web_user/drawings";

std::string DataDirectory(tiva::App& app) {
  std::string path = app.config.DataPath();
  if (!path.empty() && path.front() == '/') return path;
  std::string directory = app.Fs().CurrentDirectory();
  if (!path.empty()) directory += "/" + path;
  while (directory.size() > 1 && directory.back() == '/')
    directory.pop_back();
  return directory;
}

// The editor ended: a page has nowhere to return to, so a key starts it again.
void ShowEnded(tiva::BrowserTerminal& terminal, const std::string& message) {
  tiva::ScreenBytes video{};
  for (int i = 0; i < tiva::kScreenBytes; i += 2) {
    video[i] = ' ';
    video[i + 1] = 7;
  }
  const auto put = [&video](int row, std::string_view text) {
    for (std::size_t i = 0; i < text.size() && i < tiva::kScreenCols; ++i)
      video[tiva::CellOffset(static_cast<int>(i) + 1, row)] = static_cast<std::uint8_t>(text[i]);
  };
  if (!message.empty()) put(1, tiva::cp437::FromUtf8(message));
  put(message.empty() ? 1 : 3, "TIVA has ended. Press any key to start it again.");
  terminal.DropInput();
  terminal.Present(video, {});
  terminal.ReadKey();
}

}  // namespace

// `tiva --export=FORMAT FILE` for the page's file panel: the output, or what went wrong, goes to
// outPath. Returns the exit code.
extern "C" EMSCRIPTEN_KEEPALIVE int tiva_export(const char* format, const char* path,
                                                const char* outPath) {
  const std::string option = std::string("--export=") + format;
  const std::vector<std::string_view> args = {option, path};
  const auto cmd = tiva::app::ParseCommandLine(args);
  std::FILE* out = std::fopen(outPath, "wb");
  if (out == nullptr) return 1;
  char* said = nullptr;
  std::size_t saidSize = 0;
  std::FILE* err = open_memstream(&said, &saidSize);
  const int code = tiva::app::RunWithoutTerminal(cmd, out, err != nullptr ? err : stderr);
  if (err != nullptr) std::fclose(err);
  std::fclose(out);
  if (code != 0 && said != nullptr && (out = std::fopen(outPath, "wb")) != nullptr) {
    std::fwrite(said, 1, saidSize, out);
    std::fclose(out);
  }
  std::free(said);
  return code;
}

int main() {
  // The runtime starts with a mask that would leave new files unreadable even to their owner.
  ::umask(022);
  tiva::web::MountStore(kHome);
  ::mkdir(kDrawings, 0755);
  if (::chdir(kDrawings) != 0) ::chdir(kHome);

  tiva::web::WebHost host;
  tiva::BrowserTerminal terminal(host);
  for (;;) {
    std::string message;
    {
      tiva::App app(terminal);
      app.printer = std::make_unique<tiva::app::BrowserPrinter>(tiva::web::Print);
      terminal.SetBeforeWait(
          [&app] { tiva::web::TellState(app.doc.Modified(), DataDirectory(app)); });
      try {
        tiva::app::Run(app);
      } catch (const tiva::ProgramEnd& end) {
        message = end.message;
      }
      terminal.SetBeforeWait(nullptr);
    }
    ShowEnded(terminal, message);
  }
}
