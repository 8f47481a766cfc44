#pragma once

namespace tiva {
struct App;
}

namespace tiva::print {

// Prints a saved document file, a range of its pages with a left margin, to the printer or to a
// text file. False when its form was left with Esc, which leaves the Print menu too.
bool PrintDocument(App& app);

}  // namespace tiva::print
