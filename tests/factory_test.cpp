// FLiMMoR's works on the Seestrasse: the warehouse (routine 50), the letter
// factory (67) and his house (71) with its bedroom (68), box room (69)
// and kitchen (70).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_support.h"
#include "room_check.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;

namespace {

// The first string is the name under which the location is stored, and also what Moves expects as
// a target; the second is the beginning of the room's text. The last test of this file reads the
// latter as FirstLine to follow the way through the rooms, so a changed title has to be changed
// only here.
const RoomUnderTest kLager{"Lager", "[LAGER] Du stehst in einer riesigen, staubigen Lagerhalle"};
const RoomUnderTest kFabrik{"Fabrik", "[FABRIK] Du stehst in FLiMMoRs Buchstabenfabrik."};
const RoomUnderTest kHaus{"FLiMMoRS Haus", "[FLiMMoRS HAUS] Du stehst in der Diele von FLiMMoRs Villa."};
// Its name has 21 characters and is stored cut to 20.
const RoomUnderTest kSchlafzimmer{"FLiMMORS Schlafzimme", "[SCHLAFZIMMER] FLiMMoRs Schlafzimmer."};
// FLiMMORS with a capital O in the three side rooms, but FLiMMoRS in the hall: the names differ in
// the data, and the Moves targets below keep that difference.
const RoomUnderTest kKammer{"FLiMMORS Kammer", "[KAMMER] Eine winzige Kammer ohne Fenster."};
const RoomUnderTest kKueche{"FLiMMORS Kueche", "[KUECHE] FLiMMoRs Kueche."};

// Pairs a typed line with its outcome: a piece of text, a new location or nothing. The exits are
// tried by word and by number, GO TUER and GO 4 both leading to the factory. GO 6 lies one past
// the last exit, 5, and must do nothing.
TEST(Warehouse, Table) {
  // Where an expected text contains \r\n, the line break belongs to the check: wrapping the room's
  // text differently breaks the row even if the words stay the same.
  CheckRoom(kLager, {
                        {"LOOK AROUND", Shows("Inventur: 1 mal im")},
                        {"LOOK KISTEN", Shows("wird im ZOX!ZUB nicht gebraucht")},
                        {"TAKE 1", Shows("hundert Punkte in den")},
                        {"USE GABELSTAPLER", Shows("Der Motor\r\nhustet")},
                        {"LOOK 2", Shows("Auf der Gabel liegt ein Kissen.")},
                        {"TALK ARBEITER", Shows("Schicht is um sechs")},
                        {"LOOK LAGERARBEITER", Shows("FLiMMoRs BUCHSTABENFABRIK - seit 1997")},
                        {"PUSH 3", Shows("Noch fuenf Minuten, Mama")},
                        {"GO TUER", Moves("Fabrik")},
                        {"GO 4", Moves("Fabrik")},
                        {"GO ROLLTOR", Moves("Seestrasse")},
                        {"GO 5", Moves("Seestrasse")},
                        {"KARTE", Shows("Sector C,D")},
                        {"GO 6", Nothing()},
                    });
}

// FENSTER and VILLA must give the same text, being two words for one view. The numbers run on from
// the things to the exits: 5 is the house, 6 the warehouse, and 7 no longer exists.
TEST(LetterFactory, Table) {
  CheckRoom(kFabrik, {
                         {"LOOK AROUND", Shows("Ae, Oe, Ue: 0 (Gott sei Dank)")},
                         {"LOOK FLIESSBAND", Shows("die\r\nBuchstaben fuer die Texte vom ZOX!ZUB gemacht!")},
                         {"TAKE 1", Shows("huepft zurueck aufs Band")},
                         {"USE PRESSE", Shows("genug Ausrufezeichen!!!!!!!")},
                         {"LOOK 2", Shows("Letternpresse 2000 - Bj. 1897")},
                         {"TALK VORARBEITER", Shows("das Spiel kann keine Umlaute")},
                         {"PUSH 3", Shows("drei Ue\r\nentkommen vom Band")},
                         {"LOOK FENSTER", Shows("An der Klingel steht \"FLiMMoR\".")},
                         {"LOOK VILLA", Shows("An der Klingel steht \"FLiMMoR\".")},
                         {"GO GARTENTUER", Moves("FLiMMoRS Haus")},
                         {"GO 5", Moves("FLiMMoRS Haus")},
                         {"GO 6", Moves("Lager")},
                         {"KARTE", Shows("Sector C,D")},
                         {"GO 7", Nothing()},
                     });
}

// The hall is the hub: 3, 4 and 5 lead to the side rooms and 6 back to the factory. The bedroom is
// expected under its name cut to 20 characters, as that is what the player's location holds after
// the move.
TEST(FlimmorsHouse, Table) {
  CheckRoom(kHaus, {
                       {"LOOK AROUND", Shows("auf ein bisschen Golf.")},
                       {"LOOK FUSSMATTE", Shows("mit einem L und einem M")},
                       {"TAKE 1", Shows("\"Hier liegt kein Schluessel, Vozo!\"")},
                       {"TALK SPIEGEL", Shows("oben im Turm von Niberun")},
                       {"LOOK 2", Shows("grinst ein Gartenzwerg")},
                       {"GO SCHLAFZIMMER", Moves("FLiMMORS Schlafzimme")},
                       {"GO 3", Moves("FLiMMORS Schlafzimme")},
                       {"GO KAMMER", Moves("FLiMMORS Kammer")},
                       {"GO 4", Moves("FLiMMORS Kammer")},
                       {"GO KUECHE", Moves("FLiMMORS Kueche")},
                       {"GO 5", Moves("FLiMMORS Kueche")},
                       {"GO HAUSTUER", Moves("Fabrik")},
                       {"GO 6", Moves("Fabrik")},
                       {"KARTE", Shows("Sector C,D")},
                       {"GO 7", Nothing()},
                   });
}

// SIT BETT and USE 1 share one answer, while LOOK BETT has its own. The room is entered here by
// its cut name, so the test also needs that name to find the room.
TEST(FlimmorsHouse, TheBedroom) {
  CheckRoom(kSchlafzimmer, {
                               {"LOOK AROUND", Shows("Er hat es\r\nwohl aufgegeben.")},
                               {"SIT BETT", Shows("lauter Zettel mit Ideen fuer ZOX!ZUB 2")},
                               {"USE 1", Shows("lauter Zettel mit Ideen fuer ZOX!ZUB 2")},
                               {"LOOK BETT", Shows("der Abdruck einer Tastatur")},
                               {"USE COMPUTER", Shows("\"FALSCH! Aber guter Versuch.\"")},
                               {"LOOK 2", Shows("NUR NOCH EIN BUG")},
                               {"LOOK SCHRANK", Shows("\"SYSOP\"")},
                               {"TAKE 3", Shows("Die passen dir eh nicht.")},
                               {"GO TUER", Moves("FLiMMoRS Haus")},
                               {"GO 4", Moves("FLiMMoRS Haus")},
                               {"KARTE", Shows("Sector C,D")},
                               {"GO 5", Nothing()},
                           });
}

// LOOK 4 has no text of its own and falls to the generic reply. ReplyLines lists six texts for
// Look; the name is given in small letters as "der Staubsauger", and the second text begins with
// it capitalised: "Der Staubsauger eben."
TEST(FlimmorsHouse, TheBoxRoom) {
  CheckRoom(kKammer, {
                         {"LOOK AROUND", Shows("aufraeumt, fliegt raus.")},
                         {"LOOK DISKETTEN", Shows("\"Steuererklaerung 1993 (nie abgegeben)\"")},
                         {"TAKE 1", Shows("um dich wieder auszugraben")},
                         {"LOOK MODEMS", Shows("Verdaechtiger: VOZO.")},
                         {"USE KARTON", Shows("Nach dem siebten Karton")},
                         {"LOOK 3", Shows("dreimal unterstrichen")},
                         {"USE STAUBSAUGER", Shows("warum er noch nie")},
                         {"LOOK 4", Gives(Reply::Look, "der Staubsauger")},
                         {"GO TUER", Moves("FLiMMoRS Haus")},
                         {"GO 5", Moves("FLiMMoRS Haus")},
                         {"GO 6", Nothing()},
                     });
}

// MASCHINE alone must be understood as the coffee machine, and LOOK answers differently from USE.
// The door is number 5, as in the box room, whereas the bedroom has it at 4.
TEST(FlimmorsHouse, TheKitchen) {
  CheckRoom(kKueche, {
                         {"LOOK AROUND", Shows("Fliesen mit Entenmuster")},
                         {"USE SPUELE", Shows("Da brauchst du einen Bagger")},
                         {"LOOK 1", Shows("Ein\r\nkleiner Schimmelpilz winkt dir zu.")},
                         {"USE KUEHLSCHRANK", Shows("so alt ist, dass er dich gruesst")},
                         {"LOOK 2", Shows("Notvorrat")},
                         {"USE KAFFEEMASCHINE", Shows("Allgemeiner Schutzfehler in KAFFEE.EXE")},
                         {"LOOK MASCHINE", Shows("gescheiterten")},
                         {"LOOK FLYER", Shows("zum 36. Mal in Folge")},
                         {"GO TUER", Moves("FLiMMoRS Haus")},
                         {"GO 5", Moves("FLiMMoRS Haus")},
                         {"GO 6", Nothing()},
                     });
}

// From the Seestrasse through the warehouse and the factory into the house
// and its three rooms, and out the same way.
TEST(FlimmorsHouse, TheWayInFromTheSeestrasse) {
  Scenario s;
  // The same number means something else from room to room. After GO 3 into the bedroom, the first
  // GO 4 leaves it and the second enters the box room; then GO 5 leaves that, enters the kitchen
  // and leaves it again. GO 6 twice leads through the factory to the warehouse, and the last GO 5
  // out to the street.
  PlayFrom(s, "Seestrasse",
           "GO LAGERHALLE\rGO TUER\rGO GARTENTUER\rGO 3\rGO 4\rGO 4\rGO 5\rGO 5\rGO 5\rGO 6\rGO 6\rGO 5\r");
  const std::string out = VisibleText(s.Sent());
  size_t at = 0;
  // The hall stands here four times, once on the way in and once after each side room, so a door
  // that led elsewhere would break the order.
  for (const std::string* step : {&kLager.FirstLine, &kFabrik.FirstLine, &kHaus.FirstLine, &kSchlafzimmer.FirstLine,
                                  &kHaus.FirstLine, &kKammer.FirstLine, &kHaus.FirstLine, &kKueche.FirstLine,
                                  &kHaus.FirstLine, &kFabrik.FirstLine, &kLager.FirstLine}) {
    at = out.find(*step, at);
    // Has to come before the increment: npos plus one wraps round to 0, and the search would start
    // again from the top.
    ASSERT_NE(at, std::string::npos) << *step;
    // One past the start of the match, so the same screen can't be counted for two steps.
    ++at;
  }
  // Looks behind the last warehouse screen, because the walk also began on the Seestrasse and its
  // title may stand at the top of the output.
  EXPECT_THAT(out.substr(at), HasSubstr("[SEESTRASSE]"));
  // Read from the record in memory: no EXIT is typed, the session simply runs out of keys.
  EXPECT_EQ(gSession.Player.Location, "Seestrasse");
}

}  // namespace
