// New players through the whole program into the cemetery, the canal and
// the temple quarter, through their scenes, out with EXIT and back in the
// next time where they saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_support.h"

using namespace testing_zox;
using testing::HasSubstr;
using testing::Not;

namespace {

// The caller's screens, which must show `route` in this order.
void ExpectRoute(const std::string& out, std::initializer_list<const char*> route) {
  size_t at = 0;
  for (const char* step : route) {
    const size_t next = out.find(step, at);
    ASSERT_NE(next, std::string::npos) << step;
    at = next;
  }
}

// The next login of the saved character: straight into `room`, without the
// town gate, then `keys`.
std::string LogInAgain(const std::vector<players::PlayerRecord>& users, const std::string& room,
                       const std::string& keys = "EXIT\r") {
  Scenario again;
  WriteUsers(again, users);
  again.Caller("JOHN", "SMITH");
  again.Keys("Lpw\r" + keys);
  EXPECT_EQ(again.Run(), 0);
  const std::string out = VisibleText(again.Sent());
  EXPECT_THAT(out, HasSubstr(room));
  EXPECT_THAT(out, Not(HasSubstr("Welcome on ZOX Land")));
  return out;
}

const char* kNewPlayer = "Lpw\rJMZwerg\r";  // a new user, male, a dwarf

TEST(Walkthrough, IntoTheCemeteryAndVozosHotDog) {
  Scenario s;
  s.Caller("JOHN", "SMITH");
  s.Keys(std::string(kNewPlayer) +
         "REIN\r"
         "GO 3\r"            // the cemetery
         "LOOK 3\r\r"
         "GO 1\r"            // the crypt
         "GO 1\r\r"          // its posters
         "GO 2\rGO 1\rGO 3\r"  // the kitchen and back
         "GO 2\r"            // the outhouse
         "USE KLO\rJ\rNJ\r"  // a J, then down and up again
         "GO 2\rGO 3\r"      // the graves
         "LOOK 1\r\r"
         "GO 2\rGO 6\r"      // the hot-dog stand
         "BUY 1\r\r\r"
         "EXIT\r");
  EXPECT_EQ(s.Run(), 0);
  ExpectRoute(VisibleText(s.Sent()),
              {"[MAINSTREET WEST]", "[FRiEDHOF]", "nach Leiche stinkende Graeber", "[VOZO`S GRUFT]",
               "vOZO FOR PRAESIDENT", "[EINBAUKUECHE]", "[VOZO`S GRUFT]", "[FRiEDHOF]", "[DAS KLO]",
               "Du bist echt ein Schwein.", "Willst du aus dem Klo auftauchen? (J/N)",
               "dich mir Kopierer-gefaelschtem-Klopapier ab.", "[DAS KLO]", "[FRiEDHOF]", "[GRAEBER]",
               "<HATSCHI>", "[FRiEDHOF]", "[vOZO BURGER]", "Oki ... du bekommst son Teil", "OK. Du hast das nu...",
               "[vOZO BURGER]", "Thanx for Playing ZOX!ZUB"});
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Location, "HotDog Stand");
  EXPECT_EQ(users[0].Money, 90);
  EXPECT_EQ(users[0].Items[1], "Hotdog");
  LogInAgain(users, "[vOZO BURGER] Du stehst vor einem relativ altem Hot Dog Stand.");
}

