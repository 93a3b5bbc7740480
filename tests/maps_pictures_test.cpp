/*
 * Renders the game's maps and pictures for a scripted caller and checks the bytes that caller
 * would receive. Output runs a drawing function inside a fresh Scenario with graphics on or off,
 * MapPart cuts off the closing prompt, and Measure acts as a small terminal that turns the bytes
 * into lines, widths and final colours. The tables Maps, Pictures and ArtCases say what to draw
 * and what to expect; the tests walk through them. The last ArtFiles test compares the table with
 * the art folders on disk, so a new drawing needs a row there. The help texts are checked
 * separately for line length, line ends and permitted characters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "door/door.h"
#include "engine/art/help.ans.h"
#include "engine/art/not_available.ans.h"
#include "session/art/title.ans.h"
#include "world/america/art/map.ans.h"
#include "world/america/art/map.asc.h"
#include "world/america/art/rocket.ans.h"
#include "world/canal/art/map.ans.h"
#include "world/canal/art/map.asc.h"
#include "world/cemetery/art/flowers.ans.h"
#include "world/cemetery/art/friedhof.ans.h"
#include "world/cemetery/art/vozo.ans.h"
#include "world/church/art/entry.ans.h"
#include "world/church/art/sub_priest.ans.h"
#include "world/galbar/art/map.ans.h"
#include "world/galbar/art/map.asc.h"
#include "world/harbour/art/agent.ans.h"
#include "world/headquarters/art/clerk.ans.h"
#include "world/headquarters/art/map.ans.h"
#include "world/headquarters/art/map.asc.h"
#include "world/island/art/map.ans.h"
#include "world/island/art/map.asc.h"
#include "world/job_office/art/counter.ans.h"
#include "world/job_office/art/counter.asc.h"
#include "world/market/art/clown.ans.h"
#include "world/menu/art/menu.ans.h"
#include "world/niberun/art/contact.ans.h"
#include "world/niberun/art/drunk.ans.h"
#include "world/niberun/art/map.ans.h"
#include "world/niberun/art/map.asc.h"
#include "world/niberun/art/tower.ans.h"
#include "world/park/art/park.ans.h"
#include "world/station/art/station.ans.h"
#include "world/streets/art/map_sector_cd.ans.h"
#include "world/streets/art/map_sector_cd.asc.h"
#include "world/temple/art/qoz.ans.h"
#include "world/town_centre/art/alley.ans.h"
#include "world/town_centre/art/alley_man.ans.h"
#include "world/town_centre/art/map_sector_a.ans.h"
#include "world/town_centre/art/map_sector_a.asc.h"
#include "world/town_centre/art/map_sector_b.ans.h"
#include "world/town_centre/art/map_sector_b.asc.h"
#include "world/town_centre/art/portrait_female.ans.h"
#include "world/town_centre/art/portrait_male.ans.h"
#include "world/town_centre/art/street.ans.h"
#include "world/town_centre/art/teleporter.ans.h"
#include "world/town_centre/art/teleporter_panel.ans.h"
#include "world/town_centre/art/wall.ans.h"
#include "world/town_centre/art/wall.asc.h"
#include "world/town_gate/art/preview1.ans.h"
#include "world/town_gate/art/preview2.ans.h"
#include "world/town_gate/art/preview3.ans.h"
#include "world/town_gate/art/preview4.ans.h"
#include "engine/art.h"
#include "engine/help.h"
#include "engine/replies.h"
#include "engine/room.h"
#include "harness/scenario.h"
#include "screen/screen.h"
#include "session/session.h"
#include "world/america/america.h"
#include "world/canal/canal.h"
#include "world/cemetery/cemetery.h"
#include "world/galbar/galbar.h"
#include "world/harbour/harbour.h"
#include "world/headquarters/headquarters.h"
#include "world/island/island.h"
#include "world/niberun/niberun.h"
#include "world/menu/menu.h"
#include "world/park/park.h"
#include "world/routines.h"
#include "world/station/station.h"
#include "world/streets/streets.h"
#include "world/town_centre/town_centre.h"
#include "world/town_gate/town_gate.h"

using door::gDoor;
using testing::HasSubstr;
using testing::Not;
using testing_zox::Scenario;

namespace {

// What a terminal makes of the bytes: the text of every line (cursor
// moves become blanks), its width, whether a line ends on a coloured
// background (which a scroll would smear over the next row), the colours
// left at the end, and the first escape sequence the drawings may not use
// (they use colours, cursor forward and clear screen only).
struct Layout {
  // A line's width is the rightmost column in which a character was printed. Cursor moves after
  // the last character do not count.
  std::vector<int> Widths;  // one entry per line end, plus an unfinished line
  std::string Text;         // the lines as shown, joined by CR LF
  // Counts the line feeds that arrive while the background is not black. Colours carry over from
  // line to line, so one missing reset can count several times.
  int ColouredLineEnds = 0;
  // PC colour numbers, 0 to 15 for the foreground, starting from grey on black as the door's own
  // memory does in Output.
  int Fore = 7, Back = 0;
  // Stays empty while all sequences are permitted ones. Once it is set, Measure has stopped, so
  // the other fields describe only the bytes before it.
  std::string BadEscape;
};

// Walks through the bytes once, keeping a cursor column, the current line and the colours. Printed
// characters go through put, escape sequences change only the column or the colours, and a line
// feed closes the line.
Layout Measure(const std::string& bytes) {
  Layout l;
  std::string line;
  int col = 0, width = 0;
  bool bold = false;
  auto put = [&](char c) {
    // After a cursor move the column can lie beyond the text. With "ab" and a move of 3, col is 5,
    // so three blanks are added before the next character is appended.
    if (static_cast<int>(line.size()) < col) line.append(col - line.size(), ' ');
    // A column inside the text occurs after a carriage return; the character then replaces the one
    // standing there, as on a screen.
    if (static_cast<int>(line.size()) == col) line.push_back(c); else line[col] = c;
    // The maximum keeps the width of a longer line that was partly overwritten after a carriage
    // return.
    width = std::max(width, ++col);
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\x1b') {
      size_t j = i + 1;
      // An escape byte without "[" ends the measuring. Up to four bytes are kept so that the
      // failure message shows what was found.
      if (j >= bytes.size() || bytes[j] != '[') {
        l.BadEscape = bytes.substr(i, 4);
        break;
      }
      // Starts with one zero, so a sequence without parameters, "\x1b[m", is taken as the reset 0.
      std::vector<int> params{0};
      bool digits = false;
      // Collects the numbers between "[" and the final letter: "1;31" becomes {1, 31}. Afterwards
      // j stands on the final letter, or at the end of the bytes if the sequence is cut short.
      for (++j; j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';'); ++j) {
        if (bytes[j] == ';')
          params.push_back(0);
        else
          params.back() = params.back() * 10 + (bytes[j] - '0');
        digits = true;
      }
      // A sequence cut off by the end of the bytes gets the final '\0', which the next test
      // refuses like an unknown letter.
      const char final = j < bytes.size() ? bytes[j] : '\0';
      // Colour changes may come without parameters, but cursor forward and clear screen must carry
      // one. Clear screen is accepted without touching line or column, so a leading one does not
      // alter the measured text.
      if ((final != 'm' && final != 'C' && final != 'J') || (final != 'm' && !digits)) {
        l.BadEscape = bytes.substr(i, j - i + 1);
        break;
      }
      // Only the column moves here. The blanks appear when put writes the next character, so a
      // move at the end of a line adds neither text nor width.
      if (final == 'C') col += params[0];
      if (final == 'm') {
        // Translates the ANSI colour order into the PC's, where red and blue change places: 31 is
        // red and becomes 4, 34 is blue and becomes 1.
        static constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        for (int n : params) {
          if (n == 0) l.Fore = 7, l.Back = 0, bold = false;
          if (n == 1) bold = true;
          if (n >= 30 && n <= 37) l.Fore = kPc[n - 30];
          if (n >= 40 && n <= 47) l.Back = kPc[n - 40];
        }
        // Brightness is added after all parameters, so their order does not matter: "1;31" and
        // "31;1" both give 4 | 8 = 12. As bold outlives the sequence, a later "32" alone gives 10.
        if (bold) l.Fore |= 8;
      }
      // Puts i on the final letter; the loop's own increment then steps past it.
      i = j;
    } else if (c == '\r') {
      // Only the column goes back. The line keeps its text, so characters that follow overwrite it
      // from the left.
      col = 0;
    } else if (c == '\n') {
      // The line is closed at the line feed, which also returns the column to 0 here, with or
      // without a carriage return before it. LineEnds, by contrast, counts only complete CR LF
      // pairs.
      l.Widths.push_back(width);
      l.Text += line + "\r\n";
      if (l.Back != 0) ++l.ColouredLineEnds;
      line.clear();
      col = width = 0;
    } else {
      put(c);
    }
  }
  // Bytes after the last line feed count as a line only if something was printed. A closing
  // "\x1b[0m" therefore changes Fore and Back but adds no entry to Widths.
  if (width > 0) l.Widths.push_back(width), l.Text += line;
  return l;
}

// Counts the rows the cursor goes down, which is what decides whether a drawing fits the screen.
// Text after the last pair is not counted.
size_t LineEnds(const std::string& s) {
  size_t n = 0;
  for (size_t p = s.find("\r\n"); p != std::string::npos; p = s.find("\r\n", p + 2)) ++n;
  return n;
}

// Runs `body` for a plain or an ANSI caller and returns what the caller got;
// the door's memory of the colour says fore on back before.
std::string Output(const std::function<void()>& body, bool ansi, uint8_t fore = 7, uint8_t back = 0) {
  // Each run gets a new Scenario with the same argument. MapPart and the ArtFiles test depend on
  // that, because they compare bytes from separate runs.
  Scenario s(7);
  // The Enter key is queued beforehand, so a body that closes with PressEnter finds its key.
  s.Keys("\r");
  s.Call([&] {
    // The settings are made inside the call, directly before the body. Fore and back set only the
    // door's memory of the colour, which lets a test start from a colour it can recognise
    // afterwards.
    gDoor.Caller.GraphicsMode = ansi ? 3 : 1;
    gDoor.CurrentFore = fore;
    gDoor.CurrentBack = back;
    body();
  });
  return s.Sent();
}

// The bytes of a map without its closing PressEnter: the same seed makes
// PressEnter alone write the same prompt, which is then cut off the end.
std::string MapPart(const std::function<void()>& map, bool ansi) {
  // Takes two runs: the map with its prompt, then PressEnter alone for the same kind of caller.
  // The second gives the exact bytes to remove, so the wording of the prompt appears nowhere in
  // this code.
  const std::string all = Output(map, ansi);
  const std::string prompt = Output(screen::PressEnter, ansi);
  // Strictly longer, so a map that sent nothing but the prompt fails here.
  EXPECT_GT(all.size(), prompt.size());
  EXPECT_EQ(all.substr(all.size() - prompt.size()), prompt) << "the map does not end with PressEnter";
  return all.substr(0, all.size() - prompt.size());
}

// Expected at the start of every map, for plain callers too. Searches for escape codes in plain
// forms therefore have to begin behind it.
constexpr std::string_view kClear = "\x1b[2J";

// One map with what both of its forms must contain. The texts are looked for as substrings, so
// their order and position are not checked; the tests for single maps do that.
struct MapCase {
  const char* Name;
  void (*Show)();
  // False means the map returns without a prompt. Its output is then taken whole, as MapPart would
  // report the missing prompt.
  bool EndsWithPressEnter;
  std::string PlainHead;           // the plain form starts with exactly these bytes
  std::vector<std::string> Plain;  // texts of the plain form
  std::vector<std::string> Ansi;   // visible texts of the colour form
};

// Uses the program's own centring, so the expected heads depend on the title text and not on a
// counted number of blanks.
std::string Centred(std::string_view s) { return base::CenterText(s) + "\r\n"; }

// Texts common to the plain and the colour form. Maps adds what only one form shows. They are
// matched byte for byte, spelling included, so a change to the wording of a map needs the same
// change here.
const std::vector<std::string> kHqPlaces = {"Eingang", "FLiMMoRs Buero", "Qozs Buero", "MUD Leitung", "Klo",
                                            "Tuer", "Stahltuer", "Konferenzzimmer", "O = rel. wichtiger Ort"};
const std::vector<std::string> kSectorCD = {"Dunkle Gasse", "Ravestr", "Lowmemsquare", "Hehler", "Parkstr.",
                                            "Kanaldeckel", "Mudfestspiele", "Hafenstrasse", "Parkplatz",
                                            "Leerstr.", "Auftragsbuero", "Supermarkt", "Hafen",
                                            "O = rel. wichtiger Ort", "0 = Boot"};
const std::vector<std::string> kCanal = {"Portal of Enlightenment", "Brunnen von Antirecovery", "Hauptkanal",
                                         "Schild", "Labor", "O = Rel. wichitger Ort"};
// The doubled backslash is one character in the text: the legend line begins with \-_/|.
const std::vector<std::string> kGalbarLegend = {
    "Legende", "1. Castle Niberun", "2. Rasthaus", "3. Lichtung", "4. Hoehle", "5. Mystisches Dingsbums",
    "6. Unglaublich Geheimer Ort", "7. Versteckter Teleporter", "* = Wald", "@ = Felsen, Berge",
    "\\-_/| = Weg, Klippen, Abgrenzungen", "~ = Wasser"};
const std::vector<std::string> kIsland = {"Bibliothek", "Buchstrasse", "Mainstreet", "Hafen", "Zim Brottel HQ",
                                          "Souvenierladen", "Ozean", "O = wichtiger Ort", "= = Steg, Hafen",
                                          "0 = Boot"};

// Builds the table anew on each call. Where the two forms of a map differ, a copy of the shared
// list gets the additional text.
std::vector<MapCase> Maps() {
  std::vector<std::string> sectorA = {"Klo", "Vozo`s Gruft", "Friedhof", "Abenteuershop", "Ortseingang",
                                      "Bus", "Dunkle Gasse", "ZuNDa KLaX HQ", "HHHHHHHHHH",
                                      "O = rel. Wichtiger Ort", "H = Hauptstrasse", "Sector A"};
  std::vector<std::string> sectorAPlain = sectorA, sectorAAnsi = sectorA;
  // Each of these two texts belongs to one form only. ColourFormsDifferWhereTheyShould checks the
  // opposite side, that neither turns up in the other form.
  sectorAPlain.push_back("Hot Dog Stand");
  sectorAAnsi.push_back("Kirche");
  // \xff is a blank-looking character of code page 437, but a different byte from a space, and has
  // to be matched as such. The literal before "Eigenheime" is split because a hex escape swallows
  // all hex digits after it, and E is one.
  const std::vector<std::string> sectorB = {"Tempel", "Park", "~~~~", "Mainstreet Sued", "Bahnhof", "Rave-str.",
                                            "Disco", "Eigenheimstr.", "E E E E", "Lowmemsquare",
                                            "O\xff=\xffRel.\xffwichtiger\xffOrt", "E\xff=\xff" "Eigenheime",
                                            "i\xff=\xffHydrant", "Sector B"};
  return {
      {"headquarters", world::ShowMapHeadquarters, true, Centred("ZOX!ZUB v2.6 LANDKARTE") + "\r\n\r\n",
       kHqPlaces, [] {
         // The lambda is called on the spot: it copies the shared list, adds the title found in
         // the colour form and hands the result to the row.
         auto v = kHqPlaces;
         v.push_back("ZOX!ZUB v2.4.3 ZK-HQ-Karte");
         return v;
       }()},
      {"sector A", world::ShowMapSectorA, true, Centred("ZOX!ZUB v2.6\xff" "LANDKARTE") + "\r\n\r\n",
       sectorAPlain, sectorAAnsi},
      {"sector B", world::ShowMapSectorB, true, Centred("ZOX!ZUB v2.6 LANDKARTE") + "\r\n", sectorB, sectorB},
      {"sector C,D", world::ShowMapSectorCD, true,
       Centred("ZOX!ZUB v2.6\xff" "LANDKARTE") + "\r\n                     Sector C,D\r\n",
       [] {
         auto v = kSectorCD;
         v.push_back("~~~ 0 ~~~");
         return v;
       }(),
       [] {
         // The boat in its water differs between the forms. "~~~ 0 ~~~" has blanks around the 0,
         // so it does not contain "~0~", and each form needs its own entry.
         auto v = kSectorCD;
         v.push_back("~0~");
         return v;
       }()},
      {"canal", world::ShowMapCanal, true, Centred("ZOX!ZUB v2.6\xff" "KANAL LANDKARTE"), kCanal,
       [] {
         // In the plain form the title is part of the exact head, with \xff before KANAL. The
         // colour form has an ordinary space there and is only searched for it.
         auto v = kCanal;
         v.push_back("ZOX!ZUB v2.6 KANAL LANDKARTE");
         return v;
       }()},
      {"Niberun", world::ShowMapNiberun, true, "",
       {"Zum Wilden", "Eber - Gast-", "haus", "Stadtverwaltung", "Turm", "Markt", "Hafen", "Brunnen",
        "O\xb0\xb0\xb0"},
       {"Zum Wilden Eber", "Gasthaus (1)", "Stadtverwaltung (2)", "Turm", "(3)", "Markt (4)", "Hafen (5)",
        "Brunnen (6)", "(7)"}},
      {"village", world::ShowMapVillage, true, Centred("ZOX!ZUB v2.6 Dorfkarte"),
       {"geheimnissvolles\xff" "Objekt", "Tankstelle", "Busstation", "Buerger-", "meisters", "Laden",
        "O\xff=\xffrelativ\xffwichtiger\xffOrt", "|\xff=\xffOrtsein/ausgang", "Landkarte\xffvon: Amerika"},
       {"ZOX!ZUB - Kuhdorf Sued", "geheimnissvolles Objekt", "Tankstelle", "Busstation", "Buerger-",
        "meisters", "Laden", "Landkarte von: Amerika"}},
      {"Galbar", world::ShowMapGalbar, false, Centred("ZOX!ZUB v2.6FANTASY-LANDKARTE"), kGalbarLegend,
       [] {
         auto v = kGalbarLegend;
         v.push_back("GALBAR-LANDKARTE");
         return v;
       }()},
      {"island", world::ShowMapIsland, true, "", kIsland, kIsland},
  };
}

// Applies one set of layout rules to both forms of each map: starts with a clear screen, fits the
// screen, ends at the start of a line and leaves grey on black.
TEST(Maps, FitTheScreenAndCarryTheirTitlesPlacesAndLegends) {
  for (const MapCase& m : Maps()) {
    for (bool ansi : {false, true}) {
      SCOPED_TRACE(std::string(m.Name) + (ansi ? " (ANSI)" : " (plain)"));
      const std::string out = m.EndsWithPressEnter ? MapPart(m.Show, ansi) : Output(m.Show, ansi);
      ASSERT_TRUE(out.starts_with(kClear));
      // The clear screen is taken off first, so that the plain form can be searched for escape
      // codes and compared with its head from the first byte.
      const std::string body = out.substr(kClear.size());
      const Layout l = Measure(body);
      EXPECT_EQ(l.BadEscape, "");
      // One column of the 80 stays free, because a character in the last one can make a terminal
      // wrap and turn the following line end into an empty row.
      for (size_t i = 0; i < l.Widths.size(); ++i) EXPECT_LE(l.Widths[i], 79) << "line " << i + 1;
      // Three rows stay free for PressEnter: the empty line, the prompt and its input.
      EXPECT_LE(LineEnds(body), 21u);
      // What follows, usually the prompt, must start in the first column.
      EXPECT_TRUE(body.ends_with("\r\n"));
      EXPECT_EQ(l.ColouredLineEnds, 0);
      // Text written after the map would otherwise appear in the map's last colour.
      EXPECT_EQ(l.Fore, 7);
      EXPECT_EQ(l.Back, 0);
      if (!ansi) {
        EXPECT_EQ(body.find('\x1b'), std::string::npos) << "escape code in a plain map";
        EXPECT_TRUE(body.starts_with(m.PlainHead));
      }
      // Colour codes and cursor moves can stand in the middle of a place name, so the colour form
      // is searched as it looks on the screen. The plain form has none and is searched as sent,
      // which also keeps its \xff bytes exact.
      const std::string text = ansi ? l.Text : body;
      for (const std::string& t : ansi ? m.Ansi : m.Plain) EXPECT_THAT(text, HasSubstr(t));
    }
  }
}

TEST(Maps, ColourFormsDifferWhereTheyShould) {
  // Absence has to be checked in the measured text: in the raw bytes a colour code inside the
  // words would hide them and let the test pass.
  EXPECT_THAT(Measure(MapPart(world::ShowMapSectorA, true)).Text, Not(HasSubstr("Hot Dog Stand")));
  EXPECT_THAT(MapPart(world::ShowMapSectorA, false), Not(HasSubstr("Kirche")));
  // The map of sector B for ANSI callers is the picture of its external routine.
  EXPECT_EQ(MapPart(world::ShowMapSectorB, true), Output(world::DrawMapSectorBAnsi, true));
}

// Checks the plain form line by line: 18 lines of exactly 79 characters, without the clear screen
// and the prompt.
TEST(Maps, NiberunTextMapIsEighteenFullLinesWithTheStreetMiddleTwice) {
  const std::string out = MapPart(world::ShowMapNiberun, false).substr(kClear.size());
  std::vector<std::string> lines;
  // Splits at each CR LF; b moves two bytes past the pair that was found.
  for (size_t b = 0, e; (e = out.find("\r\n", b)) != std::string::npos; b = e + 2) lines.push_back(out.substr(b, e - b));
  ASSERT_EQ(lines.size(), 18u);
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 79u) << line;
  // Counts neighbouring lines that are equal and have an O at both ends. Exactly one such pair may
  // exist; three equal lines in a row would count as two.
  int twice = 0;
  for (size_t i = 1; i < lines.size(); ++i)
    if (lines[i] == lines[i - 1] && lines[i].front() == 'O' && lines[i].back() == 'O') ++twice;
  EXPECT_EQ(twice, 1);
  EXPECT_THAT(out, HasSubstr("\xb0\xb0\xb0"));
}

TEST(Maps, NiberunPictureLeavesRoomForTheCastleScreen) {
  // Castle Niberun writes header (2 rows), this picture, five lines, an empty
  // line and the prompt.
  Scenario s(7);
  // The picture is drawn directly and not through ShowMapNiberun, so there is neither a clear
  // screen nor a prompt to remove.
  s.Remote();
  s.Call([] { world::DrawMapNiberunAnsi(); });
  // 2 header rows, 15 of the picture, 5 lines, the empty line and the prompt add up to 24 rows.
  // One more row would push the header off a 24-row screen.
  EXPECT_LE(LineEnds(s.Sent()), 15u);
  // A clear screen in the picture would wipe out the header written before it.
  EXPECT_EQ(s.Sent().find(kClear), std::string::npos) << "the picture follows a header";
}

TEST(Maps, VillageTextMapStandsAtItsColumns) {
  // Every blank is \xff except the ones given; texts at their columns.
  auto at = [](std::vector<std::pair<int, std::string>> parts, std::vector<int> blanks = {}) {
    // Builds one line from left to right. The parts must be given in ascending columns, since a
    // part whose column has already been passed is simply appended.
    std::string s;
    for (auto& [col, text] : parts) {
      while (static_cast<int>(s.size()) < col - 1) {
        // The column about to be filled, counted from 1. For {{13, "|"}, {28, "|"}} with blanks
        // {26, 27}, columns 14 to 25 get \xff, 26 and 27 a space, and the second bar stands in 28.
        const int c = static_cast<int>(s.size()) + 1;
        s += std::find(blanks.begin(), blanks.end(), c) != blanks.end() ? ' ' : '\xff';
      }
      s += text;
    }
    return s + "\r\n";
  };
  // The complete plain map, one call of at for each line. The lone "\r\n" near the end is the
  // empty line above the last text.
  const std::string expected =
      Centred("ZOX!ZUB v2.6 Dorfkarte") + at({{5, "geheimnissvolles\xff" "Objekt"}}) +
      at({{11, "O"}, {53, "Legende:"}}) +
      at({{12, "\\"}, {17, "Tankstelle"}, {29, "Busstation"}, {49, "O\xff=\xffrelativ\xffwichtiger\xffOrt"}}) +
      at({{14, "\\"}, {19, "|"}, {30, "|"}, {49, "|\xff=\xffOrtsein/ausgang"}}) +
      at({{5, "|---------------------------------|"}}) + at({{13, "|"}, {28, "|"}}, {26, 27}) +
      at({{13, "O"}, {28, "O"}}, {26, 27}) + at({{7, "Haus\xff" "des\xff" "Buerger-"}, {27, "Laden"}}, {25, 26}) +
      at({{11, "meisters"}}) + "\r\n" + at({{34, "Landkarte\xffvon: Amerika"}});
  // Compares every byte, so a space in place of \xff fails although both look the same on the
  // screen.
  EXPECT_EQ(MapPart(world::ShowMapVillage, false), std::string(kClear) + expected);
}

TEST(Maps, GalbarTextMapHasSeventeenLinesOfSeventyTwo) {
  // This map has no closing prompt, so the output is used as it comes.
  const std::string out = Output(world::ShowMapGalbar, false);
  const std::string title = Centred("ZOX!ZUB v2.6FANTASY-LANDKARTE");
  ASSERT_TRUE(out.starts_with(std::string(kClear) + title));
  // Clear screen and title are cut off first, because the centred title has a width of its own and
  // would upset the count of 17 and the width of 72.
  const Layout l = Measure(out.substr(kClear.size() + title.size()));
  ASSERT_EQ(l.Widths.size(), 17u);
  for (int w : l.Widths) EXPECT_EQ(w, 72);
  // The search starts behind the clear screen, which is itself an escape sequence.
  EXPECT_EQ(Output(world::ShowMapGalbar, false).find("\x1b", kClear.size()), std::string::npos);
}

// One picture with its expected size and captions, as an ANSI caller gets it.
struct PictureCase {
  const char* Name;
  void (*Show)();
  // The exact number of CR LF pairs, not an upper limit, so a picture that gains or loses a row
  // needs its entry changed.
  size_t Lines;
  // Whether the drawing function clears the screen itself. Pictures with false are drawn below or
  // beside what is already there.
  bool Clears;
  std::vector<std::string> Texts;  // visible texts
};

// Pictures with an empty list of texts are checked for size, line ends and colours only.
std::vector<PictureCase> Pictures() {
  return {
      {"street", world::ShowPictureStreet, 15, false, {"Z", "B"}},
      {"male portrait", world::ShowPictureMalePortrait, 13, true, {"(das bist du)"}},
      {"agent portrait", world::AgentPortrait, 17, true, {}},
      {"right half", world::ShowPictureRightHalf, 20, false, {"VOZO'S"}},
      {"alley", world::ShowPictureAlley, 12, false, {}},
      {"wall",
       world::ShowPictureWall,
       17,
       false,
       {"Leute, die wall ist echt arm bestckt... schreibt doch mal was mit Buchstaben", "2121"}},
      {"station", world::ShowPictureStation, 17, false, {"Bhf. Mainsteet S."}},
      {"clerk", world::ShowPictureClerk, 17, true, {}},
      {"contact", world::ShowPictureContact, 19, true, {}},
      {"park", world::ShowPicturePark, 16, false, {}},
      {"preview 1",
       world::ShowPicturePreview1,
       12,
       true,
       {"Das ist das ZuNDa KLaX Hauptquartier", "bei Nacht. Ungluecklicherweise war da",
        "gerade der Strom ausgefallen."}},
      {"preview 2",
       world::ShowPicturePreview2,
       12,
       true,
       {"Das ist der Park von Oben. Ein toller", "Platz zum Ausspannen und Erholen....",
        "Und soziemlich der nutzloseste Platz", "im ganzen Spiel."}},
      {"preview 3",
       world::ShowPicturePreview3,
       13,
       true,
       {"Das ist unser FX-Mann als er stolperte", "und samt Explosionsausruestung in den",
        "Springbrunnen fiel...."}},
      {"preview 4",
       world::ShowPicturePreview4,
       14,
       true,
       {"Das ist ein Staubkorn aus der ZK -", "Abstellkammer.... (1000000x Vergroesserung)",
        "Okay...jetzt bist du optimal auf das", "ZOX!ZUB vorbreitet....los gehts (Drueck", "Enter)"}},
  };
}

TEST(Pictures, HaveTheirSizesSubjectsAndCaptions) {
  for (const PictureCase& p : Pictures()) {
    SCOPED_TRACE(p.Name);
    std::string out = Output(p.Show, true);
    // Checked in both directions: a picture marked false must not begin with a clear screen, or it
    // would wipe out the text above it.
    EXPECT_EQ(out.starts_with(kClear), p.Clears);
    if (p.Clears) out = out.substr(kClear.size());
    const Layout l = Measure(out);
    EXPECT_EQ(l.BadEscape, "");
    EXPECT_EQ(LineEnds(out), p.Lines);
    EXPECT_TRUE(out.ends_with("\r\n"));
    for (size_t i = 0; i < l.Widths.size(); ++i) EXPECT_LE(l.Widths[i], 79) << "line " << i + 1;
    // No line ends on a coloured background, and the text after a picture
    // is grey on black, as the door's colour memory says.
    EXPECT_EQ(l.ColouredLineEnds, 0);
    // What the terminal is left with, according to the bytes.
    EXPECT_EQ(l.Fore, 7);
    EXPECT_EQ(l.Back, 0);
    for (const std::string& t : p.Texts) EXPECT_THAT(l.Text, HasSubstr(t));
    // What the door believes the terminal is left with; it has to agree with the measured colours.
    // The run began with 7 on 0, so whether the drawer sets the memory itself is left to the
    // ArtFiles test, which begins with other colours.
    EXPECT_EQ(gDoor.CurrentFore, 7);
    EXPECT_EQ(gDoor.CurrentBack, 0);
  }
}

// A plain caller gets no part of the drawing, but a function that clears the screen still does so.
// The exact comparison also rules out a stray line end or colour code.
TEST(Pictures, AreNotSentToPlainCallers) {
  for (const PictureCase& p : Pictures()) {
    // The wall has a plain form of its own, checked in the next test.
    if (std::string(p.Name) == "wall") continue;
    SCOPED_TRACE(p.Name);
    EXPECT_EQ(Output(p.Show, false), p.Clears ? std::string(kClear) : std::string());
  }
}

TEST(Pictures, WallIsSeventeenTextLinesForPlainCallers) {
  const std::string out = Output(world::ShowPictureWall, false);
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
  const Layout l = Measure(out);
  ASSERT_EQ(l.Widths.size(), 17u);
  // Every line has the full 79 characters, counted as printed; a shorter one would leave a gap at
  // the right edge of the wall.
  for (int w : l.Widths) EXPECT_EQ(w, 79);
  EXPECT_THAT(out, HasSubstr("Leute, die wall ist echt arm bestckt... schreibt doch mal was mit Buchstaben"));
  EXPECT_THAT(out, HasSubstr("2121"));
  // Line characters of code page 437, a horizontal stroke with a branch downwards in the middle.
  // They must reach plain callers as single bytes.
  EXPECT_THAT(out, HasSubstr("\xc4\xc2\xc4"));
}

// Each line has to open with a move of 36 columns, which puts its first character in column 37.
// Moving, unlike writing blanks, leaves alone whatever stands in the left half.
TEST(Pictures, RightHalfStartsAtColumn37) {
  const std::string out = Output(world::ShowPictureRightHalf, true);
  size_t b = 0;
  for (size_t e; (e = out.find("\r\n", b)) != std::string::npos; b = e + 2) {
    // The raw bytes are checked, not the measured text, because Measure turns moves into blanks
    // and the difference would be lost.
    const std::string line = out.substr(b, e - b);
    EXPECT_TRUE(line.starts_with("\x1b[36C")) << line.substr(0, 12);
  }
}

TEST(Pictures, PreviewPhotosHaveTheirFrame) {
  // Six blanks, a corner, 26 strokes and a corner, so the frame ends in column 34. In the measured
  // text the six columns match whether the picture writes blanks or moves the cursor.
  const std::string top = "      \xda" + std::string(26, '\xc4') + "\xbf";
  const std::string bottom = "      \xc0" + std::string(26, '\xc4') + "\xd9";
  for (auto show : {world::ShowPicturePreview1, world::ShowPicturePreview2, world::ShowPicturePreview3,
                    world::ShowPicturePreview4}) {
    const std::string text = Measure(Output(show, true)).Text;
    // With the line end included, nothing may stand to the right of the upper edge; the same holds
    // for the lower edge below.
    EXPECT_THAT(text, HasSubstr(top + "\r\n"));
    EXPECT_THAT(text, HasSubstr(bottom + "\r\n"));
    // Only the left side is looked for, since the captions may stand to the right of the photo on
    // these rows.
    EXPECT_THAT(text, HasSubstr("      \xb3"));
  }
}

TEST(Pictures, LookRightOnTheLocalScreen) {
  // The local console interprets the same bytes: the station's sign lands
  // where the caller sees it, and nothing wraps into a second row.
  Scenario s(7);
  s.Remote();
  s.Call([] {
    // The station picture does not clear the screen itself, so this makes it start on an empty
    // one.
    door::DoorClrScr();
    world::ShowPictureStation();
  });
  bool sign = false;
  // The picture has 17 line ends, so drawn from the top it covers rows 1 to 17. The sign may be in
  // any of them.
  for (int row = 1; row <= 17; ++row) sign = sign || s.Row(row).find("Bhf. Mainsteet S.") != std::string::npos;
  EXPECT_TRUE(sign);
  // The last line end leaves the cursor in row 18. Row 19 must still be blank, which
  // find_first_not_of reports as npos.
  EXPECT_EQ(s.Row(19).find_first_not_of(' '), std::string::npos);
}

// Every picture and map file of the art folders, what draws it, and what
// comes before and after it on the caller's line.
// Clear: DoorClrScr; Sequence: "\x1b[2J\x1b[0m" written as it is; Header: ShowHeader.
enum class Before { Nothing, Clear, Sequence, ClearAndSequence, Header };
// Text stands for output that follows the picture but is not compared; it only has to exist.
enum class After { Nothing, PressEnter, Text };
// One art file with the call that sends it. A drawing with both a colour and a plain file has two
// rows, which may share the drawing function and differ in Ansi.
struct ArtCase {
  // Path below the source folder with forward slashes. EveryFileOfTheArtFoldersIsDrawn compares it
  // as text with the paths found on disk.
  const char* File;
  std::string_view Bytes;  // what the build made of it
  std::function<void()> Draw;
  // The kind of caller for the run: true in the rows of .ans files, false in those of .asc files.
  bool Ansi;
  Before Head;
  After Tail;
  // The door's memory of the colour says grey on black afterwards (the
  // line pictures and colour maps), or is left as it was (the computed
  // pictures of the routines, the plain forms); checked where nothing else
  // comes before or after.
  bool Resets;
};

void Call(world::Routine r) { world::CallRoutine(r); }

// Adding a file to an art folder means adding a row here. Tail depends on the function chosen:
// ShowMapSectorA closes with PressEnter, while DrawMapSectorBAnsi draws the map alone, which also
// lets its colour memory be checked.
std::vector<ArtCase> ArtCases() {
  using engine::Art;
  using R = world::Routine;
  namespace tc = art::town_centre;
  // Turns a routine's enum value into a call without arguments, as Draw needs it. The value is
  // captured by copy, so the result stays usable after this function has returned.
  const auto routine = [](R r) { return [r] { Call(r); }; };
  // Most drawers are named directly. The rocket's is taken from the room "Weltraumhafen" while the
  // table is built, so that row depends on the room's name and its Picture.
  return {
      {"engine/art/help.ans", Art(art::engine::kHelp), engine::RoomHelp, true, Before::Clear, After::PressEnter, false},
      {"engine/art/not_available.ans", Art(art::engine::kNotAvailable), engine::ShowNotAvailable, true,
       Before::ClearAndSequence, After::PressEnter, false},
      {"session/art/title.ans", Art(art::session::kTitle), session::TitleScreen, true, Before::Sequence,
       After::Nothing, false},
      {"world/america/art/map.ans", Art(art::america::kMap), world::ShowMapVillage, true, Before::Clear,
       After::PressEnter, true},
      {"world/america/art/map.asc", Art(art::america::kMapPlain), world::ShowMapVillage, false, Before::Clear,
       After::PressEnter, false},
      {"world/america/art/rocket.ans", Art(art::america::kRocket), engine::FindRoom("Weltraumhafen")->Picture, true,
       Before::Nothing, After::Nothing, false},
      {"world/canal/art/map.ans", Art(art::canal::kMap), world::ShowMapCanal, true, Before::Clear, After::PressEnter,
       true},
      {"world/canal/art/map.asc", Art(art::canal::kMapPlain), world::ShowMapCanal, false, Before::Clear,
       After::PressEnter, false},
      {"world/cemetery/art/flowers.ans", Art(art::cemetery::kFlowers), routine(R::GraveFlowers), true,
       Before::Nothing, After::Nothing, false},
      {"world/cemetery/art/friedhof.ans", Art(art::cemetery::kFriedhof), routine(R::CemeteryFullScreen), true,
       Before::Header, After::Nothing, false},
      {"world/cemetery/art/vozo.ans", Art(art::cemetery::kVozo), world::ShowPictureRightHalf, true, Before::Nothing,
       After::Nothing, true},
      {"world/church/art/entry.ans", Art(art::church::kEntry), routine(R::ChurchEntryScreen), true, Before::Clear,
       After::Nothing, false},
      {"world/church/art/sub_priest.ans", Art(art::church::kSubPriest), routine(R::SubPriestPicture), true,
       Before::Clear, After::Nothing, false},
      {"world/galbar/art/map.ans", Art(art::galbar::kMap), world::ShowMapGalbar, true, Before::Clear, After::Nothing,
       true},
      {"world/galbar/art/map.asc", Art(art::galbar::kMapPlain), world::ShowMapGalbar, false, Before::Clear,
       After::Nothing, false},
      {"world/harbour/art/agent.ans", Art(art::harbour::kAgent), world::AgentPortrait, true, Before::Clear,
       After::Nothing, true},
      {"world/headquarters/art/clerk.ans", Art(art::headquarters::kClerk), world::ShowPictureClerk, true,
       Before::Clear, After::Nothing, true},
      {"world/headquarters/art/map.ans", Art(art::headquarters::kMap), world::ShowMapHeadquarters, true,
       Before::Clear, After::PressEnter, true},
      {"world/headquarters/art/map.asc", Art(art::headquarters::kMapPlain), world::ShowMapHeadquarters, false,
       Before::Clear, After::PressEnter, false},
      {"world/island/art/map.ans", Art(art::island::kMap), world::DrawMapIslandAnsi, true, Before::Clear,
       After::Nothing, true},
      {"world/island/art/map.asc", Art(art::island::kMapPlain), world::DrawMapIslandAnsi, false, Before::Clear,
       After::Nothing, false},
      {"world/job_office/art/counter.ans", Art(art::job_office::kCounter), routine(R::CounterScreen), true,
       Before::Header, After::Nothing, false},
      {"world/job_office/art/counter.asc", Art(art::job_office::kCounterPlain), routine(R::CounterScreen), false,
       Before::Header, After::Nothing, false},
      {"world/market/art/clown.ans", Art(art::market::kClown), routine(R::DrunkenClownPicture), true,
       Before::Nothing, After::Nothing, false},
      {"world/menu/art/menu.ans", Art(art::menu::kMenu), routine(R::PlayerMenuPicture), true, Before::Nothing,
       After::Nothing, false},
      {"world/niberun/art/contact.ans", Art(art::niberun::kContact), world::ShowPictureContact, true, Before::Clear,
       After::Nothing, true},
      {"world/niberun/art/drunk.ans", Art(art::niberun::kDrunk), routine(R::DrunkPicture), true, Before::Clear,
       After::Nothing, false},
      {"world/niberun/art/map.ans", Art(art::niberun::kMap), world::DrawMapNiberunAnsi, true, Before::Nothing,
       After::Nothing, true},
      {"world/niberun/art/map.asc", Art(art::niberun::kMapPlain), world::DrawMapNiberunAnsi, false,
       Before::Nothing, After::Nothing, false},
      {"world/niberun/art/tower.ans", Art(art::niberun::kTower), routine(R::TowerView), true, Before::Header,
       After::Text, false},
      {"world/park/art/park.ans", Art(art::park::kPark), world::ShowPicturePark, true, Before::Nothing,
       After::Nothing, true},
      {"world/station/art/station.ans", Art(art::station::kStation), world::ShowPictureStation, true,
       Before::Nothing, After::Nothing, true},
      {"world/streets/art/map_sector_cd.ans", Art(art::streets::kMapSectorCd), world::DrawMapSectorCDAnsi, true,
       Before::Clear, After::Nothing, true},
      {"world/streets/art/map_sector_cd.asc", Art(art::streets::kMapSectorCdPlain), world::DrawMapSectorCDAnsi,
       false, Before::Clear, After::Nothing, false},
      {"world/temple/art/qoz.ans", Art(art::temple::kQoz), routine(R::QozPicture), true, Before::Clear,
       After::Nothing, false},
      {"world/town_centre/art/alley.ans", Art(tc::kAlley), world::ShowPictureAlley, true, Before::Nothing,
       After::Nothing, true},
      {"world/town_centre/art/alley_man.ans", Art(tc::kAlleyMan), routine(R::AlleyManPicture), true, Before::Clear,
       After::Nothing, false},
      {"world/town_centre/art/map_sector_a.ans", Art(tc::kMapSectorA), world::ShowMapSectorA, true, Before::Clear,
       After::PressEnter, true},
      {"world/town_centre/art/map_sector_a.asc", Art(tc::kMapSectorAPlain), world::ShowMapSectorA, false,
       Before::Clear, After::PressEnter, false},
      {"world/town_centre/art/map_sector_b.ans", Art(tc::kMapSectorB), world::DrawMapSectorBAnsi, true,
       Before::Clear, After::Nothing, true},
      {"world/town_centre/art/map_sector_b.asc", Art(tc::kMapSectorBPlain), world::DrawMapSectorBAnsi, false,
       Before::Clear, After::Nothing, false},
      {"world/town_centre/art/portrait_female.ans", Art(tc::kPortraitFemale), routine(R::FemalePortrait), true,
       Before::Clear, After::Nothing, false},
      {"world/town_centre/art/portrait_male.ans", Art(tc::kPortraitMale), world::ShowPictureMalePortrait, true,
       Before::Clear, After::Nothing, true},
      {"world/town_centre/art/street.ans", Art(tc::kStreet), world::ShowPictureStreet, true, Before::Nothing,
       After::Nothing, true},
      {"world/town_centre/art/teleporter.ans", Art(tc::kTeleporter), routine(R::TeleporterPicture), true,
       Before::Clear, After::Nothing, false},
      {"world/town_centre/art/teleporter_panel.ans", Art(tc::kTeleporterPanel), routine(R::TeleporterPanel), true,
       Before::Nothing, After::Nothing, false},
      {"world/town_centre/art/wall.ans", Art(tc::kWall), world::ShowPictureWall, true, Before::Nothing,
       After::Nothing, true},
      {"world/town_centre/art/wall.asc", Art(tc::kWallPlain), world::ShowPictureWall, false, Before::Nothing,
       After::Nothing, false},
      {"world/town_gate/art/preview1.ans", Art(art::town_gate::kPreview1), world::ShowPicturePreview1, true,
       Before::Clear, After::Nothing, true},
      {"world/town_gate/art/preview2.ans", Art(art::town_gate::kPreview2), world::ShowPicturePreview2, true,
       Before::Clear, After::Nothing, true},
      {"world/town_gate/art/preview3.ans", Art(art::town_gate::kPreview3), world::ShowPicturePreview3, true,
       Before::Clear, After::Nothing, true},
      {"world/town_gate/art/preview4.ans", Art(art::town_gate::kPreview4), world::ShowPicturePreview4, true,
       Before::Clear, After::Nothing, true},
  };
}

// Takes each output apart from the front: the expected head, then the bytes of the art file
// unchanged, then the tail.
TEST(ArtFiles, EachIsDrawnAsItIsWithTheColourMemoryOfItsKind) {
  for (const ArtCase& c : ArtCases()) {
    SCOPED_TRACE(c.File);
    // A colour the picture never leaves behind, so that the memory shows
    // whether the drawer set it to grey on black.
    const bool alone = c.Head != Before::Header && c.Tail == After::Nothing;
    // Starting with 12 on 1 tells the two kinds apart: a drawer that resets leaves 7 on 0, any
    // other leaves 12 on 1. Runs with a prompt start with 7 on 0 instead, like the separate
    // PressEnter run they are compared with.
    const uint8_t fore = alone ? 12 : 7, back = alone ? 1 : 0;
    uint8_t foreAfter = 0, backAfter = 0;
    const std::string out = Output(
        [&] {
          c.Draw();
          // Read inside the call, directly after drawing, so nothing that happens when the
          // Scenario ends can change the values.
          foreAfter = gDoor.CurrentFore;
          backAfter = gDoor.CurrentBack;
        },
        c.Ansi, fore, back);
    std::string head;
    if (c.Head == Before::Clear || c.Head == Before::ClearAndSequence) head = kClear;
    // Appends, so that ClearAndSequence expects both in this order: the clear screen, then a
    // second one with the colour reset.
    if (c.Head == Before::Sequence || c.Head == Before::ClearAndSequence) head += "\x1b[2J\x1b[0m";
    // The header comes from a run of its own with the same caller and the same starting colours,
    // which gives the exact bytes to expect.
    if (c.Head == Before::Header) head = Output(screen::ShowHeader, c.Ansi, fore, back);
    // ASSERT, because cutting off the head makes sense only if it is there. A failure ends the
    // test, and the rows after it are not tried.
    ASSERT_TRUE(out.starts_with(head));
    // drawn and tail are views into out, so out must stay unchanged until the end of the loop
    // body.
    const std::string_view drawn = std::string_view(out).substr(head.size());
    ASSERT_TRUE(drawn.starts_with(c.Bytes)) << "sends what its file holds";
    const std::string_view tail = drawn.substr(c.Bytes.size());
    switch (c.Tail) {
      case After::Nothing: EXPECT_EQ(tail, ""); break;
      case After::PressEnter: EXPECT_EQ(tail, Output(screen::PressEnter, c.Ansi)); break;
      case After::Text: EXPECT_FALSE(tail.empty()); break;
    }
    if (alone) {
      // The comparison is made only where the picture stands alone, as a header or prompt could
      // change the memory too.
      EXPECT_EQ(foreAfter, c.Resets ? 7 : fore);
      EXPECT_EQ(backAfter, c.Resets ? 0 : back);
    }
  }
}

// Compares table and disk both ways: each file found must be in the table, and the equal counts at
// the end show that the table names no file beyond those.
TEST(ArtFiles, EveryFileOfTheArtFoldersIsDrawn) {
  std::set<std::string> drawn;
  for (const ArtCase& c : ArtCases()) drawn.insert(c.File);
  const std::filesystem::path root = ZOX_SOURCE_DIR;
  // These two folders are listed by hand, while those below world are searched for. An art folder
  // anywhere else has to be added here.
  std::vector<std::filesystem::path> folders = {root / "engine/art", root / "session/art"};
  for (const auto& place : std::filesystem::directory_iterator(root / "world"))
    if (std::filesystem::is_directory(place.path() / "art")) folders.push_back(place.path() / "art");
  size_t files = 0;
  for (const auto& folder : folders) {
    for (const auto& f : std::filesystem::directory_iterator(folder)) {
      // generic_string writes forward slashes on every platform, as the table does.
      const std::string rel = std::filesystem::relative(f.path(), root).generic_string();
      // Anything else put into an art folder, a note or a subfolder for example, fails here.
      EXPECT_TRUE(f.path().extension() == ".ans" || f.path().extension() == ".asc") << rel;
      EXPECT_TRUE(drawn.contains(rel)) << rel << " is drawn by nothing (or missing above)";
      ++files;
    }
  }
  // The set holds each path once and all files found have been looked up in it. With 3 files and 4
  // names, one name would have no file.
  EXPECT_EQ(files, drawn.size()) << "a file above that is not in an art folder";
}

// Checks the texts as the Scenario provides them, without starting a call: form and permitted
// characters for each line, then the words that have to appear.
TEST(HelpFiles, AreCodePageTextThatTheViewerShowsUnchanged) {
  Scenario s;
  const struct {
    const char* File;
    // Searched with upper and lower case as written, anywhere in the text.
    std::vector<std::string> Mentions;  // what a first-time player must learn there
  } files[] = {
      {"DOCS/FIRSTHEL.TXT",
       {"REIN", "GO 2", "LOOK", "TAKE", "USE", "TALK", "PUSH", "HILFE", "KARTE", "STATUS", "LIST", "MENU", "EXIT",
        "MUD-Leitung"}},
      {"DOCS/RULES.TXT", {"Passwort", "KiLL ME!", "EXIT"}},
      {"DOCS/TELHILFE.TXT",
       {"MUD-Leitung", "GO 7", "1: Hafen", "2: Park", "3: Bahnhof", "4: ZuNDa KLaX HQ", "5: Galbar", "6: Exit"}},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.File);
    const std::string text = s.ReadFile(f.File);
    ASSERT_FALSE(text.empty());
    // With a line end at the very end, the loop below reaches every line; text after the last line
    // feed would go unchecked.
    ASSERT_TRUE(text.ends_with("\r\n"));
    size_t lines = 0;
    for (size_t b = 0, e; (e = text.find('\n', b)) != std::string::npos; b = e + 1, ++lines) {
      // Guarantees a byte between the start of the line and the line feed, so that text[e - 1]
      // belongs to this line.
      ASSERT_GT(e, b);
      ASSERT_EQ(text[e - 1], '\r') << "line " << lines + 1;
      // Leaves out the carriage return: for "AB\r\n" at b = 0, e is 3 and the line is the two
      // characters "AB".
      const std::string line = text.substr(b, e - b - 1);
      EXPECT_LE(line.size(), 79u) << line;
      // The line's own carriage return is already gone, so one found here stands in the middle of
      // the text.
      EXPECT_EQ(line.find_first_of("\r{}\f\t\x1b"), std::string::npos) << line;
      // Umlauts are written ae, oe, ue; beyond ASCII only the line and block
      // characters of code page 437 (which also keeps out UTF-8).
      for (unsigned char c : line) EXPECT_TRUE(c < 0x80 || (c >= 0xb0 && c <= 0xdf)) << line;
    }
    // A text cut down to a few lines fails here even if its form is right.
    EXPECT_GT(lines, 20u);
    for (const std::string& m : f.Mentions) EXPECT_THAT(text, HasSubstr(m));
  }
}

}  // namespace
