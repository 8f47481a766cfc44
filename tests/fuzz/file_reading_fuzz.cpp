// Any file loads as a document and places as a CUT file without breaking the editor.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "console/key_notation.hpp"
#include "console/scripted_terminal.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "files/cut_file.hpp"
#include "files/document_file.hpp"
#include "fuzz_environment.hpp"
#include "grid_checks.hpp"
#include "support/harness.hpp"

namespace {

// Aborts at the first broken invariant after a load: a line-end byte among the grid's characters,
// an uncovered editing area that does not show the drawing, or any scrolling of the screen.
void Check(const tiva::App& app) {
  if (tiva::fuzz::HoldsALineEnd(app.doc.grid)) {
    std::fprintf(stderr, "a line end in the drawing\n");
    std::abort();
  }
  if (!app.con.ScreenCovered() && !tiva::core::ScreenShowsDrawing(app)) {
    std::fprintf(stderr, "the screen does not show the drawing\n");
    std::abort();
  }
  if (app.con.ScreenScrolls() != 0) {
    std::fprintf(stderr, "loading scrolled the screen\n");
    std::abort();
  }
}

// If Create fails, no file is made, and the read that follows meets a missing file.
void WriteFile(tiva::App& app, const std::string& name, const std::uint8_t* data,
               std::size_t size) {
  int handle = 0;
  if (app.Fs().Create(name, handle) != 0) return;
  app.Fs().Write(handle, std::span<const std::uint8_t>(data, size));
  app.Fs().Close(handle);
}

// Runs fn with the keys queued, until it returns or the keys run out. The keys are parsed once.
void Call(tiva::test::Harness& h, const std::vector<tiva::InputEvent>& keys,
          const std::function<void()>& fn) {
  for (const auto& key : keys)
    h.term.Push(key);
  // ScriptEnded means the queued keys ran out while fn still waited for input. Catching it lets
  // Check look at the state fn left.
  try {
    fn();
  } catch (const tiva::ScriptEnded&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so each script is parsed once per process rather than once per input.
  static const auto leave = tiva::ParseKeys("<Esc>");
  static const auto placeAround =
      tiva::ParseKeys("<Enter> <End> <Enter> <C-End> <Enter> <PgDn> <Enter> <PgUp> <Esc>");
  {
    // Each block uses a fresh Harness and Environment, so the load and the placement each start
    // from a newly booted editor.
    tiva::test::Harness h;
    tiva::fuzz::Environment env(h.app);
    h.Boot();
    WriteFile(h.app, "F.pic", data, size);
    Call(h, leave, [&] { tiva::files::ReadDocumentFile(h.app, "F.pic"); });
    Check(h.app);
  }
  {
    tiva::test::Harness h;
    tiva::fuzz::Environment env(h.app);
    h.Boot();
    WriteFile(h.app, "F.cut", data, size);
    // Column 1–80 and row 1–24 come from the first two bytes, which are also file content. For
    // example, data[0] = 200 gives column 200 % 80 + 1 = 41. Missing bytes give 1.
    const int col = size > 0 ? data[0] % 80 + 1 : 1;
    const int row = size > 1 ? data[1] % 24 + 1 : 1;
    h.app.st.cursorCol = col;
    h.app.st.cursorRow = row;
    Call(h, placeAround, [&] { tiva::files::PlaceCutFile(h.app, "F.cut"); });
    Check(h.app);
  }
  return 0;
}