// The talk that opens the canal is overheard in the makers' headquarters;
// the bonus command at the gate gives the same flag.
TEST(Walkthrough, DownTheCanalForTheKeyAndThroughThePharmacysLaboratory) {
  Scenario s;
  s.Caller("JOHN", "SMITH");
  s.Keys(std::string(kNewPlayer) +
         "KWEPAL\r"
         "REIN\r"
         "GO 4\rGO 3\rGO 2\r"  // the alley, the square, down the manhole
         "GO 3\r\rN"           // the key glitters; then the sign, not dusted
         "GO 2\rJ\r\r\rN\r"    // the portal and back
         "GO 1\rERFRISCH\r\r\rGO GANG\r"  // the fountain (refreshed or not, back to the corridor)
         "GO 5\rGO 4\rGO 4\rGO 2\r"       // up to the square, the rave street, Mainstreet Sued, the temple
         "GO TUER\r\r"                    // the key opens the small door
         "LOOK AROUND\r\r"
         "GO GANG\r"                      // back into the pharmacy
         "GO 3\rGO 5\rGO 5\rGO 2\r"       // and down again
         "EXIT\r");
  EXPECT_EQ(s.Run(), 0);
  ExpectRoute(VisibleText(s.Sent()),
              {"Welcome on ZOX Land", "[MAINSTREET WEST]", "[DUNKLE GASSE]", "[LOWMEMSQUARE]", "[KANALiSATiON] Du bist",
               "es ist der Schluessel zu den ZK Forschungs", "[SCHiLD] Du siehst ein verstaubtes Schild",
               "[KANALiSATiON] Du bist", "[PORTAL]", "[iM PORTAL]", "Not Available this Time", "[PORTAL]",
               "[KANALiSATiON] Du bist", "[DER BRUNNEN VON ANTiRECOVERY]", "[ERFRiSCHUNG AM BRUNNEN]",
               "[KANALiSATiON] Du bist", "[LOWMEMSQUARE]", "[RAVESTRASSE]", "[MAINSTREET SUED]", "Die Apotheke ist",
               "Du gehst durch einen dunkelen Gang", "[PHARMALABOR]", "Versuchskaninchen", "[PHARMALABOR]",
               "Die Apotheke ist", "[MAINSTREET SUED]", "[RAVESTRASSE]", "[LOWMEMSQUARE]", "[KANALiSATiON] Du bist",
               "Thanx for Playing ZOX!ZUB"});
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Location, "Hauptkanal");
  EXPECT_EQ(users[0].Flags[5], 1);
  EXPECT_EQ(users[0].Flags[6], 1);
  EXPECT_EQ(users[0].Flags[7], 1);
  // found once: the next visit's first line finds nothing
  const std::string again = LogInAgain(users, "[KANALiSATiON] Du bist relativ alleine", "LOOK AROUND\r\rEXIT\r");
  EXPECT_THAT(again, Not(HasSubstr("glitzerndes")));
}

TEST(Walkthrough, ThroughTheTempleTheRaveStreetAndTheDisco) {
  Scenario s;
  s.Caller("JOHN", "SMITH");
  s.Keys(std::string(kNewPlayer) +
         "REIN\r"
         "GO 1\rGO 2\r"             // Mainstreet Sued, the temple
         "LOOK 4\r\r"               // the price list
         "TALK QOZ\r\r1\r\r\r\r"    // the first potion
         "GO TUER\r\r"              // Qoz keeps the player away
         "GO 3\rGO 5\r"             // the rave street
         "TALK PUTZE\rJ\r"
         "LOOK MUELL\r"             // the heap
         "TAKE 1\r\r\r"
         "GO 2\rGO 1\r"             // the disco
         "LOOK AROUND\r\r"
         "GO 2\r"
         "EXIT\r");
  EXPECT_EQ(s.Run(), 0);
  ExpectRoute(VisibleText(s.Sent()),
              {"[MAINSTREET WEST]", "[MAINSTREET SUED]", "Die Apotheke ist", "Leichte Wunden heilen......8 C",
               "Hi! Ich bin Qoz", "1. Was gegen Leichte Wunden.", "Willst du nicht lieber ein Opf",
               "Aehm.. nein Danke", "Feuertropfen", "Die Apotheke ist", "Bleib da gef\x84lligst weg!",
               "[MAINSTREET SUED]", "[RAVESTRASSE]", "Du sprichst sie an, sie dich nicht.. tja..", "[MUELL]",
               "[SCHLUESSEL]", "OK. Du hast das nu...", "[RAVESTRASSE]", "paar Typen (1) stehen vor einer Tuer",
               "[VOR DER DiSCO]", "[RAVESTRASSE]", "Thanx for Playing ZOX!ZUB"});
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Location, "Ravestrasse");
  EXPECT_EQ(users[0].Money, 92);
  EXPECT_EQ(users[0].HitPoints, 100);
  EXPECT_EQ(users[0].Items[1], "Schluessel");  // stored by the EXIT
  LogInAgain(users, "[RAVESTRASSE] Du stehst recht allein auf der Ravestrasse");
}

}  // namespace
