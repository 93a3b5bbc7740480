// Galbar and Castle Niberun: the clearing in both forms, the land map and
// its travel, the hidden teleporter, the town and its tower, and the
// places that are external routines (the well, the cave, the rest house,
// the tower seen from the street, the harbour).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine_support.h"
#include "room_check.h"
#include "session/state.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// The clearing has two entries with the same location but different first lines. Which one applies
// depends on session flag 3, so a test has to set that flag before it picks an entry.
const RoomUnderTest kClearing{"Lichtung", "Der blaue Teleporterstrahl huellt dich ein."};
const RoomUnderTest kClearingLater{"Lichtung", "Du betrittst die Waldlichtung. Im Schatten der grossen Baeume"};
// The map is a location of its own, "In Niberun", not to be confused with the town, "Castle
// Niberun". It has no heading in brackets, so its question serves as the first line.
const RoomUnderTest kLandMap{"In Niberun", "Wohin nu? (nur die Zahl)\r\n"};
const RoomUnderTest kCastle{"Castle Niberun", "[NIBERUN] Du bist in Niberun. Du stehst mitten auf der Strasse"};
const RoomUnderTest kTower{"Grosser Turm", "[GROSSER TURM] Nachdem du die 1256 Stufen hinaufgestiegen bist"};
const RoomUnderTest kWell{"Brunnen", "[BRUNNEN] Du stehst am alten Brunnen von Niberun."};
const RoomUnderTest kCave{"Hoehle", "[HOEHLE] Du stehst in einer feuchten, dunklen Hoehle."};
const RoomUnderTest kRestHouse{"Rasthaus", "[RASTHAUS] Du stehst in einem kleinen, windschiefen Rasthaus"};
const RoomUnderTest kHarbour{"Hafen von Niberun", "[HAFEN VON NIBERUN] Der Hafen von Niberun ist klein"};

// The beginning shared by the journeys. It ends in the middle of a sentence with a blank, and the
// tests append the arrival, such as "in Niberun bist.", so the join is checked too.
const char* kJourney = "Du bekommst ein kribbliges Gefuehl im Magen und dir wird kurz schlecht. Als\r\n"
                       "es dir besser geht bemerkst du das du ";

// A new call: the clearing and the mirror are new again.
void NewCall() { gSession.SessionFlags = {}; }

// A call in which the clearing has been seen already.
void ClearingSeen() {
  // The reset must come first, as it would wipe the flag set below. The result is a call in which
  // flag 3 is the one thing remembered.
  NewCall();
  gSession.SessionFlags[3] = true;
}

// ---- the clearing ----

TEST(Lichtung, TheFirstVisitOfACall) {
  // The session is global and its flags outlive a Scenario, so a clearing seen in an earlier test
  // would otherwise bring up the short text here.
  NewCall();
  Scenario s;
  PlayFrom(s, "Lichtung", "LOOK AROUND\r\rHALLO\rDEBUG\r", John("Lichtung"));
  const std::string out = VisibleText(s.Sent());
  // Four prompts: on arrival, after LOOK AROUND is dismissed, after HALLO and after DEBUG. The
  // first visit takes unknown words and DEBUG alike as a reason to show the clearing again.
  EXPECT_EQ(Count(out, "der Lichtung weg. Ansonsten siehst du nicht besonderes.\r\n\r\nWas willste nu? "), 4u);
  EXPECT_THAT(out, HasSubstr("Der Wald sieht etwas anders aus als du es gewohnt bist. Die Baeume haben"));
  EXPECT_THAT(out, HasSubstr("tief durch und besinnst dich wieder auf deine eigentliche Aufgabe.\r\n"));
  EXPECT_THAT(out, Not(HasSubstr(kClearingLater.FirstLine)));
  EXPECT_EQ(gSession.Player.Location, "Lichtung");  // DEBUG is no way out yet
  // The visit itself sets the flag, which is what makes the next arrival in this call a later one.
  EXPECT_TRUE(gSession.SessionFlags[3]);
}

// On the first visit GO WEG does not leave at once. It says that the map is being copied and waits
// for a line, and then the land map appears. The test types DEBUG as that line, since on a later
// visit it would lead to Mainstreet; ending up in "In Niberun" proves that the line was read and
// dropped.
TEST(Lichtung, GoWegCopiesTheMapFirstAndTheLineIsNotObeyed) {
  for (const char* line : {"GO WEG", "GO 1"}) {
    NewCall();
    Scenario s;
    PlayFrom(s, "Lichtung", std::string(line) + "\rDEBUG\r", John("Lichtung"));
    const std::string out = VisibleText(s.Sent());
    // The typed command and the sentence about copying are searched for as one string, so nothing
    // may be printed between them.
    const size_t copy = out.find(std::string(line) + "\r\nBevor du die Lichtung verlaesst schreibst du dir die Karte ab.\r\n");
    ASSERT_NE(copy, std::string::npos) << line;
    const size_t map = out.find("Legende", copy);
    ASSERT_NE(map, std::string::npos) << line;
    EXPECT_NE(out.find("DEBUG\r\n", copy), std::string::npos);
    // The echo of DEBUG stands between the copying sentence and the map's legend, so the map is
    // held back until the line has been entered.
    EXPECT_LT(out.find("DEBUG\r\n", copy), map);
    EXPECT_EQ(gSession.Player.Location, "In Niberun") << line;
  }
}

