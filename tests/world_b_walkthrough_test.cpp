// New players through the first half of World B, from registration and
// Mainstreet West into each region, through its scenes to what they set,
// EXIT, and a new login that resumes where they stood.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_support.h"

using namespace testing_zox;
using testing::HasSubstr;
using testing::Not;

namespace {

// A new male dwarf JOHN SMITH registers and enters the game.
constexpr const char* kRegisterAndEnter = "Lpw\rJMZwerg\rREIN\r";
// From Mainstreet West by the dark alley and the Lowmemsquare.
constexpr const char* kToParkstrasse = "GO 4\rGO 3\rGO 3\r";

// The screens of `out` in this order.
void ExpectRoute(const std::string& out, std::initializer_list<const char*> route) {
  size_t at = 0;
  for (const char* step : route) {
    const size_t next = out.find(step, at);
    ASSERT_NE(next, std::string::npos) << step;
    at = next;
  }
}

// The stored players after a new session of `keys`.
std::vector<players::PlayerRecord> Play(const std::vector<players::PlayerRecord>& users, const std::string& keys,
                                        std::string* out, bool fresh = false) {
  Scenario s;
  if (fresh) {
    s.Caller("JOHN", "SMITH");
    s.Keys(keys);
  } else {
    LogIn(s, users, keys);
  }
  EXPECT_EQ(s.Run(), 0);
  *out = VisibleText(s.Sent());
  return ReadUsers(s);
}

TEST(WorldBWalkthrough, TheShopsAndTheBank) {
  std::string out;
  auto users = Play({},
                    std::string(kRegisterAndEnter) +
                        "GO LADEN\rTAKE TAUCHERANZUEGE\r\rLOOK 2\r\rGO HOLZTUER\r"
                        "GO SUED\rGO BANK\rLOOK FRAUEN\r\rPUSH MAGAZIN\r\rGO SCHALTER 2\r\rEXIT\r",
                    &out, true);
  ExpectRoute(out, {"[MAINSTREET WEST]", "[DER ABENDTEUERSHOP]", "TAUCHERANZUEGE", "[DER ABENDTEUERSHOP]",
                    "[MAINSTREET WEST]", "[MAINSTREET SUED]", "[BANK]", "[BANK]", "Du wirfst die Magazine runter",
                    "Not Available this Time", "[BANK]", "Thanx for Playing ZOX!ZUB"});
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Location, "In der Bank");
  EXPECT_EQ(users[0].Money, 100);  // nothing here costs anything
  Play(users, "EXIT\r", &out);
  EXPECT_THAT(out, HasSubstr("[BANK] Die betritts die Bank"));
  EXPECT_THAT(out, Not(HasSubstr("Welcome on ZOX Land")));
}

TEST(WorldBWalkthrough, TheJobOfficeTurnsStrengthIntoMoney) {
  std::string out;
  auto users = Play({},
                    std::string(kRegisterAndEnter) + kToParkstrasse +
                        "GO 4\rSAUBER\r\r\r"          // the cleaner: 500 C for 99 strength
                        + kToParkstrasse + "GO BUERO\rSTEINE\r"  // too weak now: the office again
                        "EXIT\r",
                    &out, true);
  ExpectRoute(out, {"[MAINSTREET WEST]", "[DUNKLE GASSE]", "[LOWMEMSQUARE]", "[PARKSTRASSE]",
                    "[AUFTRAGSAGENTUR] Angebote:", "[SAUBERMANN & SOEHNE]", "[KANAELE]", "[MAINSTREET WEST]",
                    "[PARKSTRASSE]", "[AUFTRAGSAGENTUR]", "Was willste nu? STEINE", "[AUFTRAGSAGENTUR]",
                    "Thanx for Playing ZOX!ZUB"});
  EXPECT_THAT(out, Not(HasSubstr("[STEiNBRUCH]")));
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Money, 600);
  EXPECT_EQ(users[0].Strength, 1);
  EXPECT_EQ(users[0].Location, "Auftrags Buero");
  Play(users, "FRIEDEN\rEXIT\r", &out);
  EXPECT_THAT(out, HasSubstr("[AUFTRAGSAGENTUR] Angebote:"));
  EXPECT_THAT(out, Not(HasSubstr("[HUBSCHRAUBER]")));  // 1 is not 10
}

