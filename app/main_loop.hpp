#pragma once
// Start-up, the main menu and the quit question.

namespace tiva {
struct App;
}

namespace tiva::app {

inline constexpr long long kMinimumFreeMemory = 24000;

// Resets the mouse, starts up, and runs the main menu until the program ends. Always ends by
// throwing ProgramEnd.
[[noreturn]] void Run(App& app);

void StartUp(App& app);
[[noreturn]] void MainLoop(App& app);
// Returns when the user keeps editing; otherwise ends the program.
void ConfirmQuit(App& app);

}  // namespace tiva::app
