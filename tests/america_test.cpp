// The American village: its main street, the petrol station and the mayor's
// house, table by table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/room.h"
#include "engine_support.h"
#include "room_check.h"
#include "walk_support.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;

namespace {

// The first string is the room's name, the same one that Moves expects and that the player's
// record keeps as Location; the second is the opening of the room's screen text. The texts are
// compared as they stand, so the game's own spelling, such as "verlassende", has to stay.
const RoomUnderTest kAmerika{"Amerika", "[AMERIKA/HAUPTSTRASSE]  Du siehst eine Handvoll Haeuser"};
const RoomUnderTest kTankstelle{"Tankstelle", "Du kommst an eine verlassende Tankstelle"};
const RoomUnderTest kHaus{"Krondels Haus", "[HAUS DES BUERGERMEISTERS] Du bist in einem Vorzimmer"};

// Word and number are two ways to the same object: GO HAUS and GO 2 both lead to Krondels Haus,
// and "go 1" shows that case does not matter. The answers differ by object, so rows cannot be
// copied from one to the next: USE 4 rides the bus just as GO BUS does, while USE 1 and USE WEG
// only give the stock reply. PUSH HAUS and GO 6 pin down lines that must stay without effect.
TEST(America, MainStreet) {
  CheckRoom(kAmerika, {
                          {"GO TANKSTELLE", Moves("Tankstelle")},
                          {"go 1", Moves("Tankstelle")},
                          {"USE 1", Gives(Reply::Use)},
                          {"LOOK TANKSTELLE", Gives(Reply::Look, "die Tankstelle")},
                          {"TALK 1", Gives(Reply::Talk, "die Tankstelle")},
                          {"PUSH 1", Gives(Reply::Push)},
                          {"GO HAUS", Moves("Krondels Haus")},
                          {"GO 2", Moves("Krondels Haus")},
                          {"LOOK 2", Gives(Reply::Look, "das Haus")},
                          {"TAKE HAUS", Gives(Reply::Take)},
                          {"PUSH HAUS", Nothing()},
                          {"PUSH 2", Nothing()},
                          {"GO LADEN", Moves("Amerika Laden")},
                          {"GO 3", Moves("Amerika Laden")},
                          {"TALK LADEN", Gives(Reply::Talk, "der Laden")},
                          {"GO BUS", Moves("Busstation Kuhd.")},
                          {"USE 4", Moves("Busstation Kuhd.")},
                          {"LOOK BUS", Gives(Reply::Look, "der Bus")},
                          {"GO WEG", Moves("Ufo")},
                          {"GO 5", Moves("Ufo")},
                          {"USE WEG", Gives(Reply::Use)},
                          {"TALK 5", Gives(Reply::Talk, "der Weg")},
                          {"GO 6", Nothing()},
                          {"LOOK AROUND", Nothing()},
                          {"KARTE", Shows("Kuhdorf Sued")},
                          {"STATUS", Shows("Item 9")},
                      });
}

// The village is the one object here, as number 1. The dogs have no entry of their own, so LOOK
// HUNDE does nothing, and neither does GO 2.
TEST(America, PetrolStation) {
  CheckRoom(kTankstelle, {
                             {"TALK DORF", Gives(Reply::Talk, "das Dorf")},
                             {"LOOK 1", Gives(Reply::Look, "das Dorf")},
                             {"PUSH DORF", Gives(Reply::Push)},
                             {"TAKE 1", Gives(Reply::Take)},
                             {"USE DORF", Gives(Reply::Use)},
                             {"GO DORF", Moves("Amerika")},
                             {"GO 1", Moves("Amerika")},
                             {"LOOK HUNDE", Nothing()},
                             {"GO 2", Nothing()},
                         });
}

// A valid number is not enough, the verb has to fit too: GO 1 and LOOK 3 do nothing, although 1
// are the books and 3 is the exit. Looking at the sign is left to the next test, because its text
// runs over several lines.
TEST(America, TheMayorsHouse) {
  CheckRoom(kHaus, {
                       {"GO AUSGANG", Moves("Amerika")},
                       {"GO 3", Moves("Amerika")},
                       {"LOOK BUECHER", Shows("[BUECHER] Die Buecher handeln von irgendwelchen UFO Phaenomenen...")},
                       {"LOOK 1", Shows("[BUECHER] Die Buecher handeln von irgendwelchen UFO Phaenomenen...")},
                       {"TALK SCHILD", Nothing()},
                       {"TAKE SCHILD", Nothing()},
                       {"TALK 2", Nothing()},
                       {"GO 1", Nothing()},
                       {"LOOK 3", Nothing()},
                       {"LIST", Shows("Zwerg")},
                   });
}

TEST(America, TheMayorsSign) {
  for (const char* line : {"LOOK SCHILD", "look 2"}) {
    Scenario s;
    PlayFrom(s, "Krondels Haus", std::string(line) + "\r");
    // The match covers the line breaks and the indent, so a changed wrap fails as well as a
    // changed word.
    EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("[SCHILD] Du siehst dir das Schild an. Darauf steht:\r\n\r\n"
                                                 "        KEIN ANSCHLUSS UNTER DIESER NUMMER\r\n\r\n"
                                                 "Das soll wohl bedeuten das der Buergermeister zur Zeit nicht\r\n"
                                                 "da ist...\r\n"))
        << line;
  }
}

