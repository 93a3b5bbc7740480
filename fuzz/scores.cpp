// USERS.MUD with any bytes in it, ranked and drawn as the three score
// bulletins: every line of the screens keeps its width, no player's byte
// reaches a terminal as a control byte, none reaches the page as markup.
//
// Input: one byte choosing how many characters are shown, then the file.
#include <algorithm>
#include <string>

#include "fuzz_support.h"
#include "players/scores.h"

namespace {

// Every line ends in CR LF and is 79 columns wide once the bulletin's own
// sequences (ESC [ digits and semicolons, then m, J or H) are left out.
void CheckScreen(const std::string& text, bool ansi) {
  size_t column = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(text[i]);
    if (ansi && b == 27) {
      FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '[', "ESC without [");
      size_t j = i + 2;
      while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == ';')) ++j;
      FUZZ_CHECK(j < text.size() && (text[j] == 'm' || text[j] == 'J' || text[j] == 'H'), text.substr(i, 16));
      i = j;
      continue;
    }
    if (b == '\r') {
      FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n' && column == 79, std::to_string(column));
      column = 0;
      ++i;
      continue;
    }
    FUZZ_CHECK(b >= 32 && b != 127 && (ansi || b < 127), std::to_string(b));
    ++column;
  }
  FUZZ_CHECK(column == 0, "no line end at the end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Text(data, size);
  const size_t top = fuzz::TakeByte(in) % 16;
  testing_zox::Scenario& s = fuzz::Session();
  s.WriteFile("USERS.MUD", in);

  players::Ranking r = players::ReadRanking(s.Dir.string(), top);
  FUZZ_CHECK(r.Error.empty(), r.Error);
  FUZZ_CHECK(top == 0 || r.Entries.size() <= top, std::to_string(r.Entries.size()));
  FUZZ_CHECK(r.Entries.size() <= r.Characters, std::to_string(r.Characters));
  for (size_t i = 1; i < r.Entries.size(); ++i)
    FUZZ_CHECK(r.Entries[i - 1].Experience >= r.Entries[i].Experience, std::to_string(i));

  CheckScreen(players::RenderAnsi(r), true);
  CheckScreen(players::RenderAscii(r), false);

  // The page's markup is the same whatever the names hold: as many '<' as
  // with every text of the players replaced by a letter.
  const std::string page = players::RenderHtml(r);
  for (const char c : page) FUZZ_CHECK(static_cast<uint8_t>(c) >= 32 || c == '\n', std::to_string(int(c)));
  players::Ranking plain = r;
  for (players::ScoreEntry& e : plain.Entries) e.Name = e.Calling = e.Location = "x";
  const std::string plainPage = players::RenderHtml(plain);
  FUZZ_CHECK(std::count(page.begin(), page.end(), '<') == std::count(plainPage.begin(), plainPage.end(), '<'),
             "markup from a name");
  return 0;
}