// With flag 3 set, DEBUG does lead to Mainstreet and GO WEG leaves without copying. KARTE alone
// finds nothing here; the map is reached with LOOK KARTE, which has its own test.
TEST(Lichtung, LaterVisits) {
  ClearingSeen();
  CheckRoom(kClearingLater, {
                                {"LOOK AROUND", Shows("ein Blatt auf und der schimmernde Glanz verschwindet.")},
                                {"GO WEG", Moves("In Niberun")},
                                {"GO 1", Moves("In Niberun")},
                                {"DEBUG", Moves("Mainstreet")},
                                {"GO 2", Nothing()},
                                {"KARTE", Nothing()},
                                {"STATUS", Shows("Item 9")},
                            });
  // The lambda returns the output by value, so the text outlives the Scenario inside it. The flag
  // set at the top of the test is still on, which is why the sentence about copying must be
  // missing.
  EXPECT_THAT(VisibleText([] {
                Scenario s;
                PlayFrom(s, "Lichtung", "GO WEG\r", John("Lichtung"));
                return s.Sent();
              }()),
              Not(HasSubstr("Bevor du die Lichtung verlaesst")));
}

// Four combinations, first or later visit with either word for the map. Showing the map changes
// the location for a while, and the return that dismisses it has to put the clearing back;
// otherwise the player would have travelled by looking.
TEST(Lichtung, TheMapLookKeepsTheClearingAsTheLocation) {
  for (bool seen : {false, true})
    for (const char* line : {"LOOK KARTE", "LOOK LANDKARTE"}) {
      seen ? ClearingSeen() : NewCall();
      {
        // The block ends the first Scenario before the second begins. The first stops with the map
        // on the screen, to catch the location in between.
        Scenario s;
        PlayFrom(s, "Lichtung", std::string(line) + "\r", John("Lichtung"));
        EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("7. Versteckter Teleporter"));
        EXPECT_EQ(gSession.Player.Location, "In Niberun");  // while it is shown
      }
      // The flag has to be set up again because the first run was itself a visit and switched it
      // on.
      seen ? ClearingSeen() : NewCall();
      Scenario s;
      PlayFrom(s, "Lichtung", std::string(line) + "\r\r", John("Lichtung"));
      EXPECT_EQ(gSession.Player.Location, "Lichtung") << line;
    }
}

