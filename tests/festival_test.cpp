// The festival ground and the cinema: the table, the festival teleporter,
// the clown's dialogue, the film of a visit, and the routines of the
// ground (the shuttle service, the slot machine, the waterworks' stand).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/room.h"
#include "engine_support.h"
#include "room_check.h"
#include "walk_support.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// The second field is searched for in the output as proof that the room was drawn, so it has to
// match the screen to the letter and stop before the first line break.
const RoomUnderTest kFestplatz{"Festplatz", "Du bist auf einem relativ vollem Platz, wo die MUD-Festspiele"};
const RoomUnderTest kStand{"Wasserwerksstand", "[WASSERWERKSSTAND] Der Stand der hiesigen Wasserwerke"};
// One exact block with indents and line ends. The teleporter test joins it to the warning text
// above the menu, so a changed space or a reordered destination brings its count down to 0.
const std::string kTeleporterMenu =
    "                1. Mainstreet\r\n                2. Hafen\r\n                3. ZuNDA KLaX HQ\r\n"
    "                4. Leerstrasse\r\n                0. Exit\r\n";

// The ground has six objects, tried by name and by number; GO 7 lies past the last. The rows for
// the slot machine carry the extra keys N and return, because the machine asks whether to play and
// the run would otherwise stop at that question. N keeps the row free of a game and its cost.
TEST(FestivalGround, Table) {
  CheckRoom(kFestplatz, {
                            {"LOOK TELEPORTER", Shows("[TELEPORTER] Eine rostige Kabine")},
                            {"TALK 1", Gives(Reply::Talk, "die Teleporter")},
                            {"TAKE 1", Gives(Reply::Take)},
                            {"GO AUTOMATEN", Shows("[VOZO-KILL] Ein bunt blinkender Automat."), "N\r"},
                            {"USE 2", Shows("[VOZO-KILL] Ein bunt blinkender Automat."), "N\r"},
                            {"LOOK 2", Gives(Reply::Look, "die Automaten")},
                            {"GO WASSERWERKE", Moves("Wasserwerksstand")},
                            {"USE 3", Moves("Wasserwerksstand")},
                            {"LOOK 3", Gives(Reply::Look, "der Wasserwerksstand")},
                            {"TALK WASSERWERKE", Gives(Reply::Talk, "der Wasserwerksstand")},
                            {"GO CLOWN", Nothing()},
                            {"GO 4", Nothing()},
                            {"USE 4", Nothing()},
                            {"USE CLOWN", Nothing()},
                            {"LOOK CLOWN", Shows("Der Clown ist sternhagelvoll. Er sitzt, an eine Wand gelehnt, auf dem")},
                            {"LOOK 4", Shows("aus seiner Flasche eine... Flasche.\r\n\r\n")},
                            {"TAKE CLOWN", Gives(Reply::Take)},
                            {"PUSH 4", Gives(Reply::Push)},
                            {"GO SHUTTLESERVICE", Shows("Die is erst nach den Festspielen, Schaetzchen.")},
                            {"USE 5", Shows("Wer's eilig hat, nimmt den Teleporter da vorne.")},
                            {"LOOK 5", Gives(Reply::Look, "der Shuttleservice")},
                            {"GO MINIKINO", Moves("Minikino")},
                            {"GO 6", Moves("Minikino")},
                            {"USE 6", Gives(Reply::Use)},
                            {"TALK 6", Gives(Reply::Talk, "das Minikino")},
                            {"LOOK MINIKINO", Gives(Reply::Look, "das Minikino")},
                            {"GO 7", Nothing()},
                            {"LOOK AROUND", Nothing()},
                            {"STATUS", Shows("Item 9")},
                        });
}

// The keys end with KARTE and its return. No key is left to dismiss the map, so the ground must
// not be drawn again behind it, with ANSI or without.
TEST(FestivalGround, TheMapWaitsToBeSeen) {
  for (bool ansi : {true, false}) {
    Scenario s;
    PlayFrom(s, "Festplatz", "KARTE\r", John("Festplatz"), ansi);
    const std::string out = VisibleText(s.Sent());
    const size_t map = out.find("Sector C,D");
    // This has to stop the test. With npos as its start, the next search would find nothing and
    // pass although no map was shown.
    ASSERT_NE(map, std::string::npos) << ansi;
    EXPECT_EQ(out.find(kFestplatz.FirstLine, map), std::string::npos) << ansi;  // still waiting on the map
  }
}

