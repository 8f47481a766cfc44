// The command line of the real binary, run without a terminal.

#include "app/command_line.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/file_fixtures.hpp"

extern char** environ;

namespace tiva {
namespace {

const std::string kData = TIVA_TEST_DATA;
const std::string kExamples = TIVA_EXAMPLES;

struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

class CommandLineTest : public ::testing::Test {
 protected:
  // Runs the program with standard input from the file (or /dev/null).
  Result Run(std::vector<std::string> args, const std::string& input = "/dev/null") {
    args.insert(args.begin(), TIVA_BINARY);
    return Spawn(args, input);
  }
  // Runs a command found on PATH.
  Result Spawn(std::vector<std::string> args, const std::string& input = "/dev/null") {
    std::vector<char*> argv;
    for (auto& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string out = dir.Path("stdout").string();
    const std::string err = dir.Path("stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    Result result;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      // A program that blocks (on a pipe, say) is ended after a while and fails the test.
      int status = 0;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          kill(pid, SIGKILL);
          waitpid(pid, &status, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = dir.Read("stdout");
    result.err = dir.Read("stderr");
    return result;
  }

  test::TempDir dir;
};

TEST_F(CommandLineTest, HelpVersionAndBadUse) {
  const auto help = Run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("Usage: tiva [FILE]"), std::string::npos);
  EXPECT_EQ(help.err, "");

  const auto version = Run({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_TRUE(version.out.starts_with("tiva ")) << version.out;

  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--frobnicate"},
                                              {"-x"},
                                              {"--export=pdf", "a.pic"},
                                              {"--export=utf8"},
                                              {"--import"},
                                              {"a.pic", "b.pic"},
                                              {"--prefix=#", "a.pic"}}) {
    const auto r = Run(bad);
    EXPECT_EQ(r.code, 2) << bad[0];
    EXPECT_EQ(r.out, "") << bad[0];
    EXPECT_NE(r.err.find("Usage: tiva"), std::string::npos) << bad[0];
  }
}

TEST_F(CommandLineTest, AFileThatCannotBeReadIsNamed) {
  const std::string missing = dir.Path("missing.pic").string();
  const std::string folder = dir.Path("folder.pic").string();
  const std::string zero = dir.Path("zero.pic").string();
  const std::string fifo = dir.Path("fifo.pic").string();
  std::filesystem::create_directory(folder);
  // An endless source is refused, not read until memory runs out.
  std::filesystem::create_symlink("/dev/zero", zero);
  // Opening a pipe no one writes would wait for ever; the terminal is no file to draw in.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  for (const auto& [args, reason] : std::vector<Case>{
           {{"--export=utf8", missing}, "No such file or directory"},
           {{"--export=utf8", folder}, "Is a directory"},
           {{"--export=utf8", zero}, "too large for a drawing"},
           {{folder}, "Is a directory"},
           {{zero}, "not a plain file"},
           {{fifo}, "not a plain file"},
           {{"/dev/tty"}, "not a plain file"},
           {{missing + "/new.pic"}, "No such file or directory"},
       }) {
    const auto r = Run(args);
    EXPECT_EQ(r.code, 1) << args.back();
    EXPECT_EQ(r.err, "tiva: " + args.back() + ": " + reason + "\n");
    EXPECT_EQ(r.out, "");
  }
  // A file that does not exist is a new drawing: only the missing terminal stops this one.
  const auto fresh = Run({missing});
  EXPECT_EQ(fresh.code, 1);
  EXPECT_EQ(fresh.err.find("missing.pic"), std::string::npos) << fresh.err;
}

// A name holds any bytes; written as they are, the control bytes among them would act on the
// terminal the message goes to.
TEST_F(CommandLineTest, NamesAreWrittenAsCharactersNeverAsControlBytes) {
  const std::string name = dir.Slash() + "a\x1b[2J\x1b]0;title\x07.pic";
  std::filesystem::create_directory(name);
  const std::string shown = dir.Slash() + "a?[2J?]0;title?.pic";
  for (const auto& [args, err] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--export=utf8", name + "/x"}, "tiva: " + shown + "/x: No such file or directory\n"},
           {{name}, "tiva: " + shown + ": Is a directory\n"},
           {{"--\x9b"
             "2J"},
            "tiva: unrecognized option '--?2J'\n"},
       }) {
    const auto r = Run(args);
    EXPECT_TRUE(r.err.starts_with(err)) << r.err;
  }
}

TEST(Printable, KeepsCharactersAndTurnsTheRestIntoQuestionMarks) {
  struct Case {
    std::string text;
    std::string utf8;   // as shown in a UTF-8 locale
    std::string other;  // in the C locale
  };
  for (const auto& [text, utf8, other] : std::vector<Case>{
           {"plain name.pic", "plain name.pic", "plain name.pic"},
           {"caf\xC3\xA9", "caf\xC3\xA9", "caf??"},
           {"\x1b[2J\x07\x7f\t", "?[2J???", "?[2J???"},
           {"\xC2\x9B"
            "2J",
            "?2J", "??2J"},  // the one-byte CSI, written in UTF-8
           {"\x9b"
            "2J",
            "?2J", "?2J"},
           {"\xE9t\xE2\x82", "?t??", "?t??"},           // Latin-1, a cut-short sequence
           {"\xC0\xAF\xED\xA0\x80", "?????", "?????"},  // overlong, surrogate
       }) {
    EXPECT_EQ(app::Printable(text, true), utf8) << text;
    EXPECT_EQ(app::Printable(text, false), other) << text;
  }
}

TEST_F(CommandLineTest, ExportAndImportOfEveryLineCharacter) {
  const std::string pic = kData + "/every_line_char.pic";
  const auto utf8 = Run({"--export=utf8", pic});
  EXPECT_EQ(utf8.code, 0);
  EXPECT_EQ(utf8.out, dir.Read(kData + "/every_line_char.txt"));

  dir.Write("in.txt", utf8.out);
  const auto back = Run({"--import", "-"}, dir.Path("in.txt").string());
  EXPECT_EQ(back.code, 0);
  EXPECT_EQ(back.err, "");
  EXPECT_EQ(back.out, dir.Read(pic));

  const auto ascii = Run({"--export=ascii", "--prefix", " * ", pic});
  EXPECT_EQ(ascii.code, 0);
  for (char c : ascii.out)
    ASSERT_TRUE(c == '\n' || (c >= 32 && c < 127)) << static_cast<int>(c);
  EXPECT_TRUE(ascii.out.starts_with(" * +-------+  +=======+  +.....+")) << ascii.out;

  const auto svg = Run({"--export", "svg", pic});
  EXPECT_EQ(svg.code, 0);
  dir.Write("out.svg", svg.out);
  // A real XML parser reads it, and finds strokes of every style.
  const auto parsed = Spawn({"python3", "-c",
                             "import sys, collections, xml.etree.ElementTree as E\n"
                             "r = E.parse(sys.argv[1]).getroot()\n"
                             "n = collections.Counter(e.get('class') for e in r.iter())\n"
                             "print(n['single'], n['double'], n['dotted'], n['arrow'])\n",
                             dir.Path("out.svg").string()});
  EXPECT_EQ(parsed.code, 0) << parsed.err;
  int single = 0, twin = 0, dotted = 0, arrows = 0;
  ASSERT_EQ(std::sscanf(parsed.out.c_str(), "%d %d %d %d", &single, &twin, &dotted, &arrows), 4);
  EXPECT_GT(single, 0);
  EXPECT_GT(twin, 0);
  EXPECT_EQ(dotted, 4);  // the four sides of the dotted box
  EXPECT_EQ(arrows, 4);
}

// Every drawing in examples/ comes out whole as text, and every picture beside one is what
// --export=svg gives for it today; the README shows one of those pictures.
TEST_F(CommandLineTest, ExamplesExportWholeAndTheirPicturesAreCurrent) {
  int drawings = 0;
  std::vector<std::string> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    const std::filesystem::path path = entry.path();
    if (path.extension() == ".pic") {
      ++drawings;
      const std::string pic = dir.Read(path.string());
      const auto utf8 = Run({"--export=utf8", path.string()});
      EXPECT_EQ(utf8.code, 0) << path;
      // A '?' of its own is no character that failed to convert.
      EXPECT_EQ(std::count(utf8.out.begin(), utf8.out.end(), '?'),
                std::count(pic.begin(), pic.end(), '?'))
          << path << "\n"
          << utf8.out;
      dir.Write("in.txt", utf8.out);
      const auto back = Run({"--import", "-"}, dir.Path("in.txt").string());
      EXPECT_EQ(back.err, "") << path;
      EXPECT_TRUE(back.out == pic) << path << " does not come back from its text unchanged";
    } else if (path.extension() == ".svg") {
      pictures.push_back(path.filename().string());
      std::filesystem::path pic = path;
      pic.replace_extension(".pic");
      const auto svg = Run({"--export=svg", pic.string()});
      EXPECT_EQ(svg.code, 0) << pic;
      EXPECT_TRUE(svg.out == dir.Read(path.string()))
          << path << " is not what tiva --export=svg " << pic << " gives: write it again";
    }
  }
  EXPECT_GE(drawings, 3);
  const std::string readme = dir.Read(kExamples + "/../README.md");
  const auto link = readme.find("](examples/");
  ASSERT_NE(link, std::string::npos) << "the README shows no picture of examples/";
  const auto start = link + std::string("](examples/").size();
  const std::string shown = readme.substr(start, readme.find(')', start) - start);
  EXPECT_TRUE(std::find(pictures.begin(), pictures.end(), shown) != pictures.end())
      << "the README shows " << shown;
}

