// Qoz's and Olk's flats up the stairs of the high-rise (routines 64, 65).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_support.h"
#include "room_check.h"

using namespace testing_zox;
namespace {

// The location is the key the room is stored under, and the text is what must appear on the
// screen; both flats lead back to the same high-rise.
const RoomUnderTest kQoz{"Qozs Wohnung", "[QOZS WOHNUNG] Du stehst in Qozs Wohnung im 7. Stock."};
const RoomUnderTest kOlk{"Olks Wohnung", "[OLKS WOHNUNG] Du stehst in Olks Wohnung im 12. Stock."};

// Five objects: cauldron, crocodile, cat, shelf and door. REGAL and BUECHER both belong to object
// 4, and GO 6 lies past the door. Most rows expect the flat's own text; TALK KESSEL and GO 4 fall
// back to standard replies. KARTE shows the sector map, as on the festival ground.
TEST(QozsFlat, Table) {
  CheckRoom(kQoz, {
                      {"LOOK AROUND", Shows("\"Trautes Heim, Glueck allein\"")},
                      {"USE KESSEL", Shows("Dir waechst kurz ein drittes Ohr")},
                      {"LOOK 1", Shows("Oder gegen Fussschweiss.")},
                      {"TAKE KESSEL", Shows("gluehend heiss")},
                      {"PUSH 1", Shows("in eine Kroete verwandeln")},
                      {"TALK KESSEL", Gives(Reply::Talk, "der Kessel")},
                      {"TALK KROKODIL", Shows("Es ist ja\r\nausgestopft.")},
                      {"LOOK 2", Shows("Mitbringsel aus dem Kanal, 1994")},
                      {"PUSH KROKODIL", Shows("ein alter Golfball")},
                      {"TALK KATZE", Shows("Miez, miez, miez")},
                      {"LOOK 3", Shows("\"MIKROWELLE\"")},
                      {"TAKE KATZE", Shows("Sie wiegt eine Tonne")},
                      {"LOOK REGAL", Shows("\"Kochen mit Froeschen\"")},
                      {"TAKE BUECHER", Shows("Es beisst dich.")},
                      {"GO 4", Gives(Reply::NoNeed)},
                      {"GO TUER", Moves("Hochhaus")},
                      {"GO 5", Moves("Hochhaus")},
                      {"KARTE", Shows("Sector C,D")},
                      {"GO 6", Nothing()},
                  });
}

// The objects are the pizza boxes, the modems, Olk himself, the poster and the door, in that
// order. Olk counts as an object like the others: TALK and PUSH have their own texts, but TAKE 3
// gets the standard reply. PIZZA and PIZZAKARTONS name the same thing. The door is 5 here as in
// the other flat, so GO 6 finds nothing.
TEST(OlksFlat, Table) {
  CheckRoom(kOlk, {
                      {"LOOK AROUND", Shows("24 Stunden online. Olk auch.")},
                      {"LOOK PIZZAKARTONS", Shows("der unterste Karton ist von 1994")},
                      {"TAKE PIZZA", Shows("kalt, hart und")},
                      {"USE MODEMS", Shows("da is grad wer online!")},
                      {"LOOK 2", Shows("Vozo hat's geklaut.")},
                      {"TALK OLK", Shows("ZOX!ZUB heisst das. Schon mal gespielt?")},
                      {"LOOK 3", Shows("Ich habe immer Recht")},
                      {"PUSH OLK", Shows("Er tippt im Liegen weiter.")},
                      {"TAKE 3", Gives(Reply::Take)},
                      {"LOOK POSTER", Shows("WE MAKE MUDS - NOT WAR")},
                      {"TALK 4", Gives(Reply::Talk, "das Poster")},
                      {"GO TUER", Moves("Hochhaus")},
                      {"GO 5", Moves("Hochhaus")},
                      {"KARTE", Shows("Sector C,D")},
                      {"GO 6", Nothing()},
                  });
}

}  // namespace