// Menus counts how often the page is drawn. For the keys 5, 9, 0 it appears on entering, again
// after 5 and again after 9, and 0 then leaves: 3 in all. The word "jetzt" reads as 0 and leaves
// at once, so there the count is 1.
TEST(FestivalGround, TheTeleporter) {
  struct Case {
    std::string Keys;
    std::string Arrival;
    size_t Menus;
  } cases[] = {
      {"GO 1\r1\r", "Mainstreet", 1},        {"USE TELEPORTER\r2\r", "Hafen", 1},
      {"GO TELEPORTER\r3\r", "ZK Zentrale", 1}, {"USE 1\r4\r", "Leerstrasse", 1},
      {"GO 1\r5\r9\r0\r", "Festplatz", 3},    // above 4: the menu again; 0 back
      {"GO 1\rjetzt\r", "Festplatz", 1},    // a text reads as 0
  };
  for (const Case& c : cases) {
    Scenario s;
    PlayFrom(s, "Festplatz", c.Keys, John("Festplatz"));
    const std::string out = VisibleText(s.Sent());
    // The warning and the menu are counted as one string, so a wrong number has to bring back the
    // whole page and not just the list of destinations.
    EXPECT_EQ(Count(out, "Mit diesen hier nur Zeitweise aufgestellten Teleportern kannst du nur eine\r\n"
                         "bestimmte Reichweite beammn. Aber das reicht im Normalfall auch.\r\n\r\n\r\n" +
                             kTeleporterMenu),
              c.Menus)
        << c.Keys;
    // Arrival holds the name stored as the location, which can differ from the menu: entry 3 reads
    // "ZuNDA KLaX HQ" but sets "ZK Zentrale".
    EXPECT_EQ(gSession.Player.Location, c.Arrival) << c.Keys;
  }
}

// The keys of a clown's line, a player's line and a choice.
std::string Choice(int n) { return std::to_string(n) + "\r"; }
// One return to go on after a line of the dialogue. Choice already ends in its own return, so
// Choice(2) + kLine picks the second answer and then dismisses what follows it.
const std::string kLine = "\r";

// Each case is one path through the dialogue, given as keys, the texts expected in that order, and
// the number of times it begins. Choices 2, 1, 2, for example, ask about his drinking, hear his
// offer of the bottle, and take leave. In the case with 0 and 5 neither number is followed by
// kLine: they are outside the four answers and produce no line to dismiss, so the 4 after them is
// the first choice that counts.
TEST(FestivalGround, TheClownsDialogue) {
  const std::string hello = "TALK CLOWN\r" + kLine + kLine;  // "Hallo!" and his question
  struct Case {
    std::string Keys;
    std::vector<std::string> Steps;
    size_t Hellos;
  } cases[] = {
      {hello + Choice(1) + kLine + Choice(4) + kLine,
       {"Isch? Isch bin n Clown .... blub....", "1. Wer sind sie?", "B..Biss bald..."},
       1},
      {hello + Choice(2) + kLine + Choice(1) + kLine + Choice(2) + kLine,
       {"N..na was wohhl? Isch`rinke... n..na unn ... iss`och niss d..dabei!", "G..gut! Wills`u a..auch was?",
        "2. Ich geh dann lieber", "Schuuuess..."},
       1},
      {hello + Choice(2) + kLine + Choice(2) + kLine + kLine + kLine,
       {"2. Naja eigentlich sollten sie ja nicht trinken...",
        "Sp..sp..sp..spinns`u? Biss`u etwa v..von den A..AAs? O..oder von\r\nG..G.... Gesunheisamm? H..Hau ab!!!",
        "Na wenn sie meinen...", "J..j..jaa!"},
       1},
      {hello + Choice(2) + kLine + Choice(3) + kLine, {"3. Auf wiedersehen...", "B..Biss bald..."}, 1},
      {hello + Choice(3) + kLine + kLine + kLine,
       {"3. Sie sollten wirklich nicht trinken, dass ist schlecht fuer\r\n   ihre Gesundheit!\r\n",
        "G..G.... Gesunheisamm? H..Hau ab!!!", "Nc wenn sie meinen...", "J..j..jaa!"},
       1},
      {hello + Choice(0) + Choice(5) + Choice(4) + kLine, {"4. Schon gut...", "B..Biss bald..."}, 1},
      // 1, 1, 1: "no thanks" to his bottle, and it all starts again
      {hello + Choice(2) + kLine + Choice(1) + kLine + Choice(1) + kLine + kLine + kLine + Choice(4) + kLine,
       {"1. Aehh, nein danke...", "N..naa gut... d..d..dann nisch.", "Hallo!", "W..w..waas willlss`u?",
        "B..Biss bald..."},
       2},
  };
  for (const Case& c : cases) {
    Scenario s;
    PlayFrom(s, "Festplatz", c.Keys, John("Festplatz"));
    const std::string out = VisibleText(s.Sent());
    // The search for a step starts where the previous one was found, which makes the list an
    // ordered path. It starts at the beginning of that match and not behind it, so two equal
    // neighbours in Steps would both match the same text.
    size_t at = 0;
    for (const std::string& step : c.Steps) {
      const size_t next = out.find(step, at);
      ASSERT_NE(next, std::string::npos) << c.Keys << ": " << step;
      at = next;
    }
    // Shows whether the dialogue began again. Declining the bottle leads back to the greeting, so
    // that path has 2 and the others 1.
    EXPECT_EQ(Count(out, "Hallo!\r\n"), c.Hellos) << c.Keys;
    // back on the festival ground, entered anew
    EXPECT_NE(out.find(kFestplatz.FirstLine, at), std::string::npos) << c.Keys;
    EXPECT_EQ(gSession.Player.Location, "Festplatz") << c.Keys;
  }
}