TEST_F(CommandLineTest, ImportSaysOnStandardErrorWhatBecameOfTheText) {
  std::string text = "\x1B[1m\u250C\u2013\u2510\x1B[m\xFF\n\u2502\u7CFB\u2502\u2192\n" +
                     std::string(85, 'w') + "\n";
  for (int i = 0; i < 245; ++i)
    text += "row\n";
  dir.Write("in.txt", text);
  const auto r = Run({"--import", dir.Path("in.txt").string()});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err,
            "tiva: 2 characters without a code page 437 form became '?'\n"
            "tiva: 2 control characters and escape sequences dropped\n"
            "tiva: 1 line longer than 80 columns cut\n"
            "tiva: 8 lines past row 240 left out\n"
            "tiva: 1 byte that is not UTF-8 became '?'\n");
  const auto lines = test::SplitLines(r.out);
  ASSERT_EQ(lines.size(), 240u);
  EXPECT_EQ(lines[0], test::DocumentLine("\xDA?\xBF?").substr(0, 80));
  EXPECT_EQ(lines[1], test::DocumentLine("\xB3??\xB3\x10").substr(0, 80));
  EXPECT_EQ(lines[2], std::string(80, 'w'));

  // One of each kind reads as one.
  dir.Write("one.txt", "\u2013\x07" + std::string(81, 'w'));
  EXPECT_EQ(Run({"--import", dir.Path("one.txt").string()}).err,
            "tiva: 1 character without a code page 437 form became '?'\n"
            "tiva: 1 control character or escape sequence dropped\n"
            "tiva: 1 line longer than 80 columns cut\n");
}

}  // namespace
}  // namespace tiva
