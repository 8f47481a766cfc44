#include "widgets/field_editor.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/help.hpp"
#include "support/harness.hpp"

namespace tiva::widgets {
namespace {

using test::Harness;

// Each Beep rings a rising pair of tones; count the first of each pair.
int BeepCount(const Harness& h) {
  const auto& sounds = h.term.Sounds();
  return static_cast<int>(std::count(sounds.begin(), sounds.end(),
                                     ScriptedTerminal::SoundEvent{SoundKind::ToneOn, 880}));
}

struct Edit {
  std::string text;
  int position = 0;
  FieldEnd end = FieldEnd::Abort;
};

// An 8-character upper-case file-name field at column 32 of row 10, as the save dialog has it.
class FieldEditorTest : public ::testing::Test {
 protected:
  static constexpr int kCol = 32, kRow = 10;

  // Shows text in the field, then edits it with keys; false when the field was still open when
  // the keys ran out.
  bool Run(Edit& e, std::string_view keys, int maxLength = 8, bool required = true,
           bool upperCase = true, const CharSet& allowed = widgets::kFileNameChars) {
    h.app.con.SetForeground(11);
    h.Draw(kCol, kRow, e.text);
    return h.Call(keys, [&] {
      e.end = widgets::EditField(h.app.con, e.text, e.position,
                                 {kCol, kRow, maxLength, required, upperCase, &allowed});
    });
  }

