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

}  // namespace tiva::app
