#pragma once
// The Save and Load commands of the More menu.

#include <optional>
#include <string>

namespace tiva {
struct App;
}

namespace tiva::files {

void SaveMenu(App& app);
void LoadMenu(App& app);

// Ctrl-S: saves the Document in its file (core::EditorState::documentPath) without a question;
// with none yet, Save Document names one.
void QuickSave(App& app);

// What a file of the Save menu holds.
enum class SaveKind { kDocument, kPartialScreen, kText, kSvg };

// Asks for a new file name; returns the full file name, or nothing when the user cancelled.
std::optional<std::string> SaveNameDialog(App& app, SaveKind kind);

// The Export command of the Save menu: the Document as UTF-8 text or an SVG picture, or a marked
// rectangle to the clipboard. Returns false when the user left it without doing anything.
bool ExportMenu(App& app);

}  // namespace tiva::files
