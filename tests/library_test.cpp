// The library of the island (routine 66), reached from the island's main
// street by the name its map shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_support.h"
#include "room_check.h"

using namespace testing_zox;

namespace {

// The room's own name has "Bibelo" in it, unlike the word on the map, so the way in has to know
// both spellings.
const RoomUnderTest kLibrary{"Bibelothek", "[BIBELOTHEK] Du bist hintenrum in die Bibelothek von Zim Brottel"};
// The street is both the way in and the place the library's door leads to.
const RoomUnderTest kIslandStreet{"Inselmainstreet", "[INSEL MAiNSTREET] Du siehst eine menge Laeden"};

// The travel guide answers to its own name beside the shelves, and its "GO KOENIG" is the command
// that works on the street of Niberun. SESSEL and LESEECKE must give the same bookmark text. The
// way out has two names and the number 4, while 5 is past the end. The line break inside "lieber
// im\r\nRegal" is part of the expected text, so rewrapping it breaks the row.
TEST(Library, Table) {
  CheckRoom(kLibrary, {
                          {"LOOK AROUND", Shows("(gilt auch fuer Holzwuermer)")},
                          {"LOOK REGALE", Shows("\"Die Bibel fuer Vozos (mit Bildern)\"")},
                          {"LOOK 1", Shows("zerlesener Reisefuehrer")},
                          {"TAKE BIBELN", Shows("Ausleihen nur mit Leseausweis!")},
                          {"SIT REGAL", Nothing()},
                          {"LOOK REISEFUEHRER", Shows("(GO KOENIG)")},
                          {"TAKE REISEFUEHRER", Shows("lieber im\r\nRegal laesst")},
                          {"TALK BIBELOTHEKARIN", Shows("\"PSSSSSSSST!!!\"")},
                          {"USE 2", Gives(Reply::Use)},
                          {"LOOK FRAU", Shows("\"Frau Psst\"")},
                          {"PUSH 2", Shows("Du hoerst sofort damit auf.")},
                          {"SIT SESSEL", Shows("ein Lesezeichen")},
                          {"USE LESEECKE", Shows("ein Lesezeichen")},
                          {"LOOK 3", Shows("eine Bibel.")},
                          {"GO TUER", Moves("Inselmainstreet")},
                          {"GO MAINSTREET", Moves("Inselmainstreet")},
                          {"GO 4", Moves("Inselmainstreet")},
                          {"KARTE", Shows("Zim Brottel")},
                          {"GO 5", Nothing()},
                      });
}

// The map shows the library at the end of the Buchstrasse, which stays
// closed.
TEST(Library, TheIslandsMainStreetLeadsThereByTheMapsName) {
  // Both spellings are accepted for GO, but LOOK does not know the library from outside. The
  // Buchstrasse must answer that it is not available instead of being ignored.
  CheckRoom(kIslandStreet, {
                               {"GO BIBLIOTHEK", Moves("Bibelothek")},
                               {"GO BIBELOTHEK", Moves("Bibelothek")},
                               {"GO BUCHSTRASSE", Gives(Reply::NotAvailable)},
                               {"LOOK BIBLIOTHEK", Nothing()},
                           });
}

}  // namespace
