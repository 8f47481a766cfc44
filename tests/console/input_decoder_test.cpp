#include "console/input_decoder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/key_notation.hpp"

namespace tiva::console {
namespace {

using keys::Extended;
using keys::Ordinary;

std::string Describe(const std::vector<TermInput>& events) {
  std::string text;
  for (const auto& e : events) {
    if (!text.empty()) text += ' ';
    if (e.kind == TermInput::Kind::Key) {
      text += KeyToNotation(e.key);
    } else if (e.kind == TermInput::Kind::Paste) {
      text += "<Paste " + e.text + ">";
    } else {
      text += "<Mouse " + std::to_string(e.mouse.col) + "," + std::to_string(e.mouse.row) + " +" +
              std::to_string(e.mouse.pressed) + " -" + std::to_string(e.mouse.released) + ">";
    }
  }
  return text;
}

struct Case {
  const char* bytes;
  const char* events;
};

TEST(InputDecoder, KeySequencesBecomePcCodes) {
  const Case cases[] = {
      {"a", "a"},
      {"\r", "<Enter>"},
      {"\t", "<Tab>"},
      {"\x7f", "<BS>"},
      {"\b", "<BS>"},
      {"\x1b", "<Esc>"},
      {"\x1b\x1b", "<Esc> <Esc>"},
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", "<F1> <F2> <F3> <F4>"},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", "<F1> <F2> <F3> <F4>"},
      {"\x1b[[A\x1b[[E", "<F1> <F5>"},
      {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", "<F5> <F6> <F7> <F8> <F9> <F10>"},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", "<Up> <Down> <Right> <Left>"},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", "<Up> <Down> <Right> <Left>"},
      {"\x1b[H\x1b[F\x1bOH\x1bOF", "<Home> <End> <Home> <End>"},
      {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "<Home> <End> <Home> <End>"},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", "<Ins> <Del> <PgUp> <PgDn>"},
      {"\x1b[1;5H\x1b[1;5F", "<C-Home> <C-End>"},
      {"\x1b[1;5~\x1b[4;5~\x1b[7^\x1b[8^", "<C-Home> <C-End> <C-Home> <C-End>"},
      {"\x1b[Z", "<S-Tab>"},
      {"\x1bOM", "<Enter>"},
      {"\x1b"
       "e\x1b"
       "s\x1bS\x1b"
       "d",
       "<A-e> <A-s> <A-s> <A-d>"},
      {"\x1b"
       "1\x1b"
       "9\x1b"
       "0\x1b"
       "5",
       "<F1> <F9> <F10> <F5>"},
      {"\x1bO", "<A-o>"},
      {"\x1bOx", "<A-o> x"},
      // Ctrl- and Shift-arrows as xterm, tmux and screen send them, then as rxvt does.
      {"\x1b[1;5A\x1b[1;5B\x1b[1;5C\x1b[1;5D", "<C-Up> <C-Down> <C-Right> <C-Left>"},
      {"\x1b[1;2A\x1b[1;2B\x1b[1;2C\x1b[1;2D", "<S-Up> <S-Down> <S-Right> <S-Left>"},
      {"\x1bOa\x1bOb\x1bOc\x1bOd", "<C-Up> <C-Down> <C-Right> <C-Left>"},
      {"\x1b[a\x1b[b\x1b[c\x1b[d", "<S-Up> <S-Down> <S-Right> <S-Left>"},
      // xterm with modifyCursorKeys 0 (older versions, or set so): the modifier alone, after CSI
      // or, in application cursor mode, after SS3.
      {"\x1b[5A\x1b[5B\x1b[5C\x1b[5D", "<C-Up> <C-Down> <C-Right> <C-Left>"},
      {"\x1b[2A\x1b[2B\x1b[2C\x1b[2D", "<S-Up> <S-Down> <S-Right> <S-Left>"},
      {"\x1bO5A\x1bO5B\x1bO5C\x1bO5D", "<C-Up> <C-Down> <C-Right> <C-Left>"},
      {"\x1bO2A\x1bO2B\x1bO2C\x1bO2D", "<S-Up> <S-Down> <S-Right> <S-Left>"},
      // Shift-F2 as xterm, tmux, kitty and screen pass it on; as older xterms and konsole send
      // it; as rxvt and the Linux console send it (their F12).
      {"\x1b[1;2Q\x1bO2Q\x1b[24~", "<S-F2> <S-F2> <S-F2>"},
      {"\x1bO5Q\x1bO2P\x1bO2", "<A-o> 2"},
      // Other modifiers are not taken for the plain key.
      {"\x1b[1;3A\x1b[1;6D\x1b[1;2H\x1b[1;5P\x1b[3a\x1b[3A\x1b[6D", ""},
      // Non-ASCII text becomes its code page 437 byte, or nothing.
      {"\xc3\xa9", "\xc3\xa9"},
      {"\xc2\xbb", "\xc2\xbb"},
      {"\xe2\x94\x80", "\xe2\x94\x80"},
      {"\xe2\x82\xac!", "!"},
      {"\xf0\x9f\x98\x80x", "x"},
      // A typed character whose byte is a control code is text, not the control key: ← (27,
      // Esc), ♪ (13, Enter), ◘ (8, Backspace), ○ (9, Tab), ☺ (1), ⌂ (127).
      {"\xe2\x86\x90\xe2\x99\xaa\xe2\x97\x98\xe2\x97\x8b", "<Typed> <Typed> <Typed> <Typed>"},
      {"\xe2\x98\xba\xe2\x8c\x82", "<Typed> <Typed>"},
      {"\x1b\xe2\x86\x90", "<Typed>"},  // Alt with it: still the character
      // The control keys themselves stay what they are.
      {"\x1a\x19\x13\x1b", "<C-Z> <C-Y> <C-S> <Esc>"},
      // Unknown or broken input is dropped without taking the keys around it.
      {"\x1b[1;7A\x1b[1;3P\x1b[99~z", "z"},
      {"\x1b[?1;2c\x1b[I\x1b[O", ""},
      {"\x1b[5$a", "a"},
      {"\x1b[\x01q", "\xe2\x98\xba q"},
      {"\x80\xbfq", "q"},
      {"\xc3q", "q"},
      {"\x1b[", ""},
      {"\x1b\x01", ""},
  };
  for (const auto& c : cases) {
    const std::string bytes = c.bytes;
    EXPECT_EQ(Describe(DecodeAll(bytes)), c.events) << "bytes: " << testing::PrintToString(bytes);
  }
}

TEST(InputDecoder, BracketedPasteIsOneEventHoweverItArrives) {
  const std::string typed = "a\x1b[200~\u250c\u2500\r\n\x1b[A<\x1b[201~b";
  EXPECT_EQ(Describe(DecodeAll(typed)), "a <Paste \u250c\u2500\r\n\x1b[A<> b");
  // In pieces, split inside the marks and inside a character: nothing comes before the end.
  for (std::size_t piece : {1u, 2u, 5u}) {
    InputDecoder decoder;
    std::vector<TermInput> events;
    for (std::size_t at = 0; at < typed.size(); at += piece)
      decoder.Feed(std::string_view(typed).substr(at, piece), events);
    decoder.Flush(events);
    EXPECT_EQ(Describe(events), Describe(DecodeAll(typed))) << "pieces of " << piece;
  }
  // An end mark that never comes: the flush ends the paste, and keys count again.
  InputDecoder decoder;
  std::vector<TermInput> events;
  decoder.Feed("\x1b[200~stuck", events);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Flush(events);
  decoder.Feed("x", events);
  EXPECT_EQ(Describe(events), "<Paste stuck> x");
}

// Terminals paste UTF-8 whatever the locale; only a paste that is not UTF-8 is the locale's
// Latin-1.
TEST(InputDecoder, PasteOutsideAUtf8LocaleIsUtf8WhenItIsValid) {
  const Case cases[] = {
      {"\x1b[200~\u250c\u2500\u2510\x1b[201~", "<Paste \u250c\u2500\u2510>"},
      {"\x1b[200~\xc3\xa9t\xc3\xa9\x1b[201~", "<Paste \u00e9t\u00e9>"},
      {"\x1b[200~\xe9\x1b[201~", "<Paste \u00e9>"},
      {"\x1b[200~\xe9t\xc3\xa9\x1b[201~", "<Paste \u00e9t\u00c3\u00a9>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(DecodeAll(c.bytes, false)), c.events)
        << "bytes: " << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(InputDecoder, NulInsideInputIsDropped) {
  EXPECT_EQ(Describe(DecodeAll(std::string("a\0b", 3))), "a b");
}

TEST(InputDecoder, MouseReportsInBothFormats) {
  const Case cases[] = {
      {"\x1b[<0;72;25M", "<Mouse 72,25 +1 -0>"},
      {"\x1b[<0;72;25m", "<Mouse 72,25 +0 -1>"},
      {"\x1b[<2;3;4M\x1b[<2;3;4m", "<Mouse 3,4 +2 -0> <Mouse 3,4 +0 -2>"},
      {"\x1b[<1;5;6M", "<Mouse 5,6 +4 -0>"},
      {"\x1b[<35;10;11M", "<Mouse 10,11 +0 -7>"},  // motion, no button held
      {"\x1b[<32;10;11M", "<Mouse 10,11 +0 -0>"},  // drag with the left button
      // A wheel notch moves the pointer there and is a key.
      {"\x1b[<64;10;11M\x1b[<65;12;13M",
       "<Mouse 10,11 +0 -0> <WheelUp> <Mouse 12,13 +0 -0> <WheelDown>"},
      {"\x1b[M`++\x1b[Ma++", "<Mouse 11,11 +0 -0> <WheelUp> <Mouse 11,11 +0 -0> <WheelDown>"},
      {"\x1b[<66;10;11M\x1b[<80;10;11M", "<Mouse 10,11 +0 -0> <Mouse 10,11 +0 -0>"},
      // Buttons 8-11 neither press nor release a button.
      {"\x1b[<128;10;11M\x1b[<128;10;11m", "<Mouse 10,11 +0 -0> <Mouse 10,11 +0 -0>"},
      {"\x1b[<129;10;11M\x1b[<130;10;11M\x1b[<131;10;11m",
       "<Mouse 10,11 +0 -0> <Mouse 10,11 +0 -0> <Mouse 10,11 +0 -0>"},
      {"\x1b[<0;120;300M", "<Mouse 120,300 +1 -0>"},
      {"\x1b[M !!", "<Mouse 1,1 +1 -0>"},
      {"\x1b[M#h9", "<Mouse 72,25 +0 -7>"},
      {"\x1b[M\"h9", "<Mouse 72,25 +2 -0>"},
      {"\x1b[MC++", "<Mouse 11,11 +0 -7>"},  // X10 motion, no button
      {"\x1b[M@++", "<Mouse 11,11 +0 -0>"},  // X10 drag
      {"\x1b[<0;72M", ""},
      {"\x1b[<0;72;25Mq", "<Mouse 72,25 +1 -0> q"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(DecodeAll(c.bytes)), c.events)
        << "bytes: " << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(InputDecoder, SequencesSplitAcrossReadsWaitForTheirRest) {
  const std::string whole = "\x1b[<0;72;25M\x1b[21~\xc3\xa9\x1bOA\x1b[M !!x";
  InputDecoder decoder;
  std::vector<TermInput> out;
  for (char c : whole) {
    decoder.Feed(std::string_view(&c, 1), out);
  }
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(Describe(out), Describe(DecodeAll(whole)));
  EXPECT_EQ(Describe(out), "<Mouse 72,25 +1 -0> <F10> \xc3\xa9 <Up> <Mouse 1,1 +1 -0> x");
}

// The terminal flushes when nothing more came within the escape delay; until then a sequence
// split over several reads (as over ssh) is one key. "|" separates reads, "^" is a flush.
TEST(InputDecoder, SplitSequencesAreOneKeyUntilTheFlush) {
  const Case cases[] = {
      {"\x1b|[B", "<Down>"},         {"\x1b|[|1;5|D", "<C-Left>"},
      {"\x1b|O|a", "<C-Up>"},        {"\x1b|1", "<F1>"},
      {"\xe2|\x86|\x90", "<Typed>"}, {"\x1b[<6|4;3;4M", "<Mouse 3,4 +0 -0> <WheelUp>"},
      {"\x1b^[B", "<Esc> [ B"},      {"\x1b[^B", "B"},
      {"\x1b^\x1b^", "<Esc> <Esc>"}, {"\xe2\x86^\x90", ""},
  };
  for (const auto& c : cases) {
    InputDecoder decoder;
    std::vector<TermInput> out;
    std::string_view script = c.bytes;
    while (!script.empty()) {
      const std::size_t mark = std::min(script.find_first_of("|^"), script.size());
      decoder.Feed(script.substr(0, mark), out);
      if (mark < script.size() && script[mark] == '^') decoder.Flush(out);
      script.remove_prefix(std::min(mark + 1, script.size()));
    }
    decoder.Flush(out);
    EXPECT_EQ(Describe(out), c.events) << "reads: " << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(InputDecoder, LoneEscWaitsForTheFlush) {
  InputDecoder decoder;
  std::vector<TermInput> out;
  decoder.Feed("\x1b", out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Flush(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].key, Ordinary(keys::kEsc));
  EXPECT_FALSE(decoder.Pending());

  out.clear();
  decoder.Feed("\x1b", out);
  decoder.Flush(out);
  decoder.Feed("1", out);  // a digit typed after a lone Esc is the digit, not F1
  EXPECT_EQ(Describe(out), "<Esc> 1");

  out.clear();
  decoder.Feed("\x1b[2", out);
  decoder.Flush(out);  // a sequence that never ended is dropped
  decoder.Feed("x", out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].key, Ordinary('x'));
}

// Scripts name every key the decoder gives, and a character typed in a script is what a terminal
// delivers for it.
TEST(KeyNotation, ScriptsTheKeysTheDecoderGives) {
  for (const char* bytes :
       {"\u2190", "\u00e9", "\r", "\x1b", "\x1b[1;5C", "\x1bOd", "\x1b[a", "\x1b[1;2B", "\x1a"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    const auto decoded = DecodeAll(bytes);
    ASSERT_EQ(decoded.size(), 1u);
    for (const std::string& script : {KeyToNotation(decoded[0].key), std::string(bytes)}) {
      // Control bytes and escape sequences are written by name in a script.
      if (script == bytes && static_cast<unsigned char>(bytes[0]) < ' ') continue;
      const auto parsed = ParseKeys(script);
      ASSERT_EQ(parsed.size(), 1u) << script;
      EXPECT_EQ(parsed[0].key, decoded[0].key) << script;
    }
  }
}

TEST(InputDecoder, HighBytesOutsideUtf8AreLatin1) {
  EXPECT_EQ(Describe(DecodeAll("\xe9\xbb\xa4", false)), "\xc3\xa9 \xc2\xbb");
  // \u00b6 and \u00a7 are 20 and 21 in code page 437: typed, they are text.
  EXPECT_EQ(Describe(DecodeAll("\xb6\xa7\x1b", false)), "<Typed> <Typed> <Esc>");
}

}  // namespace
}  // namespace tiva::console
