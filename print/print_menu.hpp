#pragma once

namespace tiva {
struct App;
}

namespace tiva::print {

// The Print menu (F4 in the More menu): print the screen, print a saved document. Returns on Esc
// or the right button, and after a document form cancelled with Esc.
void PrintMenu(App& app);
void DrawPrintStatusLine(App& app);

// Rows 1-24 as they are shown, as one job, with the form feeds the setting asks for.
void PrintScreen(App& app);

}  // namespace tiva::print
