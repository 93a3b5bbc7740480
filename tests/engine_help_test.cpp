// The room help and the command overview.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/help.h"
#include "engine_support.h"
#include "platform/args.h"
#include "session/state.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// The start of the room's description. Finding it behind some other text shows that the player got
// back to the room after that text.
const std::string kMainstreet = "[MAINSTREET WEST] Du stehst auf der Mainstreet West";
// One line out of the overview screen. The tests count it, so two hits mean that the overview was
// shown twice.
const std::string kOverview = " nomore... fuer mehr Infos ueber einen Befehl gib nun \"<BEFEHL> ?\" ein oder";

TEST(RoomHelp, PlainCallersGetTheCommandList) {
  Scenario s;
  // The first Enter sends HILFE and the second answers the wait after the help, without which the
  // room would not be shown again. The last argument makes John a caller without ANSI.
  PlayFrom(s, "Mainstreet", "HILFE\r\r", John(), false);
  const std::string out = s.Sent();
  EXPECT_THAT(out, HasSubstr(
                       "Die `HEILUNGSPUNKTE` kurz `HP` sind die Lebenenergie die dir noch bleibt.\r\n"
                       "In Krankenhaeusern oder im Tempel kann man sich kurieren lassen gegen die\r\n"
                       "entsprechende CREDITZ - GEBUEHR.\r\n\r\n"));
  // Searched for as one string, so the order of the commands and the blanks inside the lines are
  // checked too. The blank behind \xfe is needed in the source as well: it ends the hex escape,
  // which would otherwise take in a following hex digit.
  const std::string list =
      "\xfe STATUS - Ein Status... also das Geld & Kraft und so....\r\n"
      "\xfe LiST   - Die UserListe die das MUD nutzen.\r\n"
      "\xfe GO bla / GO 1..n : Geht zum ZOX!ZUB Ort namens `bla` (falls so einer existiert)\r\n"
      "         \\__ meist gibbet auch eine Abkuerzung...\r\n"
      "\xfe KARTE : Zeigt eine Landkarte\r\n"
      "\xfe HILFE     : Diese Hilfe\r\n"
      "\xfe EXIT      : Exit eben ...\r\n"
      "\xfe LOOK bla  : Du schaust einen Gegenstand oder eine Person namens `bla` an...\r\n"
      "\xfe TAKE bla  : Du nimmst einen Gegenstand namens `bla`...\r\n"
      "\xfe PUSH bla  : Du drueckst einen Gegenstand (oder eine Person) namens `bla`...\r\n"
      "\xfe USE bla   : Du benutzt einen Gegenstand (oder eine Person) namens `bla`... \r\n"
      "\xfe USE bla WITH bla1 : Du benutzt einen Gegenstand (oder eine Person) namens\r\n"
      "              `bla` mit den Gegenstand (oder Person) `bla1`\r\n"
      "\xfe TALK bla  : Du versuchst mit `Bla` zu labern\r\n";
  // Both searches below start at the heading, so a list or a room text that came earlier in the
  // output does not count.
  const size_t heading = out.find("Die Kommandos in Uebersicht:");
  ASSERT_NE(heading, std::string::npos);
  EXPECT_NE(out.find(list, heading), std::string::npos);
  EXPECT_NE(out.find(kMainstreet, heading), std::string::npos);
}