// The first return sends the command and the second passes the player's "Hallo!", so the run ends
// at the clown's question. Without ANSI the heading and the question have to stand on neighbouring
// lines.
TEST(FestivalGround, TheClownsPortraitStandsBelowTheHeader) {
  Scenario s;
  PlayFrom(s, "Festplatz", "TALK 4\r\r", John("Festplatz"), false);
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("[DER BESOFFENE CLOWN] *hicks*\r\nW..w..waas willlss`u?\r\n"));
}

// The position in this array is the film's identity in the sets below. Some entries carry an
// article or quotes because they finish the sentence that FilmsShown puts in front of them.
const char* kFilms[4] = {"\"Kojak der Barbar\".", "\"Heyman der Zerstoerer\".", "einen Dokumentarfilm ueber FLiMMOR",
                         "\"Dependence Day\"."};

// Counts different films, not showings: one film on six screens gives 1, two films in one output
// give 2. That is what lets the tests tell a fixed film from a new draw.
int FilmsShown(const std::string& out, std::set<int>* which = nullptr) {
  int n = 0;
  for (int f = 0; f < 4; ++f) {
    const std::string line = "Auf der Leinwand vor dir siehst du\r\n" + std::string(kFilms[f]) + "\r\n";
    if (out.find(line) == std::string::npos) continue;
    ++n;
    // The set is added to and not cleared, so a caller can gather films over many outputs.
    if (which) which->insert(f);
  }
  return n;
}

// Each seed plays one visit, and the loop ends early once four films have been gathered. The bound
// of 60 seeds makes a film that cannot be drawn show up as a failure and not as an endless loop.
TEST(Cinema, TheFilmIsFixedWithinAVisitAndAllFourComeOverManyVisits) {
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 60 && seen.size() < 4; ++seed) {
    Scenario s(seed);
    // several screens of one visit: replies, help, the menu and back
    PlayFrom(s, "Minikino", "LOOK 1\r\rHILFE\r\rTALK AUSGANG\r\rMENU\r13\r\r", John("Minikino"));
    const std::string out = VisibleText(s.Sent());
    // Exactly one film over the visit's screens: 0 would mean the line was missing, 2 that a
    // redraw had picked again. The next check proves that there really were six drawings of the
    // room, without which this one would say little.
    EXPECT_EQ(FilmsShown(out, &seen), 1) << seed;
    EXPECT_EQ(Count(out, "Hinter dir ist der Ausgang (1) zu den MUD-Festspielen."), 6u) << seed;
  }
  EXPECT_EQ(seen.size(), 4u);

  // a new visit draws again: over one walk in and out, more than one film
  Scenario s(3);
  std::string keys;
  // Twelve times out to the festival ground and back give thirteen visits in one run, counting the
  // arrival. More than one film among them shows that the choice belongs to the visit and not to
  // the whole call.
  for (int i = 0; i < 12; ++i) keys += "GO 1\rGO 6\r";
  PlayFrom(s, "Minikino", keys, John("Minikino"));
  EXPECT_GT(FilmsShown(VisibleText(s.Sent())), 1);
}

