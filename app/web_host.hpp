#pragma once
// The page the program runs on, reached through the functions of web/library.js: the terminal's
// host, the browser's print dialog, and what the page shows beside the terminal.

#include <string>
#include <string_view>

#include "console/browser_terminal.hpp"

namespace tiva::web {

class WebHost : public BrowserHost {
 public:
  void Write(std::string_view bytes) override;
  std::string TakeInput() override;
  void Wait(int ms) override;
  std::int64_t NowMs() override;
  int Columns() override;
  int Rows() override;
};

// Mounts the folder the browser keeps at `path` and loads what it holds; false when the browser
// keeps nothing (the files then last as long as the page).
bool MountStore(const std::string& path);

// Opens the browser's print dialog with the pages of the text (form feeds between pages).
void Print(std::string_view title, std::string_view text);

// Tells the page, before each wait, whether there is unsaved work and where the data directory
// is; whatever the program wrote meanwhile is stored then.
void TellState(bool unsaved, const std::string& dataDirectory);

}  // namespace tiva::web
