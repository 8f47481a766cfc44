#pragma once
// A fresh editor on a scripted terminal, for behaviour tests.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/run_mode.hpp"
#include "console/scripted_terminal.hpp"
#include "core/app.hpp"
#include "support/screen_fixtures.hpp"

namespace tiva::test {

// Keys that take the keyboard cursor from anywhere in the editing area to (col, row).
std::string KeysTo(int col, int row);
// A key n times.
std::string Repeat(std::string_view key, int n);
// Cursor keys from one cell to another, for places where Ctrl-Home means something else.
std::string KeysFrom(int fromCol, int fromRow, int toCol, int toRow);
// The two points of a line, box or block picked with the keyboard from anywhere in the editing
// area.
std::string PickKeys(int fromCol, int fromRow, int toCol, int toRow);

class Harness {
 public:
  // No settings file of the user running the tests is read or written.
  explicit Harness(bool mouse = false) : term(mouse), app(term) {
    app::Connect(app);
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

  // Puts text into the drawing in view from (col, row) in the current colour, as the drawing
  // the editor started with (it is no change to save); on row 25 it is only shown.
  void Draw(int col, int row, std::string_view text);
  // The same as a change the user made (one undo step, not saved yet).
  void Change(int col, int row, std::string_view text);
  // Puts the keyboard cursor of the editing area at (col, row).
  void PlaceCursor(int col, int row);

  std::string Row(int row, int left = 1, int right = 80) const;
  std::string Screen(int left = 1, int top = 1, int right = 80, int bottom = 25) const;
  // The document Print Document offers, read off its first screen; empty when it goes to the
  // picker at once. The screen is put back.
  std::string PrintOffer();
  // The Document as Save Document writes it, one string a line: the view is taken in first.
  std::vector<std::string> SavedLines();

  // Where the terminal shows the text cursor now; {0, 0} while it is hidden.
  std::pair<int, int> Cursor();
  bool PointerShown() {
    app.con.Present();
    return term.LastOverlay().pointerVisible;
  }
  // Whether quitting now would ask first, as it does while there are changes not saved: true
  // when the quit question comes up, false when the program ends at once. Leaves the question on
  // the screen.
  bool AsksBeforeQuitting();

  Cell At(int col, int row) const { return app.con.CellAt(col, row); }
  std::uint8_t Attr(int col, int row) const { return At(col, row).attr; }
  // The colours of the given cells of a row, as for a status line's fields.
  std::vector<int> Attrs(int row, std::initializer_list<int> cols) const {
    std::vector<int> attrs;
    for (int col : cols)
      attrs.push_back(Attr(col, row));
    return attrs;
  }

  ScriptedTerminal term;
  App app;
  int exitCode = -1;
  // The places of the user's own where a rescue file may lie ($XDG_STATE_HOME, $HOME, $TMPDIR)
  // while RunProgram runs: by default none that exists, so that the start never points out a
  // file of whoever runs the tests.
  std::string stateHome = "/nonexistent/state";
  std::string home = "/nonexistent/home";
  std::string tempDir = "/nonexistent/tmp";
};

}  // namespace tiva::test
