#include "app/command_line.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "files/document_file.hpp"
#include "files/text_file.hpp"
#include "format/drawing_text.hpp"
#include "format/svg_drawing.hpp"

#ifndef TIVA_VERSION
#define TIVA_VERSION "unknown"
#endif

namespace tiva::app {
namespace {

constexpr std::string_view kUsage =
    "Usage: tiva [FILE]\n"
    "       tiva --export=FORMAT [--prefix=TEXT] FILE\n"
    "       tiva --import FILE\n"
    "Draw boxes, lines and flowcharts with the line characters of code page 437.\n"
    "FILE, a PIC file, is loaded at start.\n"
    "\n"
    "  --export=FORMAT  write FILE to standard output as FORMAT: utf8 (Unicode text),\n"
    "                   ascii (7-bit text) or svg (a picture)\n"
    "  --prefix=TEXT    put TEXT before every line of utf8 or ascii output\n"
    "                   (\"// \", \"# \" or \" * \" for code comments)\n"
    "  --import         read FILE as UTF-8 or ASCII text and write it to standard\n"
    "                   output as a PIC file\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "With --export or --import, FILE - is standard input.\n";

constexpr int kRowsPerHalfScreen = 12;

CommandLine Bad(std::string error) {
  CommandLine cmd;
  cmd.action = CommandLine::Action::kBad;
  cmd.error = std::move(error);
  return cmd;
}

// An option's value given as --name=VALUE or as the next argument.
bool TakeValue(std::span<const std::string_view> args, std::size_t& i, std::string_view name,
               std::string& value, bool& missing) {
  const std::string_view arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) {
      missing = true;
      return true;
    }
    value = args[++i];
    return true;
  }
  if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

bool Written(std::FILE* out, std::FILE* err) {
  if (std::fflush(out) == 0 && !std::ferror(out)) return true;
  std::fprintf(err, "tiva: standard output: %s\n", std::strerror(errno));
  return false;
}

int Export(const CommandLine& cmd, const std::vector<std::string>& lines, std::FILE* out,
           std::FILE* err) {
  std::string text;
  if (cmd.format == "utf8") {
    text = format::ExportUtf8(lines, cmd.prefix);
  } else if (cmd.format == "ascii") {
    text = format::ExportAscii(lines, cmd.prefix);
  } else {
    text = format::DrawingToSvg(lines);
  }
  std::fwrite(text.data(), 1, text.size(), out);
  return Written(out, err) ? 0 : 1;
}

// One line on standard error for a kind of change that occurred: the count and what happened.
void Tell(std::FILE* err, int count, const std::string& one, const std::string& many) {
  if (count > 0) std::fprintf(err, "tiva: %d %s\n", count, (count == 1 ? one : many).c_str());
}

int Import(const std::string& bytes, std::FILE* out, std::FILE* err) {
  const auto imported = format::ReadDrawingText(bytes, format::TextSource::kUtf8,
                                                files::kMaxLineLength, files::kMaxDocumentLines);
  auto lines = format::TrimmedLines(imported.lines);
  // As Save Document writes it: whole HalfScreens of 80-character lines.
  while (lines.size() % kRowsPerHalfScreen != 0)
    lines.emplace_back();
  std::string pic;
  for (auto& line : lines) {
    line.resize(files::kMaxLineLength, ' ');
    pic += line;
    pic += "\r\n";
  }
  std::fwrite(pic.data(), 1, pic.size(), out);
  const auto& n = imported.counts;
  const std::string cols = std::to_string(files::kMaxLineLength);
  const std::string rows = std::to_string(files::kMaxDocumentLines);
  Tell(err, n.replaced, "character without a code page 437 form became '?'",
       "characters without a code page 437 form became '?'");
  Tell(err, n.controls, "control character or escape sequence dropped",
       "control characters and escape sequences dropped");
  Tell(err, n.cutLines, "line longer than " + cols + " columns cut",
       "lines longer than " + cols + " columns cut");
  Tell(err, n.rowsPast, "line past row " + rows + " left out",
       "lines past row " + rows + " left out");
  Tell(err, n.invalidBytes, "byte that is not UTF-8 became '?'",
       "bytes that are not UTF-8 became '?'");
  return Written(out, err) ? 0 : 1;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine cmd;
  bool exporting = false, importing = false, prefixed = false, options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    bool missing = false;
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--help") {
      cmd.action = CommandLine::Action::kHelp;
      return cmd;
    } else if (options && arg == "--version") {
      cmd.action = CommandLine::Action::kVersion;
      return cmd;
    } else if (options && arg == "--import") {
      importing = true;
    } else if (options && TakeValue(args, i, "--export", cmd.format, missing)) {
      if (missing) return Bad("option '--export' requires an argument");
      exporting = true;
    } else if (options && TakeValue(args, i, "--prefix", cmd.prefix, missing)) {
      if (missing) return Bad("option '--prefix' requires an argument");
      prefixed = true;
    } else if (options && arg.size() > 1 && arg.starts_with('-')) {
      return Bad("unrecognized option '" + std::string(arg) + "'");
    } else if (!cmd.file.empty()) {
      return Bad("only one FILE can be given");
    } else {
      cmd.file = arg;
    }
  }
  if (exporting && importing) return Bad("--export and --import cannot be combined");
  if (exporting && cmd.format != "utf8" && cmd.format != "ascii" && cmd.format != "svg") {
    return Bad("invalid format '" + cmd.format + "' for --export (utf8, ascii or svg)");
  }
  if (prefixed && !(exporting && cmd.format != "svg")) {
    return Bad("--prefix goes with --export=utf8 or --export=ascii");
  }
  if ((exporting || importing) && cmd.file.empty()) return Bad("FILE is missing");
  if (exporting) cmd.action = CommandLine::Action::kExport;
  if (importing) cmd.action = CommandLine::Action::kImport;
  return cmd;
}