// The exit is object 1 and the sole one. The screen is part of the description but no object, so
// LOOK LEINWAND finds nothing. GO leaves through the exit, while USE gets the standard reply and
// stays.
TEST(Cinema, Table) {
  const RoomUnderTest kKino{"Minikino", "Du bist jetzt in einem Dunkelem Saal."};
  CheckRoom(kKino, {
                       {"GO AUSGANG", Moves("Festplatz")},
                       {"GO 1", Moves("Festplatz")},
                       {"USE AUSGANG", Gives(Reply::Use)},
                       {"LOOK 1", Gives(Reply::Look, "der Ausgang")},
                       {"TALK 1", Gives(Reply::Talk, "der Ausgang")},
                       {"TAKE AUSGANG", Gives(Reply::Take)},
                       {"PUSH 1", Gives(Reply::Push)},
                       {"GO 2", Nothing()},
                       {"LOOK LEINWAND", Nothing()},
                       {"KARTE", Shows("Sector C,D")},
                   });
}

// BECHER and WASSER are two words for object 2, and both drink the water. The last object, 4, is
// the way back to the festival ground, so 5 finds nothing; that row is typed in small letters.
TEST(WaterworksStand, Table) {
  CheckRoom(kStand, {
                        {"TALK MANN", Shows("Jetzt mit 10% weniger Chlor und 20% mehr")},
                        {"LOOK 1", Shows("H2O - Wir machen nass")},
                        {"GO 1", Gives(Reply::NoNeed)},
                        {"TAKE BECHER", Shows("Du trinkst einen Becher Leitungswasser.")},
                        {"USE WASSER", Shows("Du trinkst einen Becher Leitungswasser.")},
                        {"LOOK 2", Shows("Irgendwas schwimmt")},
                        {"PUSH 2", Shows("Der Mann wischt seufzend den Tresen ab.")},
                        {"LOOK PLAKAT", Shows("Zuckerwattemunition")},
                        {"TALK 3", Gives(Reply::Talk, "das Plakat")},
                        {"GO FESTPLATZ", Moves("Festplatz")},
                        {"GO 4", Moves("Festplatz")},
                        {"TALK 4", Gives(Reply::Talk, "der Festplatz")},
                        {"go 5", Nothing()},
                        {"KARTE", Shows("Sector C,D")},
                    });
}

// Starting from 10 credits, a game leaves 10 - 1 = 9, and three hits leave 10 - 1 + 5 = 14. One or
// two hits pay nothing. The loop tries seeds until it has met both a win and a loss, up to 40.
TEST(SlotMachine, EachGameCostsOneCreditAndThreeHitsWinFive) {
  bool jackpot = false, miss = false;
  for (uint32_t seed = 1; seed <= 40 && !(jackpot && miss); ++seed) {
    players::PlayerRecord p = John("Festplatz");
    p.Money = 10;
    Scenario s(seed);
    // J plays one game and N turns down the next, so a single stake is taken and the three shots
    // in the output belong to the same game.
    PlayFrom(s, "Festplatz", "GO 2\rJ\rN\r", p);
    const std::string out = VisibleText(s.Sent());
    const size_t hits = Count(out, "*PENG*  ... TREFFER!");
    // Hits and misses together must be three; this guards the count on which the expected money
    // depends.
    EXPECT_EQ(hits + Count(out, "*PENG*  ... daneben."), 3u) << seed;
    const int32_t expected = hits == 3 ? 14 : 9;
    EXPECT_EQ(gSession.Player.Money, expected) << seed;
    EXPECT_EQ(ReadUsers(s)[0].Money, expected) << seed;  // saved after the game
    EXPECT_THAT(out, HasSubstr("Der Pixel-Vozo streckt dir die Zunge raus.")) << seed;
    jackpot |= hits == 3;
    miss |= hits < 3;
    if (hits == 3) {
      EXPECT_THAT(out, HasSubstr("VOZO-KILL!!! Der Automat dudelt eine Melodie")) << seed;
    }
  }
  // Without these two checks the test could pass with one of the results not met at all, and that
  // branch of the sum untested.
  EXPECT_TRUE(jackpot);
  EXPECT_TRUE(miss);
}

