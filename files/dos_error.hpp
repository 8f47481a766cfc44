#pragma once
// The dialog that names a failed file operation.

#include <string>

namespace tiva {
struct App;
}

namespace tiva::files {

enum class ErrorVariant {
  Saving,    // returns to the editing screen shown now
  Printing,  // returns to the screen the caller stored when its command began
};

// What the failed operation was doing: the same code reads differently for each.
enum class FileAction { Writing, Reading };

// The dialog's two message lines for a code; the second is empty when there is none.
struct DosMessage {
  std::string first;
  std::string second;
};
DosMessage DosErrorMessage(int code, FileAction action = FileAction::Writing);

// Shows the message for the failure's code on a cleared screen, waits for a key and puts the
// screen back.
void ShowDosError(App& app, int code, ErrorVariant variant,
                  FileAction action = FileAction::Writing);

}  // namespace tiva::files
