// The king of Niberun in the town hall (routine 49), and the way in from
// the street, which the well's crier names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_support.h"
#include "room_check.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;

namespace {

// The opening line serves twice: for the table, and as the last step of the audience, where it
// proves that the player is back in the room.
const RoomUnderTest kKing{"Beim Koenig", "[THRONSAAL] Du stehst im Thronsaal der Stadtverwaltung von Niberun."};
// The street outside, where the door of the throne room leads and from which the king is reached.
const RoomUnderTest kCastle{"Castle Niberun", "[NIBERUN] Du bist in Niberun. Du stehst mitten auf der Strasse"};

// Things answer to a number as well as a name, so some are tried both ways: THRON and 1, TUER and
// 6. GO 7 lies past the door's number and must do nothing. The king has his own text for TAKE but
// the general reply for SIT.
TEST(King, Table) {
  CheckRoom(kKing, {
                       {"LOOK AROUND", Shows("\"Audienzen: taeglich. Beschwerden: nie.\"")},
                       {"SIT THRON", Shows("Da sitzt schon einer!")},
                       {"USE 1", Shows("Da sitzt schon einer!")},
                       {"TAKE THRON", Shows("Der ist festgeschraubt.")},
                       {"LOOK 1", Shows("mit Goldfarbe Verzierungen")},
                       {"LOOK KOENIG", Shows("Koenig Niberun der Vierzehnte")},
                       {"PUSH 2", Shows("Hellebarden")},
                       {"TAKE KOENIG", Shows("Den Koenig entfuehren?")},
                       {"SIT KOENIG", Gives(Reply::Sit)},
                       {"GO 2", Gives(Reply::NoNeed)},
                       {"TALK NARR", Shows("[HOFNARR] Der Hofnarr schlaegt ein Rad")},
                       {"PUSH HOFNARR", Shows("Der Koenig klatscht begeistert.")},
                       {"LOOK PORTRAIT", Shows("ist das Schlachtfeld ein Buffet")},
                       {"TALK WACHEN", Shows("Das steht so in ihrem")},
                       {"PUSH 5", Shows("Es war eine leere Ruestung.")},
                       {"GO TUER", Moves("Castle Niberun")},
                       {"GO 6", Moves("Castle Niberun")},
                       {"KARTE", Shows("Stadtverwaltung")},
                       {"GO 7", Nothing()},
                   });
}

// The keys ask questions 1 to 3, then send 6, which is not on the menu, and leave with 4. The
// Enters between them page on.
TEST(King, TheAudienceAnswersUntilThePlayerTakesHisLeave) {
  Scenario s;
  PlayFrom(s, "Beim Koenig", "TALK KOENIG\r\r1\r\r2\r\r3\r\r6\r4\r\r");
  const std::string out = VisibleText(s.Sent());
  // Position from which the next step is searched, so the texts must appear in this order and not
  // just somewhere.
  size_t at = 0;
  for (const char* step : {"Was ist dein Begehr?", "1. Ich will Ritter werden!", "Heute ist Mittwoch.",
                           "Als Kind wollte ich Lokfuehrer werden.", "1346", "4. Nix, ich geh dann mal wieder...",
                           "4. Nix, ich geh dann mal wieder...", "mach die Tuer zu, es zieht.", kKing.FirstLine.c_str()}) {
    at = out.find(step, at);
    // Has to stop the test: npos plus one wraps to 0, and the search would start again from the
    // top.
    ASSERT_NE(at, std::string::npos) << step;
    // Moves past the start of the match. Without it the second "4. Nix" would find the first one
    // again, and the repeated menu after the 6 would go unchecked.
    ++at;
  }
  EXPECT_EQ(gSession.Player.Location, "Beim Koenig");
}

// The street of Niberun leads to him by name; the crier at the well says so.
TEST(King, TheStreetOfNiberunLeadsToHim) {
  // From the street the king is a destination for GO, but there is nothing to look at.
  CheckRoom(kCastle, {{"GO KOENIG", Moves("Beim Koenig")}, {"LOOK KOENIG", Nothing()}});
  Scenario s;
  PlayFrom(s, "Brunnen", "LOOK AROUND\r\r");
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("\"Der KOENIG haelt Audienz!"));
}

}  // namespace