// The x brings the question a second time, and the J then accepts. With 0 credits the machine
// refuses before the first shot and takes no stake, so the balance stays at 0 and does not fall to
// -1. The count of 2 also shows that the refusal ends the visit without asking again.
TEST(SlotMachine, WithoutACreditThereIsNoGame) {
  players::PlayerRecord p = John("Festplatz");
  p.Money = 0;
  Scenario s;
  PlayFrom(s, "Festplatz", "USE AUTOMATEN\rxJ\r", p);  // a key other than J or N asks again
  const std::string out = VisibleText(s.Sent());
  EXPECT_EQ(Count(out, "Willste ne Runde spielen? (J/N)"), 2u);
  EXPECT_THAT(out, HasSubstr("Du hast nicht genug Geld... Der Automat zeigt dir einen Vogel."));
  EXPECT_THAT(out, Not(HasSubstr("*PENG*")));
  EXPECT_EQ(gSession.Player.Money, 0);
}

// The whole program runs here, from registration to EXIT, and not a single room as in the tests
// above. The keys are one continuous stream: a missing or extra return shifts the keys after it to
// the wrong prompts.
TEST(FestivalGround, ANewPlayerTravelsToTheFestivalAndLeavesByItsTeleporterNextTime) {
  Scenario s;
  LogIn(s, {}, kNewPlayer + kToTheUfo +
         "USE PULT\r2\r\r"           // the green button: the empty street
         "GO 1\rGO 1\r"               // the market street, the square
         "BUY KARTE\r\rJ\r\r\r"       // the ticket
         "USE 1\r\r\r\r"              // the shuttle and the journey
         "GO 6\rGO 1\r"               // the cinema and out
         "LOOK CLOWN\r\r"
         "TALK CLOWN\r\r\r4\r\r"
         "GO 2\rJ\r\rN\r\r"          // one game at the slot machine
         "GO 3\rTAKE BECHER\r\rGO 4\r"  // the waterworks' stand
         "USE 5\r\r"                  // the shuttle service
         "EXIT\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = VisibleText(s.Sent());
  // The ground's first line stands twice, before and after the cinema, to show that the player
  // came back out.
  ExpectRoute(out, {"[MAINSTREET WEST]", "[UFO]", "Du bist allein auf der Leerstrasse", "Auf dem Marktplatz",
                    "Da hast du sie.", "Abreisepunkt", kFestplatz.FirstLine.c_str(), "Dunkelem Saal",
                    kFestplatz.FirstLine.c_str(), "sternhagelvoll", "W..w..waas willlss`u?", "B..Biss bald...",
                    "[VOZO-KILL]", "*PENG*", "Der Pixel-Vozo streckt dir die Zunge raus.", "[WASSERWERKSSTAND]",
                    "Du trinkst einen Becher Leitungswasser.", "[SHUTTLESERVICE]", "Thanx for Playing ZOX!ZUB"});
  const auto users = ReadUsers(s);
  // The test has to stop here if the file is empty, since the lines below read the first record.
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Location, "Festplatz");
  // 2 for the ticket, 1 for the game, 5 back for three hits
  EXPECT_EQ(users[0].Money, Count(out, "TREFFER!") == 3 ? 102 : 97);

  // The second call starts from the records the first one saved. The ground has to come up
  // straight after the login and without the welcome text, which proves that the saved location is
  // used.
  Scenario again;
  LogIn(again, users, "GO TELEPORTER\r4\rEXIT\r");
  EXPECT_EQ(again.Run(), 0);
  const std::string second = VisibleText(again.Sent());
  ExpectRoute(second, {kFestplatz.FirstLine.c_str(), "4. Leerstrasse", "Du bist allein auf der Leerstrasse",
                       "Thanx for Playing ZOX!ZUB"});
  EXPECT_THAT(second, Not(HasSubstr("Welcome on ZOX Land")));
  // Read from the file after EXIT, so the teleporter's destination was saved and not merely shown.
  EXPECT_EQ(ReadUsers(again)[0].Location, "Leerstrasse");
}

}  // namespace