TEST(America, ANewPlayerGoesByBusToTheVillageAndComesBackThere) {
  Scenario s;
  // The empty list means that no player is on file yet, hence kNewPlayer in front. The rest is one
  // string of keys read in order: a pause added to or dropped from a room on the way shifts every
  // key behind it.
  LogIn(s, {}, kNewPlayer +
         "GO 5\r2\r\r\r"  // the bus to Kuhdorf
         "GO DORF\r"
         "KARTE\r\r"
         "GO 1\rLOOK 1\r\rGO 1\r"       // the petrol station
         "GO HAUS\rLOOK 2\r\rLOOK 1\r\rGO 3\r"  // the mayor's house
         "GO WEG\rTALK 3\r\rGO 5\r"     // the saucer and back
         "EXIT\r");
  EXPECT_EQ(s.Run(), 0);
  // The texts stand in the order in which the keys bring them up. The main street appears four
  // times: on arrival, then after the petrol station, the mayor's house and the saucer.
  ExpectRoute(VisibleText(s.Sent()),
              {"[MAINSTREET WEST]", "[BUSSTATION KUHDORF]", "[AMERIKA/HAUPTSTRASSE]", "Kuhdorf Sued",
               "Du kommst an eine verlassende Tankstelle", "[AMERIKA/HAUPTSTRASSE]", "[HAUS DES BUERGERMEISTERS]",
               "KEIN ANSCHLUSS UNTER DIESER NUMMER", "Die Buecher handeln von irgendwelchen UFO Phaenomenen",
               "[AMERIKA/HAUPTSTRASSE]", "[UFO]", "Euren Buergermeister haben", "[AMERIKA/HAUPTSTRASSE]",
               "Thanx for Playing ZOX!ZUB"});
  const auto users = ReadUsers(s);
  // ASSERT ends the test here, since users[0] below needs a record to exist.
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Location, "Amerika");
  EXPECT_EQ(users[0].Money, 100);  // nothing here changes the player's values

  // The second session starts from the very records the first one left on file. The village must
  // come up without the gate's welcome, which proves that the stored Location was used.
  Scenario again;
  LogIn(again, users, "EXIT\r");
  EXPECT_EQ(again.Run(), 0);
  const std::string second = VisibleText(again.Sent());
  EXPECT_THAT(second, HasSubstr("[AMERIKA/HAUPTSTRASSE]"));
  EXPECT_THAT(second, testing::Not(HasSubstr("Welcome on ZOX Land")));
}

}  // namespace