  Harness h;
};

TEST_F(FieldEditorTest, EditingRules) {
  struct Case {
    std::string text;
    int cursor;
    std::string keys;
    std::string wantText;
    int wantCursor;
    int wantBeeps;
  };
  // Every script ends with F1, which ends the call where the cursor stands.
  const Case cases[] = {
      {"ABCDEFGH", 3, "x", "ABCXDEFG", 4, 0},  // the last character is pushed out
      {"ABCDEFGH", 8, "X", "ABCDEFGH", 8, 4},  // no room after the last column
      {"", 0, "a", "A", 1, 0},
      {"AB", 2, ".", "AB", 2, 2},
      {"AB", 1, "<PgDn> &", "AB", 1, 4},
      {"ABC", 2, "<BS>", "AC", 1, 0},
      {"ABC", 0, "<BS> <Left>", "ABC", 0, 4},
      {"ABC", 1, "<Del>", "AC", 1, 0},
      {"ABC", 3, "<Del>", "ABC", 3, 0},
      {"ABC", 1, "<C-End>", "A", 1, 0},
      {"ABC", 3, "<C-End>", "ABC", 3, 0},
      {"ABC", 1, "<Home> <End> <Right>", "ABC", 3, 2},
      {"ABC", 2, "<Home> <Right> z", "AZBC", 2, 0},
      {"ABC", 1, "<Up> <Down> <Ins>", "ABC", 1, 6},
      {"", 0, "a<BS>b", "B", 1, 0},
      // Characters typed whose bytes are Esc, Enter, Backspace and Tab, and keys no field knows.
      {"ABC", 1, "\u2190 \u266a \u25d8 \u25cb <C-Left> <S-Up> <WheelUp>", "ABC", 1, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.cursor) + ": " + c.keys);
    h.term.ClearSounds();
    Edit e{c.text, c.cursor};
    ASSERT_TRUE(Run(e, c.keys + " <F1>"));
    EXPECT_EQ(e.text, c.wantText);
    EXPECT_EQ(e.position, c.wantCursor);
    EXPECT_EQ(BeepCount(h), c.wantBeeps);
    EXPECT_EQ(e.end, FieldEnd::Help);
    std::string shown = c.wantText;
    shown.resize(8, ' ');
    EXPECT_EQ(h.Row(kRow, kCol, kCol + 7), shown);
    EXPECT_EQ(h.app.con.WhereCol(), kCol + c.wantCursor);
    // Leave a clean field for the next case.
    h.Draw(kCol, kRow, "        ");
  }
}

TEST_F(FieldEditorTest, RequiredFieldKeepsItsMessageUntilTheNextKey) {
  Edit e;
  EXPECT_FALSE(Run(e, "<Enter>"));
  EXPECT_EQ(h.Row(25, 1, 21), "Field Must be Entered");
  EXPECT_EQ(BeepCount(h), 2);

  h.Draw(71, 25, "keep");
  h.term.ClearSounds();
  Edit f;
  ASSERT_TRUE(Run(f, "<Tab> <Up> x <Enter>"));
  EXPECT_EQ(f.text, "X");
  EXPECT_EQ(h.Row(25, 1, 74), std::string(70, ' ') + "keep");
  EXPECT_EQ(BeepCount(h), 4);
  EXPECT_EQ(f.end, FieldEnd::Next);
}

TEST_F(FieldEditorTest, LeavingWithoutForwardSkipsTheRequiredCheck) {
  struct Case {
    std::string keys;
    FieldEnd end;
  };
  for (const Case& c : {Case{"<Esc>", FieldEnd::Abort}, Case{"<F1>", FieldEnd::Help},
                        Case{"<S-Tab>", FieldEnd::Back}}) {
    SCOPED_TRACE(c.keys);
    h.term.ClearSounds();
    Edit e;
    ASSERT_TRUE(Run(e, c.keys));
    EXPECT_EQ(e.end, c.end);
    EXPECT_EQ(BeepCount(h), 0);
    EXPECT_EQ(h.Row(25, 1, 21), std::string(21, ' '));
  }
}

TEST_F(FieldEditorTest, OptionalEmptyFieldLeavesOnTabWithoutBeep) {
  Edit e;
  ASSERT_TRUE(Run(e, "<Tab>", 8, false));
  EXPECT_TRUE(e.text.empty());
  EXPECT_EQ(e.end, FieldEnd::Next);
  EXPECT_EQ(BeepCount(h), 0);
}

TEST_F(FieldEditorTest, TextCharactersRefuseTheSixExcludedOnes) {
  Edit e;
  ASSERT_TRUE(Run(e, "&'^`|~ a{}(] <Enter>", 20, false, false, widgets::kTextChars));
  EXPECT_EQ(e.text, "a{}(]");
  EXPECT_EQ(BeepCount(h), 12);
}

// A paste of refused characters (or more than the field holds) costs no more than its length: a
// refusal with more input already waiting rings without its pauses; the last one pauses as ever.
TEST_F(FieldEditorTest, RefusalsWithInputWaitingDoNotPause) {
  Edit e;
  const std::int64_t start = h.term.NowMs();
  ASSERT_TRUE(Run(e, "&&&&&&&&&& abcdefghijklmnop <Enter>", 4, false, false, widgets::kTextChars));
  EXPECT_EQ(e.text, "abcd");
  EXPECT_EQ(BeepCount(h), 10 * 2 + 12 * 4);
  EXPECT_EQ(h.term.NowMs(), start);

  h.term.ClearSounds();
  Edit f;
  EXPECT_FALSE(Run(f, "&", 4, false, false, widgets::kTextChars));
  EXPECT_EQ(BeepCount(h), 2);
  EXPECT_EQ(h.term.NowMs(), start + 2 * 120);
}

TEST_F(FieldEditorTest, FieldEndingAtColumn80FillsWithoutScrolling) {
  h.Draw(1, 1, "top");
  std::string text;
  int pos = 0;
  ASSERT_TRUE(h.Call("abcde <Enter>", [&] {
    widgets::EditField(h.app.con, text, pos, {76, 24, 5});
  }));
  EXPECT_EQ(h.Row(24, 76, 80), "abcde");
  EXPECT_EQ(h.Row(1, 1, 3), "top");
}

TEST(FieldForm, TwoFieldFormGoesBackToTheFirstFieldOnShiftTab) {
  Harness h;
  std::string name, digit;
  const FormField fields[] = {{&name, {17, 14, 40}},
                              {&digit, {48, 18, 1, false, true, &kDigits1To4}}};
  bool ok = false;
  ASSERT_TRUE(
      h.Call("ab <Tab> 3 <S-Tab> c <Tab> <Tab>", [&] { ok = widgets::RunForm(h.app, fields); }));
  EXPECT_TRUE(ok);
  EXPECT_EQ(name, "cab");
  EXPECT_EQ(digit, "3");

  ASSERT_TRUE(h.Call("x <Tab> <Esc>", [&] { ok = widgets::RunForm(h.app, fields); }));
  EXPECT_FALSE(ok);
  EXPECT_EQ(name, "xcab");
}

TEST(FieldForm, ShiftTabInAOneFieldFormReopensTheFieldWithItsText) {
  Harness h;
  std::string name = "AB";
  const FormField fields[] = {{&name, {32, 10, 8, true, true, &kFileNameChars}}};
  bool ok = false;
  ASSERT_TRUE(h.Call("c <S-Tab> d <Enter>", [&] { ok = widgets::RunForm(h.app, fields, 2); }));
  EXPECT_TRUE(ok);
  EXPECT_EQ(name, "ABDC");
}

// F1 never leaves a field: with a help page it shows the page over the form until Esc, puts the
// form back and resumes where the cursor stood; without one it does nothing.
TEST(FieldForm, HelpResumesTheSameFieldWhereItWas) {
  for (const int topic : {0, int{core::kHelpSave}}) {
    SCOPED_TRACE(topic);
    const auto run = [&](Harness& h, std::string& name, std::string_view keys) {
      h.Draw(32, 10, name);
      const FormField fields[] = {{&name, {32, 10, 8, true, true, &kFileNameChars}}};
      return h.Call(keys, [&] { EXPECT_TRUE(widgets::RunForm(h.app, fields, 2, topic)); });
    };
    Harness shown;
    std::string name;
    ASSERT_FALSE(run(shown, name, "<F1>"));
    EXPECT_EQ(shown.Screen().find("SAVE FILE HELP") != std::string::npos, topic != 0);
    EXPECT_TRUE(name.empty());

    Harness resumed;
    name = "AB";
    const std::string close = topic != 0 ? " <Esc>" : "";
    ASSERT_TRUE(run(resumed, name, "<Left> <F1>" + close + " x <Enter>"));
    EXPECT_EQ(name, "AXB");
    Harness expected;
    expected.Draw(32, 10, "AXB");
    EXPECT_EQ(resumed.Screen(), expected.Screen());
  }
}

}  // namespace
}  // namespace tiva::widgets
