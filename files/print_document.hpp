#pragma once

namespace tiva {
struct App;
}

namespace tiva::files {

// Prints a saved document file, a range of its pages with a left margin, to the printer or to a
// text file. Leaves lastKey at Esc when its form was cancelled with Esc.
void PrintDocument(App& app);

}  // namespace tiva::files