TEST(WorldBWalkthrough, RecruitedAtTheHarbourAndSentToNiberun) {
  std::string out;
  auto users = Play({},
                    std::string(kRegisterAndEnter) + kToParkstrasse +
                        "GO 6\rGO HAFEN\r"
                        "TALK MANN\r\r\r\r1\r\r1\r\r1\r\r\r\r2\r"  // the pass-phrase test and the case
                        "GO STRASSE\rGO 4\rGO 3\rGO GASSE\r"       // back to the dark alley
                        "TALK MANN\r\r3\r\r1\r\r1\r\r2\r\r"       // the man names the contact
                        "GO 2\rGO 4\rGO 3\rGO 3\rGO 6\rGO 1\r"    // and back to the harbour
                        "EXIT\r",
                    &out, true);
  ExpectRoute(out, {"[PARKSTRASSE]", "[SEESTRASSE]", "[HAFEN]", "Du trittst in den Schatten",
                    "MANN ! Wie heisst die Antwort??", "Nagut, hier ist dein Auftrag!", "[HAFEN]", "[SEESTRASSE]",
                    "[DUNKLE GASSE]", "Ok, deine Kontaktperson ist Ilar", "[DUNKLE GASSE]", "[HAFEN]",
                    "Thanx for Playing ZOX!ZUB"});
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Mission, 2);
  EXPECT_EQ(users[0].Flags[3], 1);
  EXPECT_EQ(users[0].Experience, 100);
  EXPECT_EQ(users[0].Location, "Hafen");
  // the next login resumes at the harbour, where the man wants his infos
  Play(users, "TALK MANN\r\r\r\r\r\r\rEXIT\r", &out);
  EXPECT_THAT(out, HasSubstr("[HAFEN]"));
  EXPECT_THAT(out, testing::AnyOf(HasSubstr("hast du die Infos?"), HasSubstr("Was ist mit den Infos?")));
  EXPECT_THAT(out, Not(HasSubstr("Welcome on ZOX Land")));
}

// The way to Niberun runs through Galbar, another part of the world: the
// player of the harbour walk is placed at the inn's door.
TEST(WorldBWalkthrough, TheInnTheRatsAndTheSpray) {
  players::PlayerRecord p = John("Gasthaus");
  p.Mission = 2;
  p.Flags[3] = 1;
  std::string out;
  auto users = Play({p},
                    "TALK MANN\r\r\r5\r\r"     // the pass phrase
                    "GO KELLER\rUSE RKKR\r\r"  // no spray: back up the stairs
                    "TALK BARKEEPER\r\r"       // he wants the tax book
                    "EXIT\r",
                    &out);
  ExpectRoute(out, {"Du betrittst das Gasthaus.", "5. Geld stinkt nicht", "die Faesser mit dem Zeug stehen unten",
                    "Riesen-Killer-Keller-", "haust du doch lieber ab...", "Du betrittst das Gasthaus.",
                    "99 Ganz Legale Steuertips/Tricks", "Thanx for Playing ZOX!ZUB"});
  EXPECT_EQ(users[0].Flags[8], 1);
  EXPECT_EQ(users[0].Flags[9], 1);
  EXPECT_EQ(users[0].Mission, 2);
  EXPECT_EQ(users[0].Location, "Gasthaus");

  // the book comes from the makers' secretary, another part of the world
  users[0].Items[1] = "The Book";
  users = Play(users,
               "TALK BARKEEPER\r\r\r\r\r"  // the trade
               "GO 4\rKILL RKKR\r\r"       // the rats die
               "LOOK FAESSER\r\r"
               "EXIT\r",
               &out);
  ExpectRoute(out, {"Du betrittst das Gasthaus.", "Es war eine ganzschoene Rennerei", "Okidoki...",
                    "Du betrittst das Gasthaus.", "Riesen-Killer-Keller-", "diese Fallen Tot um",
                    "Es ist ein normaler Keller", "Aha... da ist das Schmugglergut also", "Thanx for Playing ZOX!ZUB"});
  EXPECT_EQ(users[0].Mission, 3);
  EXPECT_EQ(users[0].Flags[8], 0);
  EXPECT_EQ(users[0].Items[1], "nix");  // the spray is used up
  EXPECT_EQ(users[0].Location, "Keller");
  Play(users, "EXIT\r", &out);
  EXPECT_THAT(out, HasSubstr("Es ist ein normaler Keller"));
}

