// The spaceport behind Kuhdorf (routine 2), its emigration office (51) and
// the underground under the Lowmemsquare (53), with the ways in: the
// saucer's yellow button and the stairs down from the Lowmemsquare.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_support.h"
#include "room_check.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// Each pair holds a room's location name, as it stands in the player's record, and the opening of
// the text the room prints. The tests search the output for FirstLine to tell that the room was
// shown, so a change to those opening words of a room has to be made here too.
const RoomUnderTest kSpaceport{"Weltraumhafen", "[WELTRAUMHAFEN] Du stehst auf dem Weltraumhafen hinter Kuhdorf."};
const RoomUnderTest kOffice{"Ausreisebuero", "[AUSREISEBUERO] Du quetschst dich in den Container"};
const RoomUnderTest kUnderground{"Underground", "[UNDERGROUND] Du stehst auf dem Bahnsteig der U-Bahn"};
const RoomUnderTest kLowmem{"Lowmemsquare", "[LOWMEMSQUARE] Du stehst auf dem Lowmemsquare"};

// Objects answer to their name and to their number, and the rows mix both: GO RAKETE and USE 1
// must print the same line. The ways out by saucer and escalator are left to a test of their own,
// since they print a text and then move the player. GO 6 lies one past the last object, the
// escalator at 5, and must do nothing.
TEST(Spaceport, Table) {
  CheckRoom(kSpaceport, {
                            {"LOOK AROUND", Shows("Tor zu den Sternen")},
                            {"GO RAKETE", Shows("Passagier ohne Ausreisestempel")},
                            {"USE 1", Shows("Passagier ohne Ausreisestempel")},
                            {"LOOK 1", Shows("Zum Mars und\r\nzurueck (vielleicht)")},
                            {"PUSH RAKETE", Shows("Die is vollgetankt!")},
                            {"TAKE 1", Gives(Reply::Take)},
                            {"LOOK TAFEL", Shows("IST KEIN PLANET MEHR")},
                            {"TALK 2", Gives(Reply::Talk, "die Anzeigetafel")},
                            {"GO 2", Gives(Reply::NoNeed)},
                            {"LOOK LANDEPLATZ", Shows("quer ueber zwei Plaetze")},
                            {"GO AUSREISEBUERO", Moves("Ausreisebuero")},
                            {"GO 4", Moves("Ausreisebuero")},
                            {"LOOK 4", Gives(Reply::Look, "das Ausreisebuero")},
                            {"LOOK ROLLTREPPE", Shows("Runter musst du laufen.")},
                            {"TALK 5", Gives(Reply::Talk, "die Rolltreppe")},
                            {"KARTE", Shows("Kuhdorf Sued")},
                            {"GO 6", Nothing()},
                        });
}

// The rocket is shown to ANSI callers only, between the header and the text.
TEST(Spaceport, TheRocketIsDrawnForAnsiCallersOnly) {
  // No keys are sent, so the output is just what entering the room prints. Both kinds of caller
  // run through the same check.
  for (bool ansi : {true, false}) {
    Scenario s;
    PlayFrom(s, "Weltraumhafen", "", John("Weltraumhafen"), ansi);
    // The raw bytes are searched here instead of VisibleText, because the sign looked for is a
    // single code page 437 byte.
    const std::string& out = s.Sent();
    const size_t text = out.find(kSpaceport.FirstLine);
    // This has to stop the test: with npos the substr below would take the whole output, and a
    // block drawn after the text would count as the rocket.
    ASSERT_NE(text, std::string::npos);
    // 0xDB is the full block of code page 437. Comparing the result with ansi covers both
    // directions at once: the block must be there for an ANSI caller and must be missing for the
    // other.
    EXPECT_EQ(out.substr(0, text).find("\xdb") != std::string::npos, ansi) << ansi;
  }
}

TEST(Spaceport, TheSaucerFliesBackToTheFieldAndTheUndergroundIntoTown) {
  // The first Enter of Keys sends the command, the second gets past the text of the ride. Arrival
  // is the stored location name, so the saucer has to end in "Ufo", although its text speaks of
  // the corn field.
  struct Case {
    std::string Keys;
    std::string Shown;
    std::string Arrival;
  } cases[] = {
      {"GO UNTERTASSE\r\r", "Sekunden spaeter steht ihr wieder im Maisfeld", "Ufo"},
      {"USE 3\r\r", "Sekunden spaeter steht ihr wieder im Maisfeld", "Ufo"},
      {"GO ROLLTREPPE\r\r", "\"Lowmemsquare.\r\nEndstation.", "Underground"},
      {"GO U-BAHN\r\r", "\"Lowmemsquare.\r\nEndstation.", "Underground"},
  };
  for (const Case& c : cases) {
    Scenario s;
    PlayFrom(s, "Weltraumhafen", c.Keys);
    // The text proves that the ride was told, the location below that it really moved the player;
    // either one could break without the other.
    EXPECT_THAT(VisibleText(s.Sent()), HasSubstr(c.Shown)) << c.Keys;
    EXPECT_EQ(gSession.Player.Location, c.Arrival) << c.Keys;
  }
}

