#pragma once
// Start-up, the main menu and the quit question.

#include <string>

namespace tiva {
struct App;
}

namespace tiva::app {

inline constexpr long long kMinimumFreeMemory = 24000;

// Resets the mouse, starts up, loads startFile when one is given, and runs the main menu until
// the program ends. Always ends by throwing ProgramEnd.
[[noreturn]] void Run(App& app, const std::string& startFile = {});

void StartUp(App& app);
[[noreturn]] void MainLoop(App& app);
// Returns when the user keeps editing; otherwise ends the program.
void ConfirmQuit(App& app);

}  // namespace tiva::app