// The laboratory lies behind the canal, another part of the world: the
// player is placed in it with the second case.
TEST(WorldBWalkthrough, TheSketchesInTheLaboratory) {
  players::PlayerRecord p = John("Labor");
  p.Mission = 5;
  std::string out;
  auto users = Play({p}, "LOOK SKIZZEN\r\r\rLOOK SKIZZEN\r\rEXIT\r", &out);
  EXPECT_EQ(Count(out, "Du trittst an die Wand und betrachtest die Skizzen"), 2u);
  EXPECT_EQ(Count(out, "Bluemchentapete"), 1u);
  EXPECT_EQ(users[0].Mission, 6);
  EXPECT_EQ(users[0].Location, "Labor");
  Play(users, "EXIT\r", &out);
  EXPECT_THAT(out, HasSubstr("[LABOR] Du betrittst das Labor"));
}

TEST(WorldBWalkthrough, TheStationAndTheCarPark) {
  std::string out;
  auto users = Play({},
                    std::string(kRegisterAndEnter) +
                        "GO SUED\rGO BAHNHOF\rGO BAHNHOF\r\rTAKE ROHR\r\r"  // boarded, then broken open
                        "GO TABELLE\r\rJ\r\r\r"                             // the ghost train
                        "GO SCHALTER\rTAKE RATTE\r\rGO BAHNHOF\r"
                        "GO AUSGANG\rGO BAHNHOF\r"                          // still open
                        "GO DRAISINE\r\r\r"
                        "EXIT\r",
                    &out, true);
  ExpectRoute(out, {"[MAINSTREET SUED]", "[VORM BAHNHOF]", "WEGEN BAUARBEiTEN GESCHLOSSEN", "[VORM BAHNHOF]",
                    "Du benutzt das Rohr", "[BAHNHOF]", "ABFAHRTSPLAN vom 5.3.1997", "Ekthoplasmischen Zug",
                    "[GEiSTERZUG]", "[BAHNHOF]", "[SCHALTER]", "UAEERRKKS", "[BAHNHOF]", "[MAINSTREET SUED]",
                    "[BAHNHOF]", "[DRAiSiNE]", "[BAHNHOF]", "Thanx for Playing ZOX!ZUB"});
  EXPECT_EQ(Count(out, "[VORM BAHNHOF]"), 2u);  // once open, the front leads straight in
  EXPECT_EQ(users[0].Location, "Bahnhof");

  // a new game: the boards are back
  users = Play(users, "GO 5\rGO 6\rGO 1\r\rGO 4\rGO 1\r" + std::string(kToParkstrasse) +
                          "GO 6\rGO 3\rUSE AUTO\r\rEXIT\r",
               &out);
  ExpectRoute(out, {"[BAHNHOF]", "[MAINSTREET SUED]", "[VORM BAHNHOF]", "WEGEN BAUARBEiTEN GESCHLOSSEN",
                    "[VORM BAHNHOF]", "[MAINSTREET SUED]", "[MAINSTREET WEST]", "[PARKSTRASSE]", "[SEESTRASSE]",
                    "[GROSSER PARKPLATZ]", "Aufeinmal stehen jede Menge Leute um dich herum", "[PARKSTRASSE]",
                    "Thanx for Playing ZOX!ZUB"});
  EXPECT_EQ(users[0].Location, "Parkstrasse");
  Play(users, "EXIT\r", &out);
  EXPECT_THAT(out, HasSubstr("[PARKSTRASSE]"));
}

}  // namespace

