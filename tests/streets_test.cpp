// The streets of the routines 35 and 36: the Parkstrasse between the
// Lowmemsquare, the job office and the empty street, and the Seestrasse
// down to the harbour past the car park.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_support.h"
#include "room_check.h"

using namespace testing_zox;
using session::gSession;

namespace {

// The texts write umlauts as two letters, as in fuehrt or Hoechstparkdauer, and the expected
// fragments further down have to follow the same spelling.
const RoomUnderTest kPark{"Parkstrasse", "[PARKSTRASSE] Die Parkstrasse macht ihrem Namen alle Ehre"};
const RoomUnderTest kSee{"Seestrasse", "[SEESTRASSE] Die Seestrasse fuehrt am Wasser entlang"};

// Exits are tried by number and by word, because both must reach the same place: GO 3 and GO
// LOWMEMSQUARE each expect Lowmemsquare. The job office has two words, BUERO and AUFTRAGSBUERO,
// and both stand here beside its number 4.
TEST(Parkstrasse, ObjectTable) {
  // The highest object number used is 7, the Lazarett, so GO 8 is the first number past the table
  // and expects Nothing. An object added to this street would take that number, and the last row
  // would have to move up with it.
  CheckRoom(kPark, {
                       {"GO 3", Moves("Lowmemsquare")},
                       {"GO LOWMEMSQUARE", Moves("Lowmemsquare")},
                       {"GO 4", Moves("Auftrags Buero")},
                       {"GO BUERO", Moves("Auftrags Buero")},
                       {"GO AUFTRAGSBUERO", Moves("Auftrags Buero")},
                       {"GO 5", Moves("Leerstrasse")},
                       {"GO 6", Moves("Seestrasse")},
                       {"GO SEESTRASSE", Moves("Seestrasse")},
                       {"LOOK 6", Gives(Reply::Look, "die Seestrasse")},
                       {"TALK 4", Gives(Reply::Talk, "das Auftragsbuero")},
                       {"GO AUTOS", Gives(Reply::NoNeed)},
                       {"LOOK AUTO", Shows("siebzehn Strafzettel")},
                       {"TAKE 1", Shows("Die sind alle abgeschlossen.")},
                       {"USE PARKUHR", Shows("ABGELAUFEN")},
                       {"LOOK 2", Shows("Hoechstparkdauer 1 Std.")},
                       {"TAKE UHR", Shows("Die ist einbetoniert.")},
                       {"PUSH 2", Gives(Reply::Push)},
                       {"LOOK AROUND", Shows("Suche\r\nstarke Leute fuer gut bezahlte Arbeit")},
                       {"KARTE", Shows("Sector C,D")},
                       {"GO 7", Moves("Lazarett")},
                       {"GO LAZARETT", Moves("Lazarett")},
                       {"LOOK 7", Gives(Reply::Look, "das Lazarett")},
                       {"GO 8", Nothing()},
                   });
}

// The way back to the Parkstrasse is number 4 here, while the Parkstrasse lists this street as its
// number 6, so renumbering one room leaves the other room's rows alone.
TEST(Seestrasse, ObjectTable) {
  // The gull's TAKE row has a CR LF inside the expected text, between Die and Moewe. It therefore
  // fixes where the line breaks as well as the words, and a new line width can fail it.
  CheckRoom(kSee, {
                      {"GO HAFEN", Moves("Hafen")},
                      {"GO 1", Moves("Hafen")},
                      {"GO 3", Moves("Parkplatz")},
                      {"GO PARKPLATZ", Moves("Parkplatz")},
                      {"GO 4", Moves("Parkstrasse")},
                      {"TALK MOEWE", Shows("KRAEAEAEH!")},
                      {"LOOK 2", Shows("so fett wie ein Suppenhuhn")},
                      {"TAKE MOEWE", Shows("Die\r\nMoewe gewinnt.")},
                      {"PUSH 2", Shows("ein kleines Geschenk da")},
                      {"GO MOEWE", Gives(Reply::NoNeed)},
                      {"LOOK 3", Gives(Reply::Look, "der Parkplatz")},
                      {"LOOK AROUND", Shows("Gummistiefel")},
                      {"GO 5", Moves("Lager")},
                      {"GO LAGERHALLE", Moves("Lager")},
                      {"TALK 5", Gives(Reply::Talk, "die Lagerhalle")},
                      {"GO 6", Nothing()},
                  });
}

}  // namespace
