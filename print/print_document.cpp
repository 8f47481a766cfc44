#include "print/print_document.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.hpp"
#include "core/app.hpp"
#include "core/document.hpp"
#include "core/file_system.hpp"
#include "core/help.hpp"
#include "core/input.hpp"
#include "files/dos_error.hpp"
#include "files/pick_file.hpp"
#include "files/shown_name.hpp"
#include "files/text_file.hpp"
#include "format/print_pages.hpp"
#include "print/printer_output.hpp"
#include "widgets/field_editor.hpp"

namespace tiva::print {
namespace {

using files::ErrorVariant;
using files::FileAction;
using files::FitName;
using files::PickFile;
using files::ReadTextFile;
using files::ShowDosError;
using format::kLastPage;
using format::kPrintableLines;
using format::PagesResult;
using format::PageWriter;
using format::PrintPages;

constexpr int kWhite = 15;
constexpr int kLightGreen = 10;
constexpr int kLightRed = 12;
constexpr int kDrawing = 11;
// Room on row 24 from column 19 to its end.
constexpr std::size_t kRow24Room = 80 - 18;
// Text stops short of column 80 of a row, as a write there would move the cursor on.
constexpr int kLastTextCol = 79;
// A picked text file's name on the progress line.
constexpr std::size_t kTextNameRoom = 16;

struct PrintForm {
  int firstPage = 0;
  int lastPage = 0;
  int margin = 10;  // none chosen yet
  char destination = ' ';
};

// One key from the keyboard. An extended key is read whole, so that its scan code cannot pass
// for a typed digit or letter; it comes back as 0. F1 shows the help page over the dialog.
std::uint8_t ReadOneKey(App& app) {
  for (;;) {
    app.con.WaitKey();
    const keys::PcKey key = app.con.ReadKey();
    if (key != keys::Extended(keys::kF1)) return key.code;
    core::ShowHelpOverDialog(app, core::kHelpPrint);
  }
}

void WriteAt(App& app, int col, int row, int colour, std::string_view text) {
  app.con.SetForeground(colour);
  app.con.GotoCell(col, row);
  app.con.WriteText(text);
}

// A file name from the given column to the end of its row at most.
void WriteNameAt(App& app, int col, int row, int colour, std::string_view name) {
  app.con.SetForeground(colour);
  app.con.GotoCell(col, row);
  app.con.WriteLiteral(FitName(name, static_cast<std::size_t>(kLastTextCol + 1 - col)));
}

// Back to the editing screen from the form.
void LeaveForm(App& app) {
  app.con.CursorOff();
  core::HidePointer(app);
  app.con.SetForeground(kDrawing);
  app.con.RestoreScreen();
}

// Step 2: keep the offered document or pick another. False when no document was chosen.
bool ChooseDocument(App& app) {
  auto& st = app.st;
  const std::string kept = st.printFileName;
  const std::string pattern = app.config.DataPath() + "*.pic";
  if (!st.printFileName.empty()) {
    WriteAt(app, 12, 5, kWhite, "Print file ==>");
    WriteNameAt(app, 27, 5, kLightGreen, st.printFileName);
    WriteAt(app, 14, 7, kWhite, "Press       to print");
    WriteAt(app, 20, 7, kLightRed, "ENTER");
    WriteNameAt(app, 35, 7, kLightGreen, st.printFileName);
    WriteAt(app, 14, 8, kWhite, "Press any other key to select a different file to print.");
    if (ReadOneKey(app) == keys::kEnter) return true;
    st.printFileName.clear();
    st.printFileName = PickFile(app, pattern, core::kHelpPrint);
    if (st.printFileName.empty()) {
      app.con.SetForeground(kDrawing);
      st.printFileName = kept;
      app.con.CursorOff();
      core::HidePointer(app);
      app.con.RestoreScreen();
      return false;
    }
    return true;
  }
  st.printFileName = PickFile(app, pattern, core::kHelpPrint);
  if (st.printFileName.empty()) {
    core::HidePointer(app);
    app.con.CursorOff();
    app.con.RestoreScreen();
    return false;
  }
  return true;
}

// A page number field: a digit 1..5 at column 29 until the value lies in low..5. The last page
// field rings the Bell after every key that leaves it below the first page. False on Esc.
bool AskPage(App& app, int row, int low, bool bellBelow, int& value) {
  auto& con = app.con;
  do {
    con.GotoCell(29, row);
    con.WriteText(std::to_string(value));
    con.GotoCell(29, row);
    const std::uint8_t key = ReadOneKey(app);
    if (key == keys::kEsc) return false;
    if (key >= '1' && key <= '5') {
      value = key - '0';
      con.WriteChar(key);
    } else {
      con.Beep(2);
    }
    if (bellBelow && value < low) con.Bell();
  } while (value < low || value > kLastPage);
  return true;
}

// Step 3: the form. False when Esc left it.
bool AskForm(App& app, PrintForm& form) {
  auto& con = app.con;
  auto& st = app.st;
  con.ClearScreen();
  WriteAt(app, 12, 5, kWhite, "Select which pages to print for document -- ");
  WriteNameAt(app, 56, 5, kWhite, st.printFileName);
  WriteAt(app, 15, 7, kWhite, "First Page =>");
  WriteAt(app, 15, 8, kWhite, "Last Page  =>");
  WriteAt(app, 15, 10, kWhite, "Indent Left Margin =>        ( 0 - 9 characters)");
  WriteAt(app, 15, 12, kWhite, "Write to File or Printer =>      ( F = file  P = printer)");
  con.SetForeground(kLightRed);
  con.CursorOn();
  if (!AskPage(app, 7, 1, false, form.firstPage)) return false;
  if (!AskPage(app, 8, form.firstPage, true, form.lastPage)) return false;
  do {
    con.GotoCell(37, 10);
    const std::uint8_t key = ReadOneKey(app);
    if (key == keys::kEsc) return false;
    if (key >= '0' && key <= '9') {
      form.margin = key - '0';
      st.printMargin.assign(static_cast<std::size_t>(form.margin), ' ');
      con.WriteChar(key);
    } else {
      con.Beep(2);
    }
  } while (form.margin > 9);
  do {
    con.GotoCell(43, 12);
    const std::uint8_t key = ReadOneKey(app);
    if (key == keys::kEsc) return false;
    if (key == 'F' || key == 'f' || key == 'P' || key == 'p') {
      form.destination = (key == 'F' || key == 'f') ? 'F' : 'P';
      con.WriteChar(static_cast<std::uint8_t>(form.destination));
    } else {
      con.Bell();
    }
  } while (form.destination == ' ');
  return true;
}

// Step 5: the text file's name, picked or typed. Empty when the dialog was left with Esc.
std::string AskTextFileName(App& app) {
  auto& con = app.con;
  std::string name = PickFile(app, app.config.DataPath() + "*.txt", core::kHelpPrint);
  if (!name.empty()) return name;
  con.SetForeground(kWhite);
  con.SetBackground(4);
  WriteAt(app, 17, 14, kWhite, std::string(33, ' '));
  WriteAt(app, 17, 16, kWhite, std::string(33, ' '));
  WriteAt(app, 17, 15, kWhite, " ");
  WriteAt(app, 18, 15, kWhite, "Enter File Name => ");
  WriteAt(app, 45, 15, kWhite, ".TXT ");
  con.SetBackground(0);
  std::string typed;
  const widgets::FormField field{&typed, {37, 15, 8, true, true, &widgets::kFileNameChars}};
  if (!widgets::RunForm(app, {&field, 1}, 0, core::kHelpPrint)) {
    core::HidePointer(app);
    con.CursorOff();
    con.SetForeground(kDrawing);
    con.RestoreScreen();
    return {};
  }
  return typed + ".TXT";
}

// A file name and what follows it on row 24 from column 19; the name is shortened to leave room
// for the rest.
void WriteRow24(App& app, int colour, std::string_view name, const std::string& rest) {
  app.con.SetForeground(colour);
  app.con.GotoCell(19, 24);
  std::string text = FitName(name, kRow24Room - std::min(rest.size(), kRow24Room)) + rest;
  if (text.size() > kRow24Room) text.resize(kRow24Room);
  app.con.WriteLiteral(text);
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Pages into the text file; the first failed write is kept for the error dialog.
class FileWriter : public PageWriter {
 public:
  FileWriter(core::FileSystem& fs, int handle) : fs_(fs), handle_(handle) {}
  bool WriteLine(std::string_view line) override {
    const std::string bytes = std::string(line) + "\r\n";
    code = fs_.Write(handle_, Bytes(bytes));
    return code == 0;
  }
  bool EndPage() override { return WriteLine("\f"); }
  int code = 0;

 private:
  core::FileSystem& fs_;
  int handle_;
};

class PrinterWriter : public PageWriter {
 public:
  explicit PrinterWriter(PrintJob& job) : job_(job) {}
  bool WriteLine(std::string_view line) override {
    job_.WriteLine(line);
    return true;
  }
  bool EndPage() override {
    SendPrinterControl(job_, kFormFeedControl);
    return true;
  }

 private:
  PrintJob& job_;
};

// The error dialog over the stored editing screen; printing ends.
void ReportFileError(App& app, int code, FileAction action = FileAction::Writing) {
  ShowDosError(app, code, ErrorVariant::Printing, action);
  app.con.RestoreScreen();
}

// Closes the text file, if there is one. A failed close can lose what was written, so it is told;
// false then.
bool CloseTextFile(App& app, int handle) {
  if (handle < 0) return true;
  if (int code = app.Fs().Close(handle); code != 0) {
    ReportFileError(app, code);
    return false;
  }
  return true;
}

}  // namespace

bool PrintDocument(App& app) {
  auto& con = app.con;
  auto& st = app.st;
  PrintForm form;
  core::HidePointer(app);
  core::StoreView(app);
  con.ClearScreen();
  con.CoverScreen();
  if (!ChooseDocument(app)) return true;
  if (!AskForm(app, form)) {
    LeaveForm(app);
    return false;
  }
  const bool toFile = form.destination == 'F';
  if (!toFile) {
    con.CursorOff();
    WriteAt(app, 15, 14, kWhite, "Asking the printer ...");
    if (!CheckPrinter(app)) {
      con.RestoreScreen();
      return true;
    }
  }
  std::string textName;
  if (toFile) {
    textName = AskTextFileName(app);
    if (textName.empty()) return true;
  }

  con.CursorOff();
  core::HidePointer(app);
  con.RestoreScreen();
  // The progress line lies over the drawing's last row until the save area comes back.
  con.CoverScreen();
  con.SetForeground(kWhite);
  con.GotoCell(1, 24);
  con.WriteText(toFile ? "Writing File  ==>" : "Printing File ==>");
  std::string pages =
      "  pages " + std::to_string(form.firstPage) + " thru " + std::to_string(form.lastPage);
  if (toFile) pages += " to " + FitName(textName, kTextNameRoom);
  WriteRow24(app, kLightGreen, st.printFileName, pages);
  con.SetForeground(kDrawing);

  core::FileSystem& fs = app.Fs();
  const std::string dataPath = app.config.DataPath();
  PrintJob job(app, "TIVA " + st.printFileName);
  int textFile = -1;
  if (toFile) {
    if (int code = fs.Create(dataPath + textName, textFile); code != 0) {
      ReportFileError(app, code);
      return true;
    }
  } else if (FormfeedBefore(app.config.FormfeedMode())) {
    SendPrinterControl(job, kFormFeedControl);
  }

  std::vector<std::string> lines;
  if (int code = ReadTextFile(app, dataPath + st.printFileName, kPrintableLines, lines);
      code != 0) {
    if (textFile >= 0) fs.Discard(textFile);
    ReportFileError(app, code, FileAction::Reading);
    job.Finish();
    return true;
  }
  FileWriter fileWriter(fs, textFile);
  PrinterWriter printerWriter(job);
  PageWriter& out = toFile ? static_cast<PageWriter&>(fileWriter) : printerWriter;
  const PagesResult result = PrintPages(lines, out, form.firstPage, form.lastPage, st.printMargin);
  if (result == PagesResult::WriteFailed) {
    // A text file is written whole or not at all: an old one stays as it was.
    fs.Discard(textFile);
    ReportFileError(app, fileWriter.code);
    return true;
  }
  if (result == PagesResult::TooShort) {
    WriteRow24(
        app, kLightRed, st.printFileName,
        " does not have " + std::to_string(form.firstPage) + " pages - press any key to exit");
    con.Bell();
    ReadOneKey(app);
    con.SetForeground(kDrawing);
  }
  if (toFile) {
    if (CloseTextFile(app, textFile)) con.RestoreScreen();
    return true;
  }
  // The progress line stays while the spooler takes the job.
  job.Finish();
  con.RestoreScreen();
  return true;
}

}  // namespace tiva::print
