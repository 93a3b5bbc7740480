// The whole mission as a new player plays it: registered at the title
// screen, without the bonus command and without a seeded record, through
// both cases to their end, reading every screen before typing. Three
// sessions, each ended with EXIT; the next login resumes where the last
// one stood.
#include <gtest/gtest.h>

#include "engine_support.h"
#include "walk_support.h"

using namespace testing_zox;

namespace {

// Plays `steps` as JOHN SMITH on a line, with the players of `users`
// stored; returns what was saved afterwards.
std::vector<players::PlayerRecord> Play(const std::vector<players::PlayerRecord>& users, std::vector<Step> steps,
                                        std::string* out) {
  Scenario s;
  WriteUsers(s, users);
  s.Caller("JOHN", "SMITH");
  ReadingCaller caller(s, std::move(steps));
  EXPECT_EQ(s.Run(), 0);
  EXPECT_TRUE(caller.Done()) << caller.Stuck();
  *out = VisibleText(s.Sent());
  return ReadUsers(s);
}

// ---- ways that are walked more than once ----

// Mainstreet West to the harbour by the public teleporter.
const std::vector<Step> kMainstreetToHarbour = {
    {"[MAINSTREET WEST]", "GO 7\r"},
    {"6: Exit", "1\r"},
    {"auf dem Hafengelaende bist.", "\r"},
};

// The harbour to Mainstreet West on foot: the Seestrasse, the
// Parkstrasse, the Lowmemsquare and the dark alley.
const std::vector<Step> kHarbourToMainstreet = {
    {"[HAFEN]", "GO STRASSE\r"},
    {"[SEESTRASSE]", "GO PARKSTRASSE\r"},
    {"[PARKSTRASSE]", "GO LOWMEMSQUARE\r"},
    {"[LOWMEMSQUARE]", "GO GASSE\r"},
    {"[DUNKLE GASSE]", "GO MAINSTREET\r"},
};

// Mainstreet West to the land map of Galbar: the teleporter to the
// clearing, and the path (the map is copied on the first visit of a call).
std::vector<Step> MainstreetToTheLandMap(bool firstVisit) {
  std::vector<Step> way = {
      {"[MAINSTREET WEST]", "GO TELEPORTER\r"},
      {"6: Exit", "5\r"},
      {"in Galbar bist.", "\r"},
      {"Landkarte", "GO WEG\r"},
  };
  if (firstVisit) way.push_back({"schreibst du dir die Karte ab.", "4 ist die Hoehle, 7 der Teleporter\r"});
  return way;
}

// The land map back to Mainstreet West by the hidden teleporter.
const std::vector<Step> kLandMapToMainstreet = {
    {"Wohin nu? (nur die Zahl)", "7\r"},
    {"auf einer Transporterplattform stehst.", "\r"},
    {"2: Mainstreet", "2\r"},
    {"auf der Mainstreet stehst.", "\r"},
};

// Mainstreet West down the manhole of the Lowmemsquare into the canal.
const std::vector<Step> kMainstreetToTheCanal = {
    {"[MAINSTREET WEST]", "GO GASSE\r"},
    {"[DUNKLE GASSE]", "GO LOWMEMSQUARE\r"},
    {"[LOWMEMSQUARE]", "GO KANALDECKEL\r"},
};

// The canal up to the Lowmemsquare and on to the harbour.
const std::vector<Step> kCanalToHarbour = {
    {"[KANALiSATiON] Du bist", "GO LOWMEMSQUARE\r"},
    {"[LOWMEMSQUARE]", "GO PARKSTRASSE\r"},
    {"[PARKSTRASSE]", "GO SEESTRASSE\r"},
    {"[SEESTRASSE]", "GO HAFEN\r"},
};

std::vector<Step> Walk(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// ---- the first session: registration, the permit and the first case ----

const std::vector<Step> kRegistration = {
    {"", "L"},
    {"Gib dein PW (fuer dieses Spiel) ein ---> ", "pw\r"},
    {"Neuer User ? (J/N/Q)", "J"},
    {"Dein Geschlecht", "M"},
    {"Rasse/Berufung", "Zwerg\r"},
    {"Welcome on ZOX Land", "REIN\r"},
};

// The headquarters: the application for the teleporter permit behind the
// door with the advertising sign, and the talk behind the toilet door.
const std::vector<Step> kPermitAndTalk = {
    {"[MAINSTREET WEST]", "ZK\r"},
    {"[ZuNDa KLaX Zentrale]", "LOOK WERBESCHILD\r"},
    {"KOSTENLOSER TELEPORTERZUGANG!", "\r"},
    {"[ZuNDa KLaX Zentrale]", "GO TUER\r"},
    {"\"Bitte ziehen sie eine Nummer!\"", "\r"},
    {"Willst du dich anmelden? (J/N)", "J"},
    {"Ja genau das wollte ich.", "\r"},
    {"haben Sie irgendwelche Fragen?", "\r"},
    {"3. Nein, ich bin bereits gut informiert.", "3\r"},
    {"Sehr gut, hier ist ein Formular fuer sie...", "\r"},
    {"*RUMMS*", "\r"},
    {"Ihre amtliche Teleporterkarte", "\r"},
    {"klingelt das Telefon.", "\r"},
    {"Sie sind der millionste", "\r"},
    {"5. Tatsaechlich ?", "5\r"},
    {"Es enthaelt 50 Credits", "\r"},
    {"Du stehst auf und verlaesst das Buero...", "\r"},
    {"[ZuNDa KLaX Zentrale]", "GO TOILETTE\r"},
    {"haelst dein Ohr an die Tuer und hoerst zu:", "\r"},
    {"Hoffentlich hat sie noch niemand gefunden.", "\r"},
    {"Nach ein paar Minuten wachen sie benommen wieder auf.", "\r"},
    {"anscheinend wuerde sich ein Besuch in der Kanalisation lohnen...", "\r"},
    {"[ZuNDa KLaX Zentrale]", "GO STRASSE\r"},
};

// The contact man recruits: his riddle, "vergessen", the briefing, "ok".
const std::vector<Step> kRecruited = {
    {"[HAFEN]", "TALK MANN\r"},
    {"Du trittst in den Schatten und sprichst den Mann an.", "\r"},
    {"Hallo!", "\r"},
    {"Meine Oma hat eine Fahrkarte nach Singapur geleast...", "\r"},
    {"3. Was wolln sie.?", "1\r"},
    {"Meine Oma hat eine Fahrkarte nach Singapur geleast...", "\r"},
    {"4. Haeh?", "4\r"},
    {"MANN ! Wie heisst die Antwort??", "\r"},
    {"1. Oehhmm ... hab ich vergessen.", "1\r"},
    {"Nagut, hier ist dein Auftrag!", "\r"},
    {"Ja?", "\r"},
    {"Schmugglerring in Castle Niberun", "\r"},
    {"2. Aehm ... ok...", "2\r"},
};

// The man in the dark alley names the contact in Niberun's inn.
const std::vector<Step> kAlley = {
    {"[DUNKLE GASSE]", "TALK MANN\r"},
    {"Du gehst auf den Mann zu, um mit ihm zu reden.", "\r"},
    {"3. Hey was laeuft?", "3\r"},
    {"Weiss nich... Mit wem rede ich?", "\r"},
    {"1. Mit jemanden der Intresse hat...", "1\r"},
    {"Woran bist du denn so interessiert?", "\r"},
    {"1. Ich brauche Infos!", "1\r"},
    {"Was fuer Infos?", "\r"},
    {"heisse Ware verschieben", "2\r"},
    {"Ok, deine Kontaktperson ist Ilar, meistens findest du ihn im Niberun-", "\r"},
};

// Down the manhole: the key of the research laboratories glitters there,
// and the secretary then has a book for the player.
const std::vector<Step> kKeyAndBook = {
    {"[DUNKLE GASSE]", "GO LOWMEMSQUARE\r"},
    {"[LOWMEMSQUARE]", "GO KANALDECKEL\r"},
    {"[KANALiSATiON] Du bist", "LOOK AROUND\r"},
    {"es ist der Schluessel zu den ZK Forschungs", "\r"},
    {"es kann aber", "\r"},
    {"[KANALiSATiON] Du bist", "GO LOWMEMSQUARE\r"},
    {"[LOWMEMSQUARE]", "GO GASSE\r"},
    {"[DUNKLE GASSE]", "GO MAINSTREET\r"},
    {"[MAINSTREET WEST]", "ZK\r"},
    {"[SEKRETAERIN] Hier wurde ein Buch fuer Sie abgegeben.", "\r"},
    {"Was ???", "\r"},
    {"Schon gut, war doch bloss n Scherz.", "\r"},
    {"OK. Du hast das nu...", "\r"},
    {"[ZuNDa KLaX Zentrale]", "GO STRASSE\r"},
};

// In the inn of Niberun: the drunk answers the pass phrase, the barkeeper
// trades his rat spray for the book, the rats die and the barrels are
// found.
const std::vector<Step> kInn = {
    {"Wohin nu? (nur die Zahl)", "1\r"},
    {"in Niberun bist.", "\r"},
    {"[NIBERUN]", "GO GASTHAUS\r"},
    {"Du betrittst das Gasthaus.", "TALK MANN\r"},
    {"Du sprichst den Betrunkenen an....", "\r"},
    {"Was willst du den?", "\r"},
    {"5. Geld stinkt nicht", "5\r"},
    {"die Faesser mit dem Zeug stehen unten im Keller...", "\r"},
    {"Du betrittst das Gasthaus.", "TALK BARKEEPER\r"},
    {"Es war eine ganzschoene Rennerei das Teil zu bekommen....", "\r"},
    {"Insekten- und Nagervernichtungsset.", "\r"},
    {"Okidoki...", "\r\r"},
    {"Du betrittst das Gasthaus.", "GO KELLER\r"},
    {"Riesen-Killer-Keller-", "USE RKKR\r"},
    {"diese Fallen Tot um", "\r"},
    {"Es ist ein normaler Keller", "LOOK FAESSER\r"},
    {"Aha... da ist das Schmugglergut also....", "\r"},
    {"Es ist ein normaler Keller", "GO AUSGANG\r"},
    {"Du betrittst das Gasthaus.", "GO AUSGANG\r"},
};

// The report: the expenses were a magazine subscription; 1000 C.
const std::vector<Step> kReport = {
    {"[HAFEN]", "TALK MANN\r"},
    {"Du trittst in den Schatten und sprichst den Mann an.", "\r"},
    {"gar nicht zugetraut...", "\r"},
    {"das geschmuggelte Zeug steht im Keller", "\r"},
    {"Ich habe noch einen Auftrag fuer dich!", "\r"},
    {"was is mit meinem Geld?", "\r"},
    {"Geheimdienstpartys", "\r"},
    {"Die will ich zurueckerstattet haben!", "\r"},
    {"Wieviel hast du denn ausgegeben?", "\r"},
    {"5. n Playboy Abo", "5\r"},
    {"du bekommst 1000 C und mehr nich!!", "\r"},
    {"Also schoen hier haben sie 1000 C...", "\r"},
    {"Danke...", "\r"},
    {"fuer den naechsten Auftrag bereit sind !", "\r"},
    {"[HAFEN]", "EXIT\r"},
};

// ---- the second session: the sketches, the bear, the hologram ----

const std::vector<Step> kLogin = {
    {"", "L"},
    {"Gib dein PW (fuer dieses Spiel) ein ---> ", "pw\r"},
};

// The second case: Professor X, whom nobody has heard of; his laboratory
// lies under the Lowmemsquare.
const std::vector<Step> kSecondCase = {
    {"[HAFEN]", "TALK MANN\r"},
    {"Du trittst in den Schatten und sprichst den Mann an.", "\r"},
    {"Fummelnde Froesche fangen flatternde Fliegen.", "\r"},
    {"bloeden Codes", "\r"},
    {"Bereit fuer den naechsten Auftrag ?", "\r"},
    {"Ja, erzaehlen sie schon !", "\r"},
    {" 4. Aehhh noee.... ", "4\r"},
    {"Dachte ich mir... du liest wohl auch keine Zeitung, was?", "\r"},
    {"Und seit drei Wochen ist er spurlos verschwunden!", "\r"},
    {"Und was hab ich damit zu tun?", "\r"},
    {"du durch den Kanaldeckel auf dem Lowmemsquare", "\r"},
    {"In die Kanalisation?? Igitt... na gut.", "\r"},
};

// The sketches on the laboratory's wall, copied on flowered wallpaper.
const std::vector<Step> kSketches = {
    {"[KANALiSATiON] Du bist", "GO LABOR\r"},
    {"Bis auf einige Skizzen an der Wand", "LOOK SKIZZEN\r"},
    {"Du trittst an die Wand und betrachtest die Skizzen", "\r"},
    {"Du schreibst dir die Skizzen auf ein Teil abgerissene Bluemchentapete auf,", "\r"},
    {"[LABOR] Du betrittst das Labor", "GO AUSGANG\r"},
};

// The man in the shadow reads them: shrinking formulas, and the professor
// was seen in a cave in Galbar, where a bear lives.
const std::vector<Step> kToTheCave = {
    {"[HAFEN]", "TALK MANN\r"},
    {"Du trittst in den Schatten und sprichst den Mann an.", "\r"},
    {"abgeschrieben... hier!", "\r"},
    {"Auf Bluemchentapete?", "\r"},
    {"DAS SIND DIE SCHRUMPF-", "\r"},
    {"Und jetzt?", "\r"},
    {"in einer Hoehle in Galbar", "\r"},
    {"Wie komm ich denn da hin?", "\r"},
    {"Mit dem Teleporter auf der Mainstreet", "\r"},
};

// The land map's cave: the bear roars the player out.
const std::vector<Step> kChasedOut = {
    {"4. Hoehle", "4\r"},
    {"in einer Hoehle bist.", "\r"},
    {"einen riesigen Baeren (1),", "GO GANG\r"},
    {"der Mann im Hafen erfahren...", "\r"},
};

const std::vector<Step> kHologram = {
    {"[HAFEN]", "TALK MANN\r"},
    {"Du trittst in den Schatten und sprichst den Mann an.", "\r"},
    {"aber ein Hologramm... keine angst, es kann dir nichts tun...", "\r"},
    {"[HAFEN]", "EXIT\r"},
};

// ---- the third session: the lever, the professor and the payment ----

const std::vector<Step> kLever = {
    {"4. Hoehle", "4\r"},
    {"in einer Hoehle bist.", "\r"},
    {"einen riesigen Baeren (1),", "GO GANG\r"},
    {"Ein Hologramm, wie der Mann im Hafen gesagt hat!", "\r"},
    {"dem grossen Hebel (4)", "USE 4\r"},
    {"Jetzt schnell ins Labor unter der Stadt!", "\r"},
    {"dem grossen Hebel (4)", "GO WEG\r"},
};

const std::vector<Step> kProfessor = {
    {"[KANALiSATiON] Du bist", "GO LABOR\r"},
    {"Du drueckst natuerlich den Schalter", "\r"},
    {"Er klopft sich den Staub vom", "\r"},
    {"deinem Auftraggeber, bei mir sind sie nicht mehr sicher.", "\r"},
};

const std::vector<Step> kSolved = {
    {"[HAFEN]", "TALK MANN\r"},
    {"Du trittst in den Schatten und sprichst den Mann an.", "\r"},
    {"Was is mit den Formeln ?", "\r"},
    {"krieg ich nu meinen Nachtisch ?", "\r"},
    {"da hast du ihn und noch 1000 C", "\r"},
    {"Oh... ja .. danke..", "\r"},
    {"vielleicht kommt ja mal wieder was rein....", "\r"},
    {"[HAFEN]", "TALK MANN\r"},
    {"Du trittst in den Schatten und sprichst den Mann an.", "\r"},
    {"Ich habe dir nicht zu sagen.", "\r"},
    {"[HAFEN]", "EXIT\r"},
};

TEST(MissionWalkthrough, FromANewCharacterToTheLastStep) {
  std::string out;

  // The first case.
  auto users = Play({},
                    Walk({kRegistration, kPermitAndTalk, kMainstreetToHarbour, kRecruited,
                          {
                              {"[HAFEN]", "GO STRASSE\r"},
                              {"[SEESTRASSE]", "GO PARKSTRASSE\r"},
                              {"[PARKSTRASSE]", "GO LOWMEMSQUARE\r"},
                              {"[LOWMEMSQUARE]", "GO GASSE\r"},
                          },
                          kAlley, kKeyAndBook, MainstreetToTheLandMap(true), kInn, kLandMapToMainstreet,
                          kMainstreetToHarbour, kReport}),
                    &out);
  EXPECT_NE(out.find("Thanx for Playing ZOX!ZUB"), std::string::npos);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Mission, 4);
  EXPECT_EQ(users[0].Flags[2], 1);  // the permit
  EXPECT_EQ(users[0].Money, 100 + 50 + 1000);
  EXPECT_EQ(users[0].Experience, 100 + 200);
  EXPECT_EQ(users[0].Location, "Hafen");

  // The second case up to the hologram.
  users = Play(users,
               Walk({kLogin, kSecondCase, kHarbourToMainstreet, kMainstreetToTheCanal, kSketches, kCanalToHarbour,
                     kToTheCave, kHarbourToMainstreet, MainstreetToTheLandMap(true), kChasedOut,
                     kLandMapToMainstreet, kMainstreetToHarbour, kHologram}),
               &out);
  EXPECT_EQ(out.find("Welcome on ZOX Land"), std::string::npos);  // resumed at the harbour
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Mission, 9);
  EXPECT_EQ(users[0].Location, "Hafen");

  // Behind the bear, the lever, the laboratory and the end.
  users = Play(users,
               Walk({kLogin, kHarbourToMainstreet, MainstreetToTheLandMap(true), kLever, kLandMapToMainstreet,
                     kMainstreetToTheCanal, kProfessor, kCanalToHarbour, kSolved}),
               &out);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Mission, 13);
  EXPECT_EQ(users[0].Money, 100 + 50 + 1000 + 1000);
  EXPECT_EQ(users[0].Experience, 100 + 200);
  EXPECT_EQ(users[0].Flags[2], 1);
  EXPECT_EQ(users[0].Flags[3], 1);
  EXPECT_EQ(users[0].Location, "Hafen");
}

}  // namespace
