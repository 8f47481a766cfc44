// The example drawings are the editor's own work: each is what its keys draw, joins and all.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "console/cp437.hpp"
#include "support/file_fixtures.hpp"
#include "support/harness.hpp"

namespace tiva {
namespace {

using test::KeysFrom;
using test::KeysTo;
using test::PickKeys;

// Text mode: the text typed at (col, row), one entry.
std::string Type(int col, int row, const std::string& text) {
  std::string keys = KeysTo(col, row);
  for (char c : text)
    keys += c == ' ' ? std::string("<Space>") : std::string(1, c);
  return keys + "<Enter>";
}

// Shapes mode: a box by its corners (the second corner is never above or left of the first).
std::string Box(int left, int top, int right, int bottom) {
  return KeysTo(left, top) + "<Enter>" + KeysFrom(left, top, right, bottom) + "<Enter>";
}

// From the main menu: Move with Lines takes the block to its new top left corner, and the More
// menu is left again.
std::string MoveWithLines(int left, int top, int right, int bottom, int toCol, int toRow) {
  return "<F10> <F7>" + KeysTo(left, top) + "<Enter>" + KeysFrom(left, top, right, bottom) +
         "<Enter>" + KeysTo(toCol, toRow) + "<Enter> <Esc>";
}

// A flowchart: Shapes boxes (double for the ends), the Decision symbol with "yes" and "no", and
// lines that end in arrowheads, one of them looping back.
std::string FlowchartKeys() {
  return "x <F2> =" + Box(24, 1, 38, 3) + Box(24, 22, 38, 24) + "<F2>" + Box(24, 5, 38, 7) +
         Box(45, 11, 59, 13) + Box(24, 18, 38, 20) + "<F3> <A-e>" + KeysTo(31, 9) +
         "<Enter> <A-y>" + KeysTo(33, 16) + "<Enter> <A-n>" + KeysTo(40, 11) +
         "<Enter> <Esc> <Esc>" +
         // Lines with arrowheads; the loop's last leg goes up without one.
         "<F3> >" + PickKeys(31, 3, 31, 4) + PickKeys(31, 7, 31, 8) + PickKeys(38, 12, 44, 12) +
         PickKeys(31, 16, 31, 17) + PickKeys(31, 20, 31, 21) + PickKeys(52, 6, 39, 6) + ">" +
         PickKeys(52, 11, 52, 6) + "<Esc>" +
         // The words.
         "<F5>" + Type(29, 2, "Start") + Type(26, 6, "Read a line") + Type(28, 12, "At end?") +
         Type(47, 12, "Count words") + Type(26, 19, "Print total") + Type(30, 23, "End") + "<Esc>";
}

// An architecture sketch: double boxes for what runs outside, single ones for the services,
// single and double lines meeting them with the mixed junctions.
std::string ArchitectureKeys() {
  return "x <F2> =" + Box(15, 1, 33, 3) + Box(47, 1, 65, 3) + Box(15, 6, 65, 10) +
         Box(15, 18, 33, 20) + Box(47, 18, 65, 20) + "<F2>" + Box(15, 12, 33, 15) +
         Box(47, 12, 65, 15) + "<Esc>" +
         // Single lines: requests in with arrowheads, the gateway's inner walls.
         "<F3> >" + PickKeys(24, 3, 24, 5) + PickKeys(56, 3, 56, 5) + PickKeys(56, 18, 56, 16) +
         ">" + PickKeys(15, 8, 65, 8) + PickKeys(40, 8, 40, 10) +
         // Double lines: the gateway's routes, the queue between the services, the store.
         "=" + PickKeys(24, 10, 24, 12) + PickKeys(56, 10, 56, 12) + PickKeys(33, 13, 47, 13) +
         ">" + PickKeys(24, 15, 24, 17) + "<Esc>" +
         // The words.
         "<F5>" + Type(19, 2, "Web browser") + Type(52, 2, "Phone app") + Type(26, 4, "HTTPS") +
         Type(58, 4, "HTTPS") + Type(35, 7, "API gateway") + Type(19, 9, "auth, rate limits") +
         Type(45, 9, "routing, caching") + Type(20, 13, "Order API") +
         Type(18, 14, "orders, stock") + Type(53, 13, "Billing") + Type(50, 14, "invoices, tax") +
         Type(38, 12, "queue") + Type(26, 16, "SQL") + Type(58, 17, "webhooks") +
         Type(19, 19, "Postgres DB") + Type(51, 19, "Payment API") + "<Esc>";
}

// One section of the site map with its two pages, left column `left`, hung from the tee at
// (left + 7, 3) of the home page.
std::string SectionKeys(int left, const std::string& name, const std::string& first,
                        const std::string& second) {
  const auto centred = [](int middle, const std::string& text) {
    return middle - static_cast<int>(text.size()) / 2;
  };
  return "<F2>" + Box(left, 6, left + 14, 8) + Box(left + 4, 10, left + 18, 12) +
         Box(left + 4, 14, left + 18, 16) + "<Esc> <F3>" + PickKeys(left + 7, 3, left + 7, 6) +
         PickKeys(left + 4, 15, left + 2, 8) + PickKeys(left + 4, 11, left + 2, 11) + "<Esc> <F5>" +
         Type(centred(left + 7, name), 7, name) + Type(centred(left + 11, first), 11, first) +
         Type(centred(left + 11, second), 15, second) + "<Esc>";
}

// A site map laid out by moving: each outer section was drawn right under its tee and then moved
// aside with Move with Lines, its line following with a corner.
std::string SiteMapKeys() {
  return "x <F2> =" + Box(31, 1, 49, 3) + "<F2> <Esc> <F5>" + Type(36, 2, "Home page") + "<Esc>" +
         SectionKeys(27, "Catalogue", "Tools", "Spare parts") + MoveWithLines(27, 6, 45, 16, 9, 6) +
         SectionKeys(39, "Company", "Staff", "Contact") + MoveWithLines(39, 6, 57, 16, 57, 6) +
         SectionKeys(33, "Journal", "Posts", "Authors");
}

struct Example {
  const char* name;
  std::string keys;
};

const std::vector<Example>& Examples() {
  static const std::vector<Example> examples = {
      {"flowchart", FlowchartKeys()},
      {"architecture", ArchitectureKeys()},
      {"site-map", SiteMapKeys()},
  };
  return examples;
}

// UTF-8 lines without trailing blanks, for a readable difference.
std::vector<std::string> Picture(const std::vector<std::string>& picLines) {
  std::vector<std::string> picture;
  for (const std::string& line : picLines) {
    std::string text = line.substr(0, line.find_last_not_of(' ') + 1);
    std::string utf8;
    for (char ch : text)
      cp437::AppendUtf8(utf8, cp437::ToUnicode(static_cast<std::uint8_t>(ch)));
    picture.push_back(utf8);
  }
  return picture;
}

// After a change to how the editor draws, TIVA_WRITE_EXAMPLES=FOLDER writes the drawings there as
// PIC files, to be looked at and put in examples/ (with the picture the README shows).
TEST(Examples, AreWhatTheirKeysDrawInTheEditor) {
  for (const auto& [name, keys] : Examples()) {
    test::Harness h;
    h.RunProgram(keys);
    const std::vector<std::string> drawn = h.SavedLines();
    const std::string path = std::string(TIVA_EXAMPLES) + "/" + name + ".pic";
    if (const char* out = std::getenv("TIVA_WRITE_EXAMPLES")) {
      std::ofstream(std::string(out) + "/" + name + ".pic", std::ios::binary)
          << test::FileOf(drawn);
    }
    std::ifstream in(path, std::ios::binary);
    const std::string committed{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(Picture(test::SplitLines(committed)), Picture(drawn)) << name;
    EXPECT_TRUE(committed == test::FileOf(drawn)) << name << ": not as the editor saves it";
  }
}

}  // namespace
}  // namespace tiva
