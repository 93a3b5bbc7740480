// The room routines at the edges of the world: the high-rise (63) and the
// flying saucer (33).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/room.h"
#include "engine_support.h"
#include "room_check.h"
#include "world/routines.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;

namespace {

// The second string is only the start of the room's first line. The stairs test counts it through
// FirstLine to see how often the hall was printed.
const RoomUnderTest kHochhaus{"Hochhaus", "[HOCHHAUS] Du stehst in der Eingangshalle eines grauen"};

// Words and numbers are two names for one object: 1 is the letterboxes, 2 the lift, 3 the stairs,
// 4 the way to Leerstrasse. "GO 5" lies one past the last number and must match nothing, so a new
// object here needs that row moved up. Going to the stairs opens a menu that reads further input;
// the next test plays it.
TEST(HighRise, Table) {
  CheckRoom(kHochhaus, {
                           {"LOOK AROUND", Shows("[AROUND] Die Halle ist leer")},
                           {"LOOK BRIEFKAESTEN", Shows("    QOZ ....................... 7. Stock")},
                           {"look 1", Shows("    OLK ....................... 12. Stock")},
                           {"USE 1", Shows("Du hast nix zum Einwerfen.")},
                           {"GO 1", Gives(Reply::NoNeed)},
                           {"TALK BRIEFKASTEN", Gives(Reply::Talk, "die Briefkaesten")},
                           {"GO FAHRSTUHL", Shows("Der Fahrstuhl kommt nicht. Er kommt nie.")},
                           {"USE LIFT", Shows("Der Fahrstuhl kommt nicht. Er kommt nie.")},
                           {"LOOK 2", Shows("AUSSER BETRIEB - seit 1989 - Die Hausverwaltung")},
                           {"PUSH 2", Gives(Reply::Push)},
                           {"LOOK TREPPE", Shows("Eine Treppe mit gruenem Linoleum.")},
                           {"TALK 3", Gives(Reply::Talk, "die Treppe")},
                           {"GO LEERSTRASSE", Moves("Leerstrasse")},
                           {"GO 4", Moves("Leerstrasse")},
                           {"TAKE 4", Gives(Reply::Take)},
                           {"KARTE", Shows("Sector C,D")},
                           {"GO 5", Nothing()},
                       });
}

// Covers the choices of the stairs menu: an unknown number, 0 to go back, and 1 and 2 for the
// flats.
TEST(HighRise, TheStairsLeadToTheTwoFlatsOrBackIntoTheHall) {
  {
    Scenario s;
    // 7 is no floor: the stairs again; 0 back into the hall.
    PlayFrom(s, "Hochhaus", "GO TREPPE\r7\r0\r");
    const std::string out = VisibleText(s.Sent());
    // One printing comes from GO TREPPE and one from the repeat after 7; the 0 adds none.
    EXPECT_EQ(Count(out, "[TREPPENHAUS] Du keuchst die Treppe hoch."), 2u);
    // Printed on arrival and once more after the 0. The location alone would prove little, since
    // the player began in Hochhaus.
    EXPECT_EQ(Count(out, kHochhaus.FirstLine), 2u);
    EXPECT_EQ(gSession.Player.Location, "Hochhaus");
  }
  // Qoz's flat is routine 64, Olk's 65.
  for (const auto& [choice, routine] : {std::pair{"1", 64}, std::pair{"2", 65}}) {
    // The expected place is looked up by routine number, so the test follows the room table if a
    // flat's location is renamed there.
    const std::string flat(world::RoutineRoom(routine).Location);
    Scenario s;
    PlayFrom(s, "Hochhaus", "USE 3\r" + std::string(choice) + "\r");
    EXPECT_EQ(gSession.Player.Location, flat) << choice;
    // Guards against a flat that sets its location but only answers with the NotAvailable reply.
    EXPECT_EQ(RepliesIn(VisibleText(s.Sent()), Reply::NotAvailable), 0u) << choice;
  }
}

}  // namespace

namespace {

const RoomUnderTest kUfo{"Ufo", "[UFO] Am Ende des gruenlich schimmernden Weges"};

// Numbers run from 1, the saucer, to 5, the path to Amerika; "GO 6" is the first that must match
// nothing. Commands that open the button menu, such as "GO UFO" or "PUSH 2", are left to the
// flight test.
TEST(Ufo, Table) {
  CheckRoom(kUfo, {
                      {"LOOK AROUND", Shows("[AROUND] Das Maisfeld ist bis auf die Kornkreise")},
                      {"LOOK UFO", Shows("Eine echte fliegende Untertasse")},
                      {"PUSH 1", Shows("die Untertasse wackelt ein bissel")},
                      {"TALK UNTERTASSE", Gives(Reply::Talk, "die Untertasse")},
                      {"LOOK PULT", Shows("Vier dicke Knoepfe")},
                      {"TALK MAENNCHEN", Shows("Euren Buergermeister haben")},
                      {"LOOK 3", Shows("I LOVE KUHDORF")},
                      {"TAKE ALIEN", Shows("beisst dir in den Finger")},
                      {"PUSH 3", Shows("Das merk ich mir, Erdling!")},
                      {"GO 3", Gives(Reply::NoNeed)},
                      {"LOOK KORNKREISE", Shows("VOZO WAR HIER")},
                      {"GO WEG", Moves("Amerika")},
                      {"GO 5", Moves("Amerika")},
                      {"KARTE", Shows("Kuhdorf Sued")},
                      {"GO 6", Nothing()},
                  });
}

// The cases also vary the way to the menu: GO UFO, USE PULT, PUSH 2 and USE 1 must all reach the
// buttons.
TEST(Ufo, TheButtonsFlyToTheIslandTheEmptyStreetAndTheSpaceport) {
  struct Case {
    std::string Keys;
    std::string Shown;
    std::string Arrival;
  } cases[] = {
      {"GO UFO\r1\r\r", "*PLATSCH*", "Inselhafen"},
      {"USE PULT\r2\r\r", "ein gruener Strahl setzt dich sanft", "Leerstrasse"},
      {"PUSH 2\r3\r\r", "Huebsch geworden, was?", "Ufo"},
      {"GO UFO\r4\r\r", "Der\r\nRest is Sache der Rakete.", "Weltraumhafen"},
      {"USE 1\r9\r0\r", "[STEUERPULT]", "Ufo"},
  };
  for (const Case& c : cases) {
    // A new scenario for each case keeps the text of one flight from satisfying the check of the
    // next.
    Scenario s;
    PlayFrom(s, "Ufo", c.Keys);
    const std::string out = VisibleText(s.Sent());
    // For button 3, and for 9 followed by 0, the player stays in Ufo, so this text is what shows
    // that the menu answered. The text for button 4 includes its line break, which pins the
    // wrapping too.
    EXPECT_THAT(out, HasSubstr(c.Shown)) << c.Keys;
    EXPECT_EQ(gSession.Player.Location, c.Arrival) << c.Keys;
  }
}

}  // namespace