// The whole first case, through the rooms of the other parts of the world
// as well: recruited at the harbour, sent to Niberun by the man in the
// alley, chased from the cellar by the rats, the tax book ordered at the
// laptop and handed over by the secretary, the spray traded for it, the
// rats killed and the report paid. The teleporter permit comes from the
// management office; the player starts with it.
TEST(WorldBWalkthrough, TheFirstCaseFromRecruitingToThePayment) {
  players::PlayerRecord p = John("Hafen");
  p.Flags[2] = 1;
  const std::string toNiberun = "GO 2\rGO 7\r5\r\rGO WEG\r%\r1\r\rGO 1\r";  // alley to inn; the map copied once
  const std::string toMainstreet = "GO 3\r7\r\r2\r\r";                      // inn to Mainstreet by the teleporter
  std::string out;
  auto users = Play({p},
                    "TALK MANN\r\r\r\r1\r\r1\r\r1\r\r\r\r2\r"  // recruited
                    "GO STRASSE\rGO 4\rGO 3\rGO GASSE\r"
                    "TALK MANN\r\r3\r\r1\r\r1\r\r2\r\r" +  // Ilar in the inn of Niberun
                        toNiberun +
                        "TALK MANN\r\r\r5\r\r"     // the pass phrase
                        "GO KELLER\rUSE RKKR\r\r"  // the rats
                        "TALK BARKEEPER\r\r" +     // the tax book he wants
                        toMainstreet +
                        "ZK\rGO 4\rGO 3\r2\r1\r2121\r1\r\r2\r0\r2\r3\r"  // ordered at the laptop
                        "GO 4\rGO 9\r"                                    // out through the hall
                        "ZK\r\r\r\r\r"                                    // in: the secretary hands it over
                        "GO 9\r" +
                        toNiberun.substr(5) +
                        "TALK BARKEEPER\r\r\r\r\r"  // the trade
                        "GO 4\rUSE RKKR\r\r"        // the rats die
                        "LOOK FAESSER\r\r"
                        "GO 1\r" +
                        toMainstreet + kToParkstrasse + "GO 6\rGO 1\r" +
                        "TALK MANN\r\r\r\r\r\r\r\r\r5\r\r\r\r\r"  // the report: a Playboy subscription
                        "EXIT\r",
                    &out);
  ExpectRoute(out, {"Nagut, hier ist dein Auftrag!", "Ok, deine Kontaktperson ist Ilar", "in Galbar bist.",
                    "in Niberun bist.", "Du betrittst das Gasthaus.", "die Faesser mit dem Zeug stehen unten",
                    "haust du doch lieber ab...", "99 Ganz Legale Steuertips/Tricks", "auf der Mainstreet stehst.",
                    "WELCOME! YOU ARE CONNECTED TO THE BOOKGALERiA", "EXTRA-AUSGABE fuer Gebiet in/um Galbar",
                    "CHECKE DEiNE BRiEFTASCHE..", "Das Buch wird ihnen in Kuerze zugestellt.",
                    "[SEKRETAERIN] Hier wurde ein Buch fuer Sie abgegeben.", "OK. Du hast das nu...",
                    "Du betrittst das Gasthaus.", "Es war eine ganzschoene Rennerei", "diese Fallen Tot um",
                    "Aha... da ist das Schmugglergut also", "[HAFEN]", "Du bist fertig mit deinem Auftrag?????",
                    "Also schoen hier haben sie 1000 C... ", "Thanx for Playing ZOX!ZUB"});
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Mission, 4);
  EXPECT_EQ(users[0].Flags[3], 1);
  EXPECT_EQ(users[0].Flags[7], 0);  // delivered
  EXPECT_EQ(users[0].Flags[8], 0);  // cleared by the trade
  EXPECT_EQ(users[0].Flags[9], 0);  // cleared by the order
  EXPECT_EQ(users[0].Money, 100 - 25 + 1000);
  EXPECT_EQ(users[0].Experience, 100 + 200);
  for (size_t i = 1; i <= 9; ++i) {
    EXPECT_NE(users[0].Items[i], "The Book") << i;
    EXPECT_NE(users[0].Items[i], "Anti-RKKR-Spray") << i;
  }
  EXPECT_EQ(users[0].Location, "Hafen");
}