// The official and the counter have rows here only for commands that stay in the room without a
// dialogue. TALK BEAMTER, GO SCHALTER and USE 1 open the application and are played through in the
// next test.
TEST(EmigrationOffice, Table) {
  CheckRoom(kOffice, {
                         {"LOOK AROUND", Shows("bis in den Helm gewachsen")},
                         {"LOOK BEAMTER", Shows("Hr. Stempelmann")},
                         {"PUSH 2", Shows("Er ist Beamter.")},
                         {"GO 2", Gives(Reply::NoNeed)},
                         {"LOOK UHR", Shows("fuenf vor zwoelf")},
                         {"USE 3", Shows("\"MAHLZEIT!\"")},
                         {"PUSH WANDUHR", Shows("\"MAHLZEIT!\"")},
                         {"LOOK FORMULARE", Shows("Es hat 48 Seiten.")},
                         {"TAKE 4", Shows("auf Klingonisch")},
                         {"LOOK SCHALTER", Gives(Reply::Look, "der Schalter")},
                         {"GO TUER", Moves("Weltraumhafen")},
                         {"GO 5", Moves("Weltraumhafen")},
                         {"KARTE", Shows("Kuhdorf Sued")},
                         {"GO 6", Nothing()},
                     });
}

// Every answer ends with the player back in the office and his record as
// it was: nobody gets a stamp.
TEST(EmigrationOffice, TheApplicationIsAlwaysTurnedDown) {
  // Route lists texts that must appear in this order. In the third case answer 3 brings "Das sagen
  // sie alle." and then still the form A-38, where answer 2 ends in "NAECHSTER!"; in the second
  // case the same 2 after a 2 brings the processing time instead. In the last case 9 is no valid
  // choice, so the list with "1. Zum Mars." has to come twice before 4 leaves.
  struct Case {
    std::string Keys;
    std::vector<std::string> Route;
  } cases[] = {
      {"TALK BEAMTER\r\r1\r\r1\r\r", {"wohin solls denn gehn?", "A-38/Weltraum", "ABGELEHNT!"}},
      {"GO SCHALTER\r\r2\r\r2\r\r", {"wohin solls denn gehn?", "A-38/Weltraum", "Bearbeitungszeit: zwei- bis"}},
      {"USE 1\r\r3\r\r\r2\r\r", {"wohin solls denn gehn?", "Das sagen sie alle.", "A-38/Weltraum", "NAECHSTER!"}},
      {"TALK 2\r\r4\r\r", {"wohin solls denn gehn?", "Gucken kostet nix."}},
      {"TALK 2\r\r9\r4\r\r", {"wohin solls denn gehn?", "1. Zum Mars.", "1. Zum Mars.", "Gucken kostet nix."}},
  };
  for (const Case& c : cases) {
    Scenario s;
    PlayFrom(s, "Ausreisebuero", c.Keys, John("Ausreisebuero"));
    const std::string out = VisibleText(s.Sent());
    size_t at = 0;
    for (const std::string& step : c.Route) {
      at = out.find(step, at);
      ASSERT_NE(at, std::string::npos) << c.Keys << ": " << step;
      // Stepping past the match keeps a repeated step from finding itself again: the second "1.
      // Zum Mars." must be a second printing of the list.
      ++at;
    }
    // The search starts behind the last step, because the office's text was already printed on
    // entry and would otherwise satisfy the check without any return.
    EXPECT_NE(out.find(kOffice.FirstLine, at), std::string::npos) << c.Keys;
    EXPECT_EQ(gSession.Player.Location, "Ausreisebuero");
    EXPECT_EQ(gSession.Player.Money, 100);
    EXPECT_THAT(out, Not(HasSubstr("Not Available this Time")));
  }
}

// The train is object 4 and the stairs are object 5. Only looking at the train and talking to it
// are checked here, as riding it ends in another room and has its own test.
TEST(Underground, Table) {
  CheckRoom(kUnderground, {
                              {"LOOK AROUND", Shows("\"VOZO STINKT\"")},
                              {"LOOK FAHRPLAN", Shows("UNDERGROUND - LINIE U1")},
                              {"GO 1", Gives(Reply::NoNeed)},
                              {"USE AUTOMAT", Shows("Dann eben schwarz fahren...")},
                              {"LOOK 2", Shows("\"Immer noch defekt\"")},
                              {"TALK PUNK", Shows("Haste ma nen Credit?")},
                              {"LOOK 3", Shows("IS NOT DEAD")},
                              {"PUSH PUNK", Shows("dreht sich auf die andere Seite")},
                              {"LOOK U-BAHN", Shows("\"U1 WELTRAUMHAFEN\"")},
                              {"TALK 4", Gives(Reply::Talk, "die U-Bahn")},
                              {"GO TREPPE", Moves("Lowmemsquare")},
                              {"GO 5", Moves("Lowmemsquare")},
                              {"KARTE", Shows("Sector C,D")},
                              {"GO 6", Nothing()},
                          });
}

// Three spellings and the number must all reach the same train. The second Enter gets past the
// announcement, and only then is the location the spaceport.
TEST(Underground, TheTrainRunsOutToTheSpaceport) {
  for (const char* line : {"GO U-BAHN", "GO UBAHN", "USE 4", "GO BAHN"}) {
    Scenario s;
    PlayFrom(s, "Underground", std::string(line) + "\r\r");
    EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("\"Weltraumhafen Kuhdorf. Endstation.")) << line;
    EXPECT_EQ(gSession.Player.Location, "Weltraumhafen") << line;
  }
}

// The same words GO U-BAHN mean the way down when typed on the square, but the ride to the
// spaceport when typed on the platform. GO 7 pins the stairs as the square's last object.
TEST(Underground, TheLowmemsquareHasItsStairsDown) {
  CheckRoom(kLowmem, {
                         {"GO 6", Moves("Underground")},
                         {"GO U-BAHN", Moves("Underground")},
                         {"GO ABGANG", Moves("Underground")},
                         {"LOOK 6", Gives(Reply::Look, "die U-Bahn")},
                         {"GO 7", Nothing()},
                     });
}

}  // namespace
