#include "editor_driver.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_loop.hpp"
#include "console/keys.hpp"
#include "console/scripted_terminal.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "fuzz_environment.hpp"
#include "grid_checks.hpp"

namespace tiva::fuzz {
namespace {

// Keys worth pressing: every extended key the editor knows, the keys that end or edit things, and
// a spread of printable characters.
std::vector<keys::PcKey> KeyTable() {
  using namespace keys;
  std::vector<PcKey> table;
  for (std::uint8_t scan :
       {kF1,   kF2,   kF3,      kF4,       kF5,       kF6,    kF7,   kF8,   kF9,
        kF10,  kHome, kUp,      kPgUp,     kLeft,     kRight, kEnd,  kDown, kPgDn,
        kIns,  kDel,  kCtrlEnd, kCtrlHome, kShiftTab, kAltE,  kAltR, kAltT, kAltY,
        kAltU, kAltI, kAltO,    kAltP,     kAltS,     kAltD,  kAltL, kAltC, kAltN}) {
    table.push_back(Extended(scan));
  }
  for (std::uint8_t code : {kEsc, kEnter, kTab, kBackspace})
    table.push_back(Ordinary(code));
  for (int c = 32; c < 127; ++c)
    table.push_back(Ordinary(static_cast<std::uint8_t>(c)));
  table.push_back(Ordinary(kCtrlZ));
  table.push_back(Ordinary(kCtrlY));
  return table;
}

// The events of the run being checked, for the report of a broken invariant.
const std::vector<InputEvent>* gEvents = nullptr;
std::size_t gTaken = 0;

std::string Notation(const InputEvent& e) {
  if (e.kind == InputEvent::Kind::Key) return KeyToNotation(e.key);
  const char* verb = e.buttons == 0   ? "Release"
                     : e.buttons == 1 ? "Press"
                     : e.buttons == 2 ? "RPress"
                                      : "Both";
  return std::string("<") + verb + " " + std::to_string(e.col) + "," + std::to_string(e.row) + ">";
}

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  if (gEvents != nullptr) {
    std::string script;
    for (std::size_t i = 0; i < gTaken && i < gEvents->size(); ++i)
      script += Notation((*gEvents)[i]) + " ";
    std::fprintf(stderr, "after the events: %s\n", script.c_str());
  }
  std::abort();
}

void CheckBetweenEvents(const App& app) {
  // Whenever nothing lies over it, the editing area is the grid rendered.
  if (!app.con.ScreenCovered() && !core::ScreenShowsDrawing(app)) {
    Broken("the screen does not show the drawing");
  }
  // The grid changes only through commits, undo and redo, each of which moves the history.
  static const App* checkedApp = nullptr;
  static std::uint64_t checkedStep = 0;
  static std::size_t checkedSteps = 0;
  if (checkedApp != &app || checkedStep != app.history.Newest() ||
      checkedSteps != app.history.Steps()) {
    checkedApp = &app;
    checkedStep = app.history.Newest();
    checkedSteps = app.history.Steps();
    if (HoldsALineEnd(app.doc.grid)) Broken("a line end in the drawing");
  }
  if (app.con.ScreenScrolls() != 0) Broken("text output scrolled the screen");
  if (app.st.viewPosition < 1 || app.st.viewPosition > app.doc.LastViewPosition()) {
    Broken("view position out of range");
  }
  if (app.st.cursorCol < 1 || app.st.cursorCol > 80 || app.st.cursorRow < 1 ||
      app.st.cursorRow > 25) {
    Broken("cursor outside the screen");
  }
}

}  // namespace

std::vector<InputEvent> EventsFromBytes(const std::uint8_t* data, std::size_t size) {
  static const std::vector<keys::PcKey> table = KeyTable();
  std::vector<InputEvent> events;
  for (std::size_t i = 0; i < size;) {
    const std::uint8_t b = data[i++];
    if (b < 0xE0 || i + 2 > size) {
      events.push_back({InputEvent::Kind::Key, table[b % table.size()]});
      continue;
    }
    InputEvent mouse;
    mouse.kind = InputEvent::Kind::Mouse;
    mouse.buttons = b & 3;
    mouse.col = data[i++] % 80 + 1;
    mouse.row = data[i++] % 25 + 1;
    events.push_back(mouse);
  }
  return events;
}

std::size_t RunEditor(const std::vector<InputEvent>& events) {
  ScriptedTerminal term(true);
  for (const auto& e : events)
    term.Push(e);
  App app(term);
  Environment env(app);
  std::size_t taken = 0;
  gEvents = &events;
  // Nothing is checked until start-up has passed the title screen and built the Document.
  term.beforeEvent = [&] {
    gTaken = taken;
    ++taken;
    if (term.KeysRead() > 0) CheckBetweenEvents(app);
  };
  try {
    app::Run(app);
  } catch (const ScriptEnded&) {
    gTaken = taken;
    if (term.KeysRead() > 0) CheckBetweenEvents(app);
  } catch (const ProgramEnd&) {
    // The only ways out: the quit question (asked only after changes) or nothing changed.
    const auto last = term.LastKey();
    const bool confirmed = last.code == 'y' || last.code == 'Y';
    if (app.doc.Modified() && !confirmed) Broken("program ended without the quit question");
    if (!app.con.CursorShown()) Broken("program ended with the cursor hidden");
  }
  return taken;
}

}  // namespace tiva::fuzz