namespace {
constexpr std::size_t kMaxInputBytes = std::size_t{16} << 20;
}

std::string ReadWholeFile(const std::string& path, std::string& bytes) {
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  bytes.clear();
  char buffer[65536];
  std::string reason;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = std::strerror(errno);
      break;
    }
    if (got == 0) break;
    // A drawing is a few kilobytes: an endless source (/dev/zero, say) must not take all memory.
    if (bytes.size() + static_cast<std::size_t>(got) > kMaxInputBytes) {
      reason = "too large for a drawing";
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  if (!standardInput) ::close(fd);
  return reason;
}

std::string Printable(std::string_view text, bool utf8) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (!utf8 || lead < 0x80) {
      shown += std::isprint(lead) != 0 ? static_cast<char>(lead) : '?';
      ++i;
      continue;
    }
    // One UTF-8 sequence: kept whole when it is well formed and no control character (C1).
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    char32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    std::size_t n = 1;
    while (length != 0 && n < length && i + n < text.size() &&
           (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + n]) & 0x3F);
      ++n;
    }
    const bool wellFormed = length != 0 && n == length &&
                            code >= (length == 2   ? 0x80u
                                     : length == 3 ? 0x800u
                                                   : 0x10000u) &&
                            code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (wellFormed && code >= 0xA0) {
      shown.append(text.substr(i, n));
    } else {
      shown += '?';
    }
    i += wellFormed ? n : 1;
  }
  return shown;
}

std::string Printable(std::string_view text) {
  return Printable(text, std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0);
}

int RunWithoutTerminal(const CommandLine& cmd, std::FILE* out, std::FILE* err) {
  switch (cmd.action) {
    case CommandLine::Action::kHelp:
      std::fwrite(kUsage.data(), 1, kUsage.size(), out);
      return Written(out, err) ? 0 : 1;
    case CommandLine::Action::kVersion:
      std::fputs("tiva " TIVA_VERSION "\n", out);
      return Written(out, err) ? 0 : 1;
    case CommandLine::Action::kBad:
      std::fprintf(err, "tiva: %s\n", Printable(cmd.error).c_str());
      std::fwrite(kUsage.data(), 1, kUsage.size(), err);
      return 2;
    default:
      break;
  }
  std::string bytes;
  if (std::string reason = ReadWholeFile(cmd.file, bytes); !reason.empty()) {
    std::fprintf(err, "tiva: %s: %s\n", Printable(cmd.file).c_str(), reason.c_str());
    return 1;
  }
  if (cmd.action == CommandLine::Action::kImport) return Import(bytes, out, err);
  return Export(cmd, files::TextLines(bytes, INT_MAX), out, err);
}

}  // namespace tiva::app
