#pragma once
// The command line: what to do, and the work that needs no terminal (help, version, export,
// import).

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace tiva::app {

struct CommandLine {
  enum class Action { kEdit, kHelp, kVersion, kExport, kImport, kBad };
  Action action = Action::kEdit;
  std::string file;    // empty: start with an empty drawing
  std::string format;  // of kExport: utf8, ascii or svg
  std::string prefix;
  std::string error;  // of kBad
};

// args: the arguments after the program's name.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

// Reads the whole file ("-" is standard input); returns the reason it could not, or "".
std::string ReadWholeFile(const std::string& path, std::string& bytes);

// Runs any action but kEdit; returns the exit code.
int RunWithoutTerminal(const CommandLine& cmd, std::FILE* out, std::FILE* err);

// Text for the terminal or standard error, where a name or path may hold any bytes: each
// character that is not printable (a control byte would act on the terminal: clear it, move the
// cursor, retitle the window), and each byte that is no character of the locale's set, becomes
// '?'. utf8 tells whether the terminal's character set is UTF-8; without it, that of the locale.
std::string Printable(std::string_view text, bool utf8);
std::string Printable(std::string_view text);

}  // namespace tiva::app