TEST(RoomHelp, AnsiCallersGetTheTwentyLineScreen) {
  Scenario s;
  PlayFrom(s, "Mainstreet", "HILFE\r\r");
  const std::string out = s.Sent();
  // The room has already sent its own screen, so the search for the help starts at the echo of the
  // typed line.
  const size_t echo = out.find("HILFE\r\n");
  ASSERT_NE(echo, std::string::npos);
  // The first screen clear after the echo begins the help. The 4 is the length of that sequence:
  // ESC, [, 2 and J.
  const size_t start = out.find("\x1b[2J", echo) + 4;
  // Cut from the raw output first and stripped of its colour codes afterwards, so that the lengths
  // and columns below count what the caller sees.
  const std::string visible = VisibleText(out.substr(start, out.find(kMainstreet, start) - start));
  std::vector<std::string> lines;
  // Cuts at each CR LF and steps over its two bytes. What stands behind the last line end is
  // dropped: "a\r\nb\r\nc" gives a and b.
  for (size_t at = 0, end; (end = visible.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(visible.substr(at, end - at));
  // An assertion and not an expectation, because the tests below read up to lines[20] and would
  // run past the end of a shorter vector.
  ASSERT_GE(lines.size(), 21u);
  for (size_t i = 0; i < 20; ++i) EXPECT_LE(lines[i].size(), 79u) << i;  // no line wraps
  for (int row = 0; row < 3; ++row)  // block letters
    EXPECT_NE(lines[row].find_first_of("\xdb\xdf"), std::string::npos) << row;
  EXPECT_EQ(lines[3], std::string(79, '-'));
  EXPECT_EQ(lines[4], "Also erstmal: Die Waehrung hier is der CREDIT (oder C) umsomehr du hast, um");
  EXPECT_EQ(lines[5], "so besser :) Im Auftragsbuero (Sec C/D) kannst dir Geld verdienen...");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "Soo... nu die Kommandos:");
  EXPECT_EQ(lines[8], "");
  // The left and the right text of each row, in screen order. The LOOK entry is split in the
  // middle of a word, so its rest "cken" is the left text of the next row.
  const std::pair<const char*, const char*> columns[] = {
      {"HILFE - Diese Hilfe eben", "GO Bla - Du versuchst nach Bla zu gehn"},
      {"KARTE - Ne Aktuelle Landkarte", "TAKE Bla - Du versuchst Bla zu nehmen"},
      {"LIST - Ne Usaliste der Spieler", "PUSH Bla - Du versuchst Bla zu druecken"},
      {"STATUS - Dein Status", "TALK Bla - Du versuchst mit Bla zu reden"},
      {"LOOK Bla - Du versuchst bla anzugu-", "USE Bla (WITH Bla1) - Du versuchst Bla"},
      {"cken", "(mit Bla1) zu benutzen"},
      {"EXIT - Du gehst aus dem Spiel raus", "LOOK AROUND - Du guckst dich um."},
      {"", "SIT/BUY/KILL - Du verstehst schon . :)"},
  };
  for (size_t i = 0; i < 8; ++i) {
    const std::string& line = lines[9 + i];
    // The left text of the last row is empty and matches any line, so that row is tested by its
    // right column alone.
    EXPECT_THAT(line, HasSubstr(columns[i].first)) << i;
    // the right column; a continued text stands under the text above it
    EXPECT_EQ(line.find(columns[i].second), i == 5 ? 43u : 39u) << i;
  }
  EXPECT_EQ(lines[17], "SENDMSG - Auf der Mainstreet kannst du damit Onlinemsgs zu anderen Nodes");
  EXPECT_THAT(lines[18], HasSubstr("schicken (NUR wenn das Board RA ist)"));
  EXPECT_EQ(lines[19], "Die Befehle musst du nicht alle GROSS oder alle klein schreiben... is egal :)");
  EXPECT_EQ(lines[20], "");  // PressEnter's line end
  // These two look at the raw output, since VisibleText would lose the colours. The plain text
  // changes colour from letter to letter: bright white, white, grey, and bright white again.
  EXPECT_THAT(out, HasSubstr("\x1b[1;37mD\x1b[0;37mi\x1b[1;30me\x1b[1;37m "));
  // In the table the colour changes by part instead: the command in red, the dash in green, the
  // explanation in blue.
  EXPECT_THAT(out, HasSubstr("\x1b[1;31mHILFE \x1b[0;32m- \x1b[1;34mDiese Hilfe eben"));
}

// The overview from the player menu of Mainstreet West.
std::string Overview(const std::string& keys) {
  Scenario s;
  // MENU opens the player menu and 5 picks the overview there, so the first of the given keys is
  // already read by the overview.
  PlayFrom(s, "Mainstreet", "MENU\r5\r" + keys);
  return VisibleText(s.Sent());
}

TEST(CommandOverview, EveryExplanation) {
  // LastLine may be just the tail of the line, as in the last case, which also shows that small
  // letters work. It must reach the line's end, though.
  struct Case {
    const char* Line;
    const char* Heading;
    const char* LastLine;
  } cases[] = {
      {"TALK ?", "Befehlserklaerung: TALK", "TALK kannst du benutzen um dich mit den ZOX!ZUB-Charakteren zu unterhalten."},
      {"TAKE ?", "Befehlserklaerung: TAKE", "andere Sache..."},
      {"LOOK ?", "Befehlserklaerung: LOOK", "FiLTER. Der verhindert, das du nicht so doll auf den Bildschirm glotzt!"},
      {"USE ?", "Befehlserklaerung: USE", "machen! [Damit wir keine Probleme mit den Zensoren bekommen]"},
      {"GO ?", "Befehlserklaerung: GO", "easy oda?"},
      {"LOOK AROUND ?", "Befehlserklaerung: LOOK AROUND", "dir was um dich herum is ..."},
      {"PUSH ?", "Befehlserklaerung: PUSH", "moegliche andere durch die Gegend schieben."},
      {"SIT ?", "Befehlserklaerung: SIT", "Du setzt dich hin... ganz einfach ... oder ?"},
      {"LIST ?", "Befehlserklaerung: LIST",
       "[MORE J/N] eingebaut... keine angst das dir der Bildschirm wegflattert...:)"},
      {"KARTE ?", "Befehlserklaerung: KARTE",
       "Der Befehl KARTE zeigt dir eine Karte, der Region in der du dich befindest."},
      {"STATUS ?", "Befehnserklaerung: STATUS", "halt dein Status... was du grad an Kraft und Saft hast..."},
      {"EXIT ?", "Befehlserklaerung: EXIT", "auch abgespeichert...."},
      {"talk ?", "Befehlserklaerung: TALK", "zu unterhalten."},
  };
  for (const Case& c : cases) {
    // The first Enter sends the line, the second answers the wait after the explanation, and X
    // ends the overview that is shown again.
    const std::string out = Overview(std::string(c.Line) + "\r\rX\r");
    // The line end belongs to the search: without it the heading for LOOK would also be found in
    // the one for LOOK AROUND.
    const size_t heading = out.find(std::string(c.Heading) + "\r\n");
    ASSERT_NE(heading, std::string::npos) << c.Line;
    const size_t last = out.find(std::string(c.LastLine) + "\r\n", heading);
    ASSERT_NE(last, std::string::npos) << c.Line;
    // an empty line before PressEnter's own line end, except for TAKE
    const size_t after = last + strlen(c.LastLine) + 2;
    // Two line ends in a row mean an empty line and then the wait's own. After TAKE the wait's
    // line end follows directly.
    const bool blank = out.compare(after, 4, "\r\n\r\n") == 0;
    EXPECT_EQ(blank, std::string(c.Line) != "TAKE ?") << c.Line;
    EXPECT_EQ(Count(out, kOverview), 2u) << c.Line;  // shown again after the explanation
    EXPECT_NE(out.find(kMainstreet, last), std::string::npos) << c.Line;
  }
}

TEST(CommandOverview, WhatEndsItAndWhatShowsItAgain) {
  // Overviews counts the first showing too, so 1 means that the keys ended it at once.
  struct Case {
    std::string Keys;
    size_t Overviews;
  } cases[] = {
      {"TALK?\r", 1},         // no blank: ends the overview
      {"\rX\r", 2},           // an empty line shows it again
      {"GO ?\r\r\rX\r", 3},   // explanation, then an empty line
      {"X\r", 1},
  };
  for (const Case& c : cases) {
    const std::string out = Overview(c.Keys);
    EXPECT_EQ(Count(out, kOverview), c.Overviews) << c.Keys;
    // Searched from the last overview on, since the room was also shown before the menu was
    // opened.
    EXPECT_NE(out.find(kMainstreet, out.rfind(kOverview)), std::string::npos) << c.Keys;
  }
}

TEST(CommandOverview, ExitOpensThePlayerMenuAndEndsWithIt) {
  // EXIT leads from the overview to the player menu and 13 leaves that. The overview must not come
  // up again in between, hence the single hit below.
  const std::string out = Overview("EXIT\r13\r");
  const size_t overview = out.find(kOverview);
  ASSERT_NE(overview, std::string::npos);
  const size_t menu = out.find("13. EXiT", overview);
  ASSERT_NE(menu, std::string::npos);
  EXPECT_NE(out.find(kMainstreet, menu), std::string::npos);
  EXPECT_EQ(Count(out, kOverview), 1u);
}

TEST(CommandOverview, MenuAndOverviewOpenedInTurnDoNotNest) {
  std::string keys;
  // Each round leaves the overview for the menu and opens it again with 5: 300 rounds and the
  // first showing make 301. One X must then lead to the room, which it could not if the earlier
  // ones were still open underneath.
  for (int i = 0; i < 300; ++i) keys += "EXIT\r5\r";
  const std::string out = Overview(keys + "X\r");
  EXPECT_EQ(Count(out, kOverview), 301u);
  EXPECT_NE(out.find(kMainstreet, out.rfind(kOverview)), std::string::npos);
}

TEST(CommandOverview, AMoveMadeInItsMenuLeavesTheRoom) {
  Scenario s;
  // The move is made deep inside: room, menu, overview, menu again, and there the 7. N is a single
  // key without Enter. The new place has to get through to the room loop, past the overview.
  PlayFrom(s, "Dunkle Gasse", "MENU\r5\rEXIT\r7\rN", John("Dunkle Gasse"));
  EXPECT_EQ(gSession.Player.Location, "Mainstreet");
}

TEST(HelpFiles, TheMarkerStaysUntilTheCallerStoresItsOwn) {
  Scenario s;
  WriteUsers(s, {John()});
  s.WriteFile("DOCS/X.TXT", "Zeile eins\r\nZeile zwei\r\n");
  s.Keys("Q");
  s.Call([&] {
    gSession.Player = John();
    // The first argument ends up as the player's location and is still there after the return, so
    // a caller has to set the real place itself. The file was written with a slash and is asked
    // for with backslashes.
    engine::ShowHelpFile("Schaut sich was an", platform::HomeDir() + "\\DOCS\\X.TXT");
  });
  EXPECT_THAT(s.Sent(), HasSubstr("Zeile zwei"));
  EXPECT_EQ(gSession.Player.Location, "Schaut sich was an");
}

}  // namespace
