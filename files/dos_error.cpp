#include "files/dos_error.hpp"

#include "core/app.hpp"
#include "core/document.hpp"
#include "core/file_system.hpp"

namespace tiva::files {

namespace {

DosMessage ReadingMessage(int code) {
  const std::string number = std::to_string(code);
  switch (code) {
    case core::kFileNotFound:
      return {" File not found. DOS Error - " + number, ""};
    case core::kPathNotFound:
      return {" Path not found. DOS Error - " + number, ""};
    case core::kAccessDenied:
      return {" File access denied. DOS Error - " + number, " The file may not be read."};
    case core::kNotAFile:
      return {" Not a file. DOS Error - " + std::to_string(core::kAccessDenied),
              " Only plain files can be read."};
    case core::kDriveNotReady:
      return {" Disk read error. DOS Error - " + number,
              " floppy diskette may not be inserted properly, verify and retry"};
    case core::kTooManyFiles:
    case core::kInvalidHandle:
      return DosErrorMessage(code, FileAction::Writing);
    default:
      return {" File read error occurred. DOS Error - " + number, ""};
  }
}

}  // namespace

DosMessage DosErrorMessage(int code, FileAction action) {
  if (action == FileAction::Reading) return ReadingMessage(code);
  if (code == core::kNotAFile) code = core::kAccessDenied;
  const std::string number = std::to_string(code);
  switch (code) {
    case core::kPathNotFound:
      return {" Path not found. DOS Error - " + number,
              " It is necessary to re-install the program."};
    case core::kTooManyFiles:
      return {" Too many files open. DOS Error - " + number,
              " It will be necessary change your CONFIG.SYS file."};
    case core::kAccessDenied:
      return {" File access denied. DOS Error - " + number,
              " Read only file specified for output."};
    case core::kInvalidHandle:
      return {" Invalid file handle. Internal program error. DOS Error - " + number, ""};
    case core::kDiskFull:
      return {" Disk write error. DOS Error - " + number, " Disk is full."};
    case core::kDriveNotReady:
      return {" Disk write error. DOS Error - " + number,
              " floppy diskette may not be inserted properly, verify and retry"};
    default:
      return {" File write error occurred. DOS Error - " + number, ""};
  }
}

void ShowDosError(App& app, int code, ErrorVariant variant, FileAction action) {
  auto& con = app.con;
  if (variant == ErrorVariant::Saving) core::StoreView(app);
  con.ClearScreen();
  con.CoverScreen();
  con.Beep(3);
  const DosMessage message = DosErrorMessage(code, action);
  con.SetForeground(12);
  con.GotoCell(12, 5);
  con.WriteText(message.first);
  if (!message.second.empty()) {
    con.GotoCell(12, 6);
    con.WriteText(message.second);
  }
  con.SetForeground(11);
  con.GotoCell(12, 8);
  con.WriteText(" Press any key to continue");
  con.WaitKey();
  con.ReadKey();
  core::RestoreScreen(app);
}

}  // namespace tiva::files
