#pragma once
// Keeping the drawing when the program is ended from outside (the terminal hung up, or a signal
// such as SIGTERM, SIGINT, SIGHUP or SIGQUIT arrived) or crashes: it goes into a PIC file of its
// own in the data directory, or, where that takes no new file, in a place of the user's own.

#include <cstddef>
#include <string>
#include <vector>

namespace tiva {
struct App;
}

namespace tiva::files {

// The name of the n-th rescue file: TIVASAVE.pic, TIVASAV1.pic ... TIVASAV9.pic, TIVASA10.pic,
// and so on, always eight characters at most before the extension.
std::string RescueFileName(int n);

// Whether a name is one RescueFileName gives.
bool IsRescueFileName(const std::string& name);

// At start: for each of the RescuePlaces where rescue files lie (outside the data directory,
// files of the user's own), says so on row 25 until a key is pressed.
void ReportRescueFiles(App& app);

// Where a rescue file may go, in the order tried: the data directory, then
// $XDG_STATE_HOME/tiva/ (or ~/.local/state/tiva/), the home directory and the temporary
// directory ($TMPDIR or /tmp). Each ends in "/" unless it is the current directory ("").
std::vector<std::string> RescuePlaces(const std::string& dataPath);

// Whether the Document has changes that are not saved and is not blank.
bool HasUnsavedDrawing(const App& app);

// When the Document has unsaved changes, writes it as a PIC file under the first rescue name
// that does not exist yet in the first of the RescuePlaces that takes it (created exclusively,
// so an existing file is never replaced) and returns its path; otherwise, or when no place
// takes it, returns an empty string. Uses neither the terminal nor the error dialog: there may
// be no one to see them.
std::string SaveOnTermination(const App& app);

// Makes ready what SaveOnCrash needs, as it may not allocate: the RescuePlaces outside the data
// directory, and the program whose Document it keeps (none from now on when null). The data
// directory itself is read from the settings in force at the moment of the crash.
void PrepareCrashRescue(const App* app);

// SaveOnTermination from the handler of a crash signal, in a program whose state is unknown: the
// same file in the same places, written from the Document's cells with open, write, fsync and
// close only (no allocation, no stdio, no locks). On success puts the file's path into `path`
// (cut to `size` - 1 bytes and ended by a NUL) and returns true.
bool SaveOnCrash(char* path, std::size_t size);

}  // namespace tiva::files
