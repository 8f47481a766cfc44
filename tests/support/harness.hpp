#pragma once
// A fresh editor on a scripted terminal, for behaviour tests.

#include <functional>
#include <string>
#include <string_view>

#include "app/run_mode.hpp"
#include "console/scripted_terminal.hpp"
#include "core/app.hpp"

namespace tiva::test {

// Keys that take the keyboard cursor from anywhere in the editing area to (col, row).
std::string KeysTo(int col, int row);

class Harness {
 public:
  // No settings file of the user running the tests is read or written.
  explicit Harness(bool mouse = false) : term(mouse), app(term) {
    app.runMode = app::RunMode;
    app.settingsPath.clear();
  }

  // Starts the editor as the program does (mouse reset, start-up past the title screen, main
  // status line) without entering the main menu.
  void Boot();

  // Runs the whole program on a script (the first key passes the title screen). Returns true when
  // the program ended through the quit question, false when the script ran out.
  bool RunProgram(std::string_view keys);

  // Calls fn with the keys queued; returns true when fn returned, false when the script ran out.
  bool Call(std::string_view keys, const std::function<void()>& fn);

  std::string Row(int row, int left = 1, int right = 80) const;
  std::string Screen(int left = 1, int top = 1, int right = 80, int bottom = 25) const;
  Cell At(int col, int row) const { return app.con.CellAt(col, row); }
  std::uint8_t Attr(int col, int row) const { return At(col, row).attr; }

  ScriptedTerminal term;
  App app;
  int exitCode = -1;
};

}  // namespace tiva::test