TEST(Lichtung, TheLongArrivalOnlyOncePerCall) {
  players::PlayerRecord p = John();
  // Flag 2 is the permit that the walkthrough at the end earns in the management office. Setting
  // it here spares this test that errand before the journey to Galbar.
  p.Flags[2] = 1;
  Scenario s;
  // One call with two journeys to Galbar. DEBUG fails on the first visit and works on the second,
  // so the same word tests both forms. A full run stands for a call, and the test therefore
  // touches no session flag.
  LogIn(s, {p},
        "REIN\rGO 7\r5\r\r"
        "DEBUG\r"           // no way out on the first visit
        "GO WEG\rKarte\r"  // the copied map, then the land map
        "7\r\r2\r\r"       // the hidden teleporter to Mainstreet West
        "GO 7\r5\r\rDEBUG\rEXIT\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = VisibleText(s.Sent());
  EXPECT_EQ(Count(out, "in Galbar bist."), 2u);
  // The arrival and the DEBUG that leads nowhere each draw the long text, which makes 2. The
  // second journey draws the short one once.
  EXPECT_EQ(Count(out, kClearing.FirstLine), 2u);  // the first visit's two passes
  EXPECT_EQ(Count(out, kClearingLater.FirstLine), 1u);
  // The hidden teleporter prints this sentence, and leaving by DEBUG does not. That is why it
  // appears once although the player gets to Mainstreet twice.
  EXPECT_EQ(Count(out, "auf der Mainstreet stehst."), 1u);
  EXPECT_EQ(ReadUsers(s)[0].Location, "Mainstreet");
}

// ---- the land map ----

TEST(LandMap, ShowsTheMapWithoutHeaderAndAsksForANumber) {
  // No keys are typed: the map and its question have to be there on arrival. The standard header
  // must be missing in both modes, as the map takes the place of the usual room screen.
  for (bool ansi : {true, false}) {
    Scenario s;
    PlayFrom(s, "In Niberun", "", John("In Niberun"), ansi);
    const std::string out = VisibleText(s.Sent());
    EXPECT_THAT(out, Not(HasSubstr("ZOX!ZUB v2.6\r\n\r\n")));
    EXPECT_THAT(out, HasSubstr("\r\n\r\nWohin nu? (nur die Zahl)\r\n"));
    EXPECT_THAT(out, HasSubstr("Legende"));
    EXPECT_EQ(gSession.Player.Location, "In Niberun");
  }
}

// A bare number and GO with a number must do the same. The second argument of Shows is the
// location after the journey. Places 5 and 6 are on the map but cannot be entered yet; 8 and 0 are
// no places. Number 7 is left out because it opens a menu of its own, tested below.
TEST(LandMap, TravelByNumber) {
  ClearingSeen();
  CheckRoom(kLandMap, {
                          {"1", Shows(std::string(kJourney) + "in Niberun bist.\r\n\r\n", "Castle Niberun")},
                          {"GO 1", Shows("in Niberun bist.", "Castle Niberun")},
                          {"2", Shows(std::string(kJourney) + "vor einem Rasthaus bist.\r\n\r\n", "Rasthaus")},
                          {"GO 2", Shows("vor einem Rasthaus bist.", "Rasthaus")},
                          {"3", Shows(std::string(kJourney) + "wieder am Ankunftsort bist.\r\n\r\n", "Lichtung")},
                          {"GO 3", Shows("wieder am Ankunftsort bist.", "Lichtung")},
                          {"4", Shows(std::string(kJourney) + "in einer Hoehle bist.\r\n\r\n", "Hoehle")},
                          {"GO 4", Shows("in einer Hoehle bist.", "Hoehle")},
                          {"5", Gives(Reply::NotAvailable)},
                          {"GO 5", Gives(Reply::NotAvailable)},
                          {"6", Gives(Reply::NotAvailable)},
                          {"GO 6", Gives(Reply::NotAvailable)},
                          {"8", Nothing()},
                          {"GO 0", Nothing()},
                          {"KARTE", Nothing()},
                          {"STATUS", Shows("Item 9")},
                      });
}

// The menu is left by 1 or 2. In the second case it is drawn on entering and again after 0, 3 and
// x, before 2 is accepted: 4 times. Here 0 and a text merely repeat the menu, unlike at the
// festival's teleporter, where both lead back.
TEST(LandMap, TheHiddenTeleporterLeadsToNiberunOrMainstreetWest) {
  struct Case {
    std::string Keys;
    std::string Arrival;
    std::string Location;
  } cases[] = {
      {"7\r\r1\r\r", "in Niberun bist.", "Castle Niberun"},
      {"GO 7\r\r0\r3\rx\r2\r\r", "auf der Mainstreet stehst.", "Mainstreet"},
  };
  for (const Case& c : cases) {
    Scenario s;
    PlayFrom(s, "In Niberun", c.Keys, John("In Niberun"));
    const std::string out = VisibleText(s.Sent());
    // Using the teleporter takes two journeys with the same opening: one to the platform, and
    // after the choice one to the destination. Both must be shown.
    EXPECT_THAT(out, HasSubstr(std::string(kJourney) + "auf einer Transporterplattform stehst.\r\n"));
    EXPECT_THAT(out, HasSubstr("[NIBERUN TELEPORTER] Du betrittst einen Versteckten Teleporter hier\r\n\r\n\r\n\r\n\r\n"
                               "Wohin willst du ?\r\n"
                               "                       1: Castle Niberun\r\n"
                               "                       2: Mainstreet\r\n"));
    EXPECT_EQ(Count(out, "[NIBERUN TELEPORTER]"), c.Location == "Mainstreet" ? 4u : 1u);
    EXPECT_THAT(out, HasSubstr(std::string(kJourney) + c.Arrival + "\r\n\r\n"));
    EXPECT_EQ(gSession.Player.Location, c.Location);
  }
}

// ---- Castle Niberun ----

TEST(CastleNiberun, ObjectTable) {
  CheckRoom(kCastle, {
                         {"GO GASTHAUS", Moves("Gasthaus")},
                         {"GO 1", Moves("Gasthaus")},
                         {"TALK 1", Gives(Reply::Talk, "das Gasthaus")},
                         {"GO STADTVERWALTUNG", Gives(Reply::NoNeed)},
                         {"TALK 2", Gives(Reply::Talk, "die Stadtverwaltung")},
                         {"LOOK STADTVERWALTUNG", Gives(Reply::Look, "das Stadtverwaltung")},
                         {"GO TURM", Moves("Grosser Turm")},
                         {"GO 3", Moves("Grosser Turm")},
                         {"LOOK TURM", Shows("[LEUCHTTURM] Du legst den Kopf in den Nacken")},
                         {"TALK TURM", Gives(Reply::Talk, "Der Turm")},
                         {"USE 3", Gives(Reply::Use)},
                         {"GO MARKT", Gives(Reply::NotAvailable)},
                         {"LOOK 4", Gives(Reply::Look, "der Markt")},
                         {"GO HAFEN", Moves("Hafen von Niberun")},
                         {"GO 5", Moves("Hafen von Niberun")},
                         {"TALK 5", Gives(Reply::Talk, "der Hafen")},
                         {"GO BRUNNEN", Moves("Brunnen")},
                         {"GO 6", Moves("Brunnen")},
                         {"PUSH 6", Gives(Reply::Push)},
                         {"GO AUSGAENGE", Moves("In Niberun")},
                         {"GO 7", Moves("In Niberun")},
                         {"LOOK 7", Gives(Reply::Look, "die Ausgaenge")},
                         {"GO 8", Nothing()},
                         {"KARTE", Shows("Stadtverwaltung")},
                     },
            John("Castle Niberun"));
}

TEST(CastleNiberun, TheTownPictureForAnsiCallersOnly) {
  for (bool ansi : {true, false}) {
    Scenario s;
    PlayFrom(s, "Castle Niberun", "", John("Castle Niberun"), ansi);
    const std::string out = VisibleText(s.Sent());
    const size_t text = out.find(kCastle.FirstLine);
    // Must stop the test, because with npos the substring below would be the whole output and the
    // check would no longer be about the part above the text.
    ASSERT_NE(text, std::string::npos);
    // The search is limited to what comes before the room's text, where the picture stands.
    // Comparing with ansi checks both sides: present for one caller, absent for the other.
    EXPECT_EQ(out.substr(0, text).find("Zum Wilden Eber") != std::string::npos, ansi);
  }
}

// The tower belongs to the town, so KARTE gives the town map in both and not the map of the land.
// The cave and the rest house do show the land map.
TEST(CastleNiberun, KarteShowsTheTownMapInTheTownAndTheTower) {
  for (const RoomUnderTest* room : {&kCastle, &kTower})
    for (bool ansi : {true, false}) {
      Scenario s;
      PlayFrom(s, room->Location, "KARTE\r\r", John(room->Location), ansi);
      const std::string out = VisibleText(s.Sent());
      EXPECT_THAT(out, HasSubstr("Stadtverwaltung")) << room->Location;
      EXPECT_THAT(out, Not(HasSubstr("LANDKARTE"))) << room->Location;
      // Once on arrival and once after the map is dismissed, so KARTE leads back to the room it
      // was typed in.
      EXPECT_EQ(Count(out, room->FirstLine), 2u);
    }
}

// ---- the great tower ----

TEST(GrosserTurm, ObjectTable) {
  CheckRoom(kTower, {
                        {"GO TREPPE", Moves("Castle Niberun")},
                        {"GO 1", Moves("Castle Niberun")},
                        {"USE 1", Moves("Castle Niberun")},
                        {"USE TREPPE", Moves("Castle Niberun")},
                        {"TALK 1", Gives(Reply::Talk, "die Treppe")},
                        {"LOOK TREPPE", Gives(Reply::Look, "die Treppe")},
                        {"USE SPIEGEL", Shows("Ich weiss zwar nicht wie du dir das vorstellst, aber wir sollten es")},
                        {"LOOK SPIEGEL", Shows("Ein haesslicher Spiegel, was erwartest du?")},
                        {"TAKE SPIEGEL", Shows("Das schwere Ding nimmst du bestimmt nicht mit...")},
                        {"PUSH SPIEGEL", Shows("Nicht mit mir, das bringt 7 Jahre Unglueck!")},
                        {"GO FENSTER", Nothing()},
                        {"USE FENSTER", Shows("Mist, das Fenster ist zu klein. Ich haett dich zu gern springen sehen.")},
                        {"TALK FENSTER", Gives(Reply::Talk, "das Fenster")},
                        {"LOOK FENSTER", Shows("kleines Schiff faehrt in Richtung Niberun-Hafen")},
                        {"LOOK MEER", Shows("keine anderen Schiffe.")},
                        {"TAKE FENSTER", Gives(Reply::Take)},
                        {"PUSH FENSTER", Shows("[CARTOON ON]\r\nDu schiebst das Fenster")},
                        {"LOOK AROUND", Shows("ausser ein paar Spinnweben endeckst weiter nichts.")},
                        {"LOOK 2", Nothing()},
                        {"LOOK 3", Nothing()},
                        {"TALKTO", Nothing()},
                        {"SAY HALLO", Nothing()},
                    },
            John("Grosser Turm"));
}

TEST(GrosserTurm, GoSpiegelIsOneOfTwoAnswers) {
  std::set<std::string> seen;
  Scenario s;
  std::string keys;
  // Twenty attempts in one run. If both answers are equally likely, twenty equal ones come up
  // about once in 524288 runs, so demanding at least one of either is reasonable.
  for (int i = 0; i < 20; ++i) keys += "GO SPIEGEL\r\r";
  PlayFrom(s, "Grosser Turm", keys, John("Grosser Turm"));
  const std::string out = VisibleText(s.Sent());
  const size_t a = Count(out, "Was denkst du wo wir hier sind ??????"), b =
                       Count(out, "Wir sind hier nicht in Alice im Wunderland!");
  EXPECT_GT(a, 0u);
  EXPECT_GT(b, 0u);
  // The sum shows that no attempt went without an answer and none gave both.
  EXPECT_EQ(a + b, 20u);
}

// The long answer comes once and the refusal twice. Between the second and third attempt the
// player goes down to the town and back, so the mirror's memory belongs to the call and not to the
// visit.
TEST(GrosserTurm, TheMirrorAnswersOncePerCall) {
  // A mirror already asked in an earlier test would refuse from the start.
  NewCall();
  Scenario s;
  PlayFrom(s, "Grosser Turm", "TALK SPIEGEL\r\rTALK SPIEGEL\r\rGO 1\rGO 3\rTALK SPIEGEL\r\r", John("Grosser Turm"));
  const std::string out = VisibleText(s.Sent());
  EXPECT_EQ(Count(out, "Du trittst vor den Spiegel und sprichst ihn an:\r\n"
                       "Spieglein, Spieglein an der Wand, welches ist das schoenste MUD\r\n"
                       " im ganzen Land?\r\n\r\n"
                       "Im Spiegel erscheint eine Gestalt, die dir einen Vogel zeigt und dann\r\n"
                       "wieder verschwindet....\r\n\r\n"),
            1u);
  EXPECT_EQ(Count(out, "Der Spiegel antwortet: \"Noe, keine Lust mehr!\"\r\n"), 2u);
}

// ---- the places of the external routines ----

TEST(Brunnen, ObjectTable) {
  CheckRoom(kWell, {
                       {"GO BRUNNEN", Shows("Du willst in den Brunnen springen?")},
                       {"TALK SCHACHT", Shows("\"...ALLO ...LLO ...LO ...O\"")},
                       {"LOOK 1", Shows("Ganz unten glitzert es")},
                       {"USE EIMER", Shows("Du ziehst den Eimer hoch und nimmst einen kraeftigen Schluck.")},
                       {"PUSH 2", Shows("Er saust in die Tiefe... *PLATSCH*")},
                       {"TAKE EIMER", Shows("Den kriegst du hier nicht weg.")},
                       {"GO STRASSE", Moves("Castle Niberun")},
                       {"GO 3", Moves("Castle Niberun")},
                       {"LOOK AROUND", Shows("[AROUND] Rund um den Brunnen")},
                       {"KARTE", Shows("Stadtverwaltung")},
                       {"GO 4", Nothing()},
                   },
            John("Brunnen"));
}

// Two credits pay for two wishes: 2, 1, 0. The third attempt finds an empty purse and gets a
// different text instead of a negative balance. Reading the file and not the session shows that
// the payment was saved.
TEST(Brunnen, AWishCostsACreditAndIsSaved) {
  players::PlayerRecord p = John("Brunnen");
  p.Money = 2;
  Scenario s;
  PlayFrom(s, "Brunnen", "USE BRUNNEN\r\rUSE 1\r\rUSE 1\r\r", p);
  const std::string out = VisibleText(s.Sent());
  EXPECT_EQ(Count(out, "Du wirfst einen Credit in den Brunnen und wuenschst dir was... *PLING*"), 2u);
  EXPECT_EQ(Count(out, "findest aber nicht mal einen einzigen Credit."), 1u);
  EXPECT_EQ(ReadUsers(s)[0].Money, 0);
}

// The tests with PlayFrom begin in the room itself. Here a full login has to find its way to the
// well from the stored location, and the move to the street has to be saved on leaving.
TEST(Brunnen, TheDispatcherResumesAtTheWell) {
  Scenario s;
  LogIn(s, {John("Brunnen")}, "GO 3\rEXIT\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = VisibleText(s.Sent());
  EXPECT_THAT(out, HasSubstr(kWell.FirstLine));
  EXPECT_EQ(ReadUsers(s)[0].Location, "Castle Niberun");
}

// This is the cave before the chamber is found. The passage and a push at the bear both end in
// flight to the land map. PUSH HEBEL gets a denial, and there is no object 4.
TEST(Hoehle, ObjectTable) {
  CheckRoom(kCave, {
                       {"GO BAER", Gives(Reply::NoNeed)},
                       {"TALK 1", Shows("klingt, und schnarcht weiter.")},
                       {"LOOK BAEREN", Shows("Zaehnen so gross wie Bananen")},
                       {"GO GANG", Shows("\"ROOOAAAAAAAARRRRRR!!!\"", "In Niberun")},
                       {"PUSH BAER", Shows("\"ROOOAAAAAAAARRRRRR!!!\"", "In Niberun")},
                       {"LOOK 2", Gives(Reply::Look, "der Gang")},
                       {"PUSH HEBEL", Shows("Welchen Hebel? Du siehst hier keinen Hebel.")},
                       {"GO WEG", Moves("In Niberun")},
                       {"GO 3", Moves("In Niberun")},
                       {"LOOK AROUND", Shows("Baeren mit Stromanschluss... seltsam.")},
                       {"KARTE", Shows("7. Versteckter Teleporter")},
                       {"GO 4", Nothing()},
                   },
            John("Hoehle"));
}

// The mission number steers what the passage does. At 7 the flight raises it to 8; at 6 and 8 the
// player is chased out and the number stays. At 9 he walks through the hologram, which makes it 10
// and keeps him in the cave. The lever turns 10 into 11 and then reports that it is off. Looking
// at it changes nothing, and further visits at 10, 11 and 12 just show a different scene.
TEST(Hoehle, TheSecondCaseGoesOnBehindTheBear) {
  struct Case {
    int Mission;
    std::string Keys;
    std::string Shown;
    int After;
    std::string Location;
  } cases[] = {
      {6, "GO GANG\r\r", "\"ROOOAAAAAAAARRRRRR!!!\"", 6, "In Niberun"},
      {7, "GO GANG\r\r", "Du rennst so schnell du kannst aus der Hoehle raus", 8, "In Niberun"},
      {8, "GO 2\r\r", "\"ROOOAAAAAAAARRRRRR!!!\"", 8, "In Niberun"},
      {9, "GO GANG\r\r", "Ein Hologramm, wie der Mann im Hafen gesagt hat!", 10, "Hoehle"},
      {9, "PUSH BAER\r\r", "Hologramme sind schwer zu", 9, "Hoehle"},
      {9, "USE HEBEL\r\r", "Welchen Hebel?", 9, "Hoehle"},
      {10, "PUSH HEBEL\r\r", "Auf dem Monitor erlischt die", 11, "Hoehle"},
      {10, "USE 4\r\r", "Auf dem Monitor erlischt die", 11, "Hoehle"},
      {10, "LOOK HEBEL\r\r", "NICHT UMLEGEN!!!", 10, "Hoehle"},
      {11, "USE HEBEL\r\r", "steht schon auf AUS.", 11, "Hoehle"},
      {11, "PUSH 4\r\r", "steht schon auf AUS.", 11, "Hoehle"},
      {10, "GO GANG\r\r", "Professor X!", 10, "Hoehle"},
      {11, "GO GANG\r\r", "ohne Schutzglocke und winkt dir hektisch zu.", 11, "Hoehle"},
      {12, "GO GANG\r\r", "nur noch das leere Labor", 12, "Hoehle"},
  };
  for (const Case& c : cases) {
    players::PlayerRecord p = John("Hoehle");
    // The case keeps the number as an int, so a failure message prints it as a number; a one-byte
    // value would be printed as a character.
    p.Mission = static_cast<uint8_t>(c.Mission);
    Scenario s;
    PlayFrom(s, "Hoehle", c.Keys, p);
    EXPECT_THAT(VisibleText(s.Sent()), HasSubstr(c.Shown)) << c.Mission << " " << c.Keys;
    EXPECT_EQ(ReadUsers(s)[0].Mission, c.After) << c.Mission << " " << c.Keys;  // saved
    // Tells flight from passage: up to step 8 the passage ends on the land map, from 9 on in the
    // cave.
    EXPECT_EQ(gSession.Player.Location, c.Location) << c.Mission << " " << c.Keys;
  }
}

// Chased out at step 7 or 8, the player reads where to ask about the bear.
TEST(Hoehle, TheBearSendsThePlayerBackToTheHarbour) {
  // Steps 6 and 9 are the neighbours on either side of the hint, and 0 is a player without the
  // case. At 7 the flight itself advances the mission to 8, yet the hint has to appear at both
  // steps.
  for (int mission : {0, 6, 7, 8, 9}) {
    players::PlayerRecord p = John("Hoehle");
    p.Mission = static_cast<uint8_t>(mission);
    Scenario s;
    PlayFrom(s, "Hoehle", "GO GANG\r\r", p);
    // Two yes-or-no values are compared, so a hint at the wrong step fails just as a missing one
    // does.
    EXPECT_EQ(VisibleText(s.Sent()).find("Das sollte\r\nder Mann im Hafen erfahren...") != std::string::npos,
              mission == 7 || mission == 8)
        << mission;
  }
}

// Once the room behind the bear is found, the cave shows it and its lever.
TEST(Hoehle, TheChamberAndItsLeverFromStepTen) {
  // The location stays "Hoehle"; the first line is what tells the chamber's form from the ordinary
  // cave.
  const RoomUnderTest chamber{"Hoehle", "[HOEHLE] Du stehst in der feuchten, dunklen Hoehle. Vor dem schmalen Gang (2)"};
  // Step 10 is where the chamber appears. 13 lies beyond the steps tried above and shows that the
  // lever stays once the case has moved on.
  for (int mission : {10, 13}) {
    players::PlayerRecord p = John("Hoehle");
    p.Mission = static_cast<uint8_t>(mission);
    CheckRoom(chamber,
              {
                  {"GO 4", Gives(Reply::NoNeed)},
                  {"TALK HEBEL", Gives(Reply::Talk, "der Hebel")},
                  {"TAKE 4", Gives(Reply::Take)},
                  {"LOOK 4", Shows("\"SCHILD LABOR\"")},
                  {"LOOK 1", Shows("flimmert sein Fell")},
                  {"GO 3", Moves("In Niberun")},
              },
              p);
  }
  // The other side of the limit: just before step 10 the number 4 is unknown and LOOK HEBEL finds
  // nothing. The word does get an answer with USE and PUSH, as the tests above show.
  for (int mission : {0, 9}) {
    players::PlayerRecord p = John("Hoehle");
    p.Mission = static_cast<uint8_t>(mission);
    CheckRoom(kCave, {{"USE 4", Nothing()}, {"LOOK HEBEL", Nothing()}}, p);
  }
}

// Landlord, menu, bench and the way out are objects 1 to 4. BANK and HOLZBANK mean the same bench,
// which is there to SIT on. GO WEG leads to the land map, not to the town. Buying is tested
// separately because it changes the player.
TEST(Rasthaus, ObjectTable) {
  CheckRoom(kRestHouse, {
                            {"TALK WIRT", Shows("[WIRT] Der Wirt stellt das Glas ab")},
                            {"LOOK 1", Shows("Schnurrbart")},
                            {"PUSH WIRT", Shows("Der Wirt schubst zurueck.")},
                            {"LOOK SPEISEKARTE", Shows("Waldpilzeintopf (summt nicht mehr)")},
                            {"TALK 2", Gives(Reply::Talk, "die Speisekarte")},
                            {"SIT BANK", Gives(Reply::Sit)},
                            {"SIT 3", Gives(Reply::Sit)},
                            {"LOOK HOLZBANK", Gives(Reply::Look, "die Holzbank")},
                            {"GO WEG", Moves("In Niberun")},
                            {"GO 4", Moves("In Niberun")},
                            {"LOOK AROUND", Shows("Zur muede Wanderlaus")},
                            {"KARTE", Shows("7. Versteckter Teleporter")},
                            {"GO 5", Nothing()},
                        },
            John("Rasthaus"));
}

// The first stew takes 9 - 5 = 4 credits and raises the hit points from 80 to 95. The second costs
// more than the 4 that are left and is refused.
TEST(Rasthaus, TheStewCostsFiveAndHeals) {
  players::PlayerRecord p = John("Rasthaus");
  p.Money = 9;
  p.HitPoints = 80;
  Scenario s;
  PlayFrom(s, "Rasthaus", "BUY EINTOPF\r\rBUY EINTOPF\r\r", p);
  const std::string out = VisibleText(s.Sent());
  EXPECT_EQ(Count(out, "Der Wirt knallt dir einen dampfenden Teller Waldpilzeintopf hin."), 1u);
  EXPECT_THAT(out, HasSubstr("Anschreiben gibts hier nicht"));
  const players::PlayerRecord stored = ReadUsers(s)[0];
  // The values come from the saved record. They also prove that the refused order neither took
  // money nor healed.
  EXPECT_EQ(stored.Money, 4);
  EXPECT_EQ(stored.HitPoints, 95);
}

// The alley, object 4, leads back to the town. GO BOOT earns a shout from the fisherman but does
// not move the player. BOOT and FISCHERBOOT are the same object, and LOOK MEER gives the view of
// the surroundings without being a numbered object.
TEST(HafenVonNiberun, ObjectTable) {
  CheckRoom(kHarbour, {
                          {"TALK FISCHER", Shows("[FISCHER] Der alte Fischer schaut nicht mal von seinem Netz auf:")},
                          {"LOOK 1", Shows("Pfeife im Mundwinkel")},
                          {"GO BOOT", Shows("VON MEINEM KAHN!")},
                          {"LOOK FISCHERBOOT", Gives(Reply::Look, "das Fischerboot")},
                          {"LOOK KISTEN", Shows("Lieferung: Gasthaus Zum Wilden Eber, Keller")},
                          {"TAKE 3", Shows("es klirrt.")},
                          {"GO GASSE", Moves("Castle Niberun")},
                          {"GO 4", Moves("Castle Niberun")},
                          {"LOOK MEER", Shows("[AROUND] Moewen kreischen")},
                          {"KARTE", Shows("Stadtverwaltung")},
                          {"GO 5", Nothing()},
                      },
            John("Hafen von Niberun"));
}

TEST(TowerView, APictureForAnsiCallersAndTheTextForAll) {
  for (bool ansi : {true, false}) {
    Scenario s;
    PlayFrom(s, "Castle Niberun", "LOOK 3\r\r", John("Castle Niberun"), ansi);
    // The raw output is searched here, not the visible text as in the other tests, because the
    // picture is recognised by a single byte.
    const std::string& out = s.Sent();
    const size_t look = out.find("[LEUCHTTURM]");
    ASSERT_NE(look, std::string::npos);
    const size_t typed = out.find("LOOK 3\r\n");
    // The typed line must come before the heading. This also protects the subtraction below, whose
    // unsigned result would otherwise wrap round to a huge length.
    ASSERT_LT(typed, look);
    // The picture belongs between the echoed command and the heading. Blocks elsewhere, such as in
    // the town's own picture, do not count.
    EXPECT_EQ(out.substr(typed, look - typed).find("\xdb") != std::string::npos, ansi) << ansi;
    // After the second return the street has to be described again, so the view of the tower is a
    // look and not a move.
    EXPECT_NE(out.find(kCastle.FirstLine, look), std::string::npos);
    EXPECT_EQ(gSession.Player.Location, "Castle Niberun");
  }
}

}  // namespace

namespace {

// A new character gets the permit in the management office, takes the
// public teleporter to Galbar, copies the map, travels to Castle Niberun,
// asks the mirror in the tower and throws a coin into the well; he quits
// in the town and the next login resumes there.
TEST(GalbarWalkthrough, FromMainstreetWestToCastleNiberunAndBack) {
  Scenario s;
  s.Caller("JOHN", "SMITH");
  // A single stream of keys for the whole call. The runs of bare returns dismiss texts that wait,
  // so a screen added or removed along the way shifts the input that follows.
  s.Keys(
      "Lpw\rJMZwerg\rREIN\rZK\rGO 8\r\rJ\r\r3\r\r\r\r\r\r1\r\r\r"  // the permit
      "GO 9\rGO 7\r5\r\r"                                         // the teleporter to Galbar
      "LOOK KARTE\r\rGO WEG\r\r"
      "1\r\r"
      "GO 3\rTALK SPIEGEL\r\rTALK SPIEGEL\r\rGO 1\r"
      "GO 6\rUSE 1\r\rGO 3\r"
      "EXIT\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = VisibleText(s.Sent());
  // A cursor moves through the output, so the steps must appear in this order. The town is listed
  // three times, and the other stations between the entries make sure that these are separate
  // visits.
  size_t at = 0;
  for (const char* step : {"[MAINSTREET WEST]", "Du stehst auf und verlaesst das Buero...", "[MAINSTREET WEST]",
                           "in Galbar bist.", "Der blaue Teleporterstrahl huellt dich ein.", "7. Versteckter Teleporter",
                           "Bevor du die Lichtung verlaesst schreibst du dir die Karte ab.", "Wohin nu? (nur die Zahl)",
                           "in Niberun bist.", "[NIBERUN]", "[GROSSER TURM]", "Spieglein, Spieglein an der Wand",
                           "Noe, keine Lust mehr!", "[NIBERUN]", "[BRUNNEN]", "*PLING*", "[NIBERUN]",
                           "Thanx for Playing ZOX!ZUB"}) {
    const size_t next = out.find(step, at);
    ASSERT_NE(next, std::string::npos) << step;
    at = next;
  }
  const auto users = ReadUsers(s);
  // Guards the reads of the first record below.
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Location, "Castle Niberun");
  EXPECT_EQ(users[0].Flags[2], 1);
  // A new character's 100 credits + 50 - 1 = 149.
  EXPECT_EQ(users[0].Money, 149);  // 50 from Sonja, one for the well

  Scenario again;
  WriteUsers(again, users);
  again.Caller("JOHN", "SMITH");
  // The player wakes in the town, so GO 7 is the way to the land map and GO 3 the journey to the
  // clearing. Had he started on Mainstreet, the same words would have led elsewhere.
  again.Keys("Lpw\rGO 7\rGO 3\r\rEXIT\r");
  EXPECT_EQ(again.Run(), 0);
  const std::string second = VisibleText(again.Sent());
  EXPECT_THAT(second, HasSubstr("[NIBERUN] Du bist in Niberun."));
  // The welcome would mean that the login began the game from the start instead of resuming at the
  // stored place.
  EXPECT_THAT(second, Not(HasSubstr("Welcome on ZOX Land")));
  // A new call: the clearing greets him with the long text again.
  EXPECT_THAT(second, HasSubstr("Der blaue Teleporterstrahl huellt dich ein."));
}

}  // namespace
