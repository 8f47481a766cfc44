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

// Asks for a new file name; returns the full file name, or nothing when the user cancelled.
std::optional<std::string> SaveNameDialog(App& app, bool document);

}  // namespace tiva::files
