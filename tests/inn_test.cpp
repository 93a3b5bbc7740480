// Niberun's inn, its cellar and the laboratory under the town: the drunk's
// menus and the pass phrase, the rats and the spray, the barkeeper's book
// for the spray, the sketches and the shrunk man.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/room.h"
#include "engine_support.h"
#include "room_check.h"
#include "world/places.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// The second string is where the room's screen begins; tests search for it as FirstLine to see
// that the room was shown. "Keller" stands here twice because its screen depends on the player's
// step: kRats is checked at step 2, kCellar at step 3, so a wrong step shows up as the wrong
// opening text.
const RoomUnderTest kInn{"Gasthaus", "Du betrittst das Gasthaus. Eine Wolke aus Rauch"};
const RoomUnderTest kRats{"Keller", "Als du in den Keller gehst, sind vor dir jede Menge Riesen-Killer-Keller-"};
const RoomUnderTest kCellar{"Keller", "Es ist ein normaler Keller mit einigen Leeren Faessern"};
const RoomUnderTest kLab{"Labor", "[LABOR] Du betrittst das Labor in der Kanalisation"};

// The item's name as an inventory slot holds it. The rat fight looks for it there and the
// barkeeper's trade writes it, so the string has to match the game's own letter for letter.
constexpr const char* kSpray = "Anti-RKKR-Spray";

// A player standing in `room` with Mission as his step in the story. It returns a record by value,
// so a test can set Items or Flags on its own copy before the game starts from it.
players::PlayerRecord At(const std::string& room, uint8_t mission) {
  players::PlayerRecord p = John(room);
  p.Mission = mission;
  return p;
}

TEST(Gasthaus, ObjectTable) {
  // A row is a typed line and the outcome expected of it. Names and numbers reach the same
  // objects: 1 the barkeeper, 2 the man, 3 the exit, 4 the cellar; 5 is past the end and gives
  // nothing. TALK 2 and MENU open menus of their own, so these rows carry further keys that end
  // them: 4 has the drunk send the player off, 13 is EXiT.
  CheckRoom(kInn, {
                      {"GO 1", Gives(Reply::NoNeed)},
                      {"USE BARKEEPER", Gives(Reply::Use)},
                      {"TAKE 1", Gives(Reply::Take)},
                      {"PUSH BARKEEPER", Gives(Reply::Push)},
                      {"LOOK BARKEEPER", Shows("[BARKEEPER] Ein Schrank von einem Kerl mit Glatze")},
                      {"LOOK 1", Shows("taetowiertes Herz")},
                      {"TALK 1", Shows("Im Keller hausen Riesen-Killer-Keller-")},
                      {"GO MANN", Gives(Reply::NoNeed)},
                      {"LOOK 2", Gives(Reply::Look, "der Mann")},
                      {"TAKE MANN", Gives(Reply::Take)},
                      {"TALK 2", Shows("Du sprichst den Betrunkenen an...."), "\r\r4\r\r"},
                      {"GO AUSGANG", Moves("In Niberun")},
                      {"go 3", Moves("In Niberun")},
                      {"TALK 3", Gives(Reply::Talk, "der Ausgang")},
                      {"LOOK AUSGANG", Gives(Reply::Look, "der Ausgang")},
                      {"TAKE 3", Gives(Reply::Take)},
                      {"USE 3", Gives(Reply::Use)},
                      {"GO KELLER", Moves("Keller")},
                      {"GO 4", Moves("Keller")},
                      {"LOOK 4", Gives(Reply::Look, "der Keller")},
                      {"PUSH KELLER", Gives(Reply::Push)},
                      {"MENU", Shows("13. EXiT"), "13\r"},
                      {"KARTE", Shows("Stadtverwaltung")},
                      {"GO 5", Nothing()},
                  });
}

// ---- the drunk ----

struct Talk {
  // The step decides whether the pass phrase is on the menus: the rows with 2 get it, those with 1
  // type the same number and must not.
  uint8_t Mission;
  std::string Keys;      // after TALK MANN, the opening and his question
  std::string LastWords; // "" when the dialogue ends without a word of his
  bool Anew;             // the inn entered anew (the dismissal, the pass phrase)
};

// Keys walk three nested menus. In the first, 2 brings the police question, and any number answers
// it; in the second, 2 leads on to the third. The pass phrase is last in each and moves up as the
// menus shrink: 5, then 4, then 3. So at step 2 the keys 2, 1, 2, 3 mean police question, answer,
// third menu, pass phrase, while at step 1 that last 3 ends the talk without a word.
TEST(DrunkDialogue, EveryPathOfItsThreeMenus) {
  const std::string complaint = "Kindergaertner entlassen.... *ZENSiERT*er *ZENSiERT*";
  const std::string passPhrase = "Gut, die Faesser mit dem Zeug stehen unten im Keller...";
  const Talk talks[] = {
      {1, "1\r\r\r", complaint, false},
      {1, "3\r\r", "Garnichts ist los ... das isses ja ...", false},
      {1, "4\r\r", "Zisch schon ab, man!", true},
      {1, "0\r6\r4\r\r", "Zisch schon ab, man!", true},  // outside the menu: again
      {1, "5\r", "", false},                             // the pass phrase's number does nothing
      {2, "5\r\r", passPhrase, true},
      {1, "2\r\r9\r\r1\r\r\r", complaint, false},       // any number for the police question
      {1, "2\r\r1\r\r3\r\r", "Zisch schon ab, man!", true},
      {1, "2\r\r1\r\r4\r", "", false},
      {2, "2\r\r1\r\r4\r\r", passPhrase, true},
      {1, "2\r\r1\r\r2\r\r1\r\r\r", complaint, false},
      {1, "2\r\r1\r\r2\r\r2\r\r", "Zisch schon ab, man!", true},
      {1, "2\r\r1\r\r2\r\r3\r", "", false},
      {2, "2\r\r1\r\r2\r\r3\r\r", passPhrase, true},
  };
  for (const Talk& t : talks) {
    Scenario s;
    // The first Enter ends the command line and the next two pass the opening and his question, so
    // a row's Keys begin at the first menu.
    PlayFrom(s, "Gasthaus", "TALK MANN\r\r\r" + t.Keys, At("Gasthaus", t.Mission));
    const std::string out = VisibleText(s.Sent());
    const std::string what = std::to_string(t.Mission) + ": " + t.Keys;
    EXPECT_THAT(out, HasSubstr("Du sprichst den Betrunkenen an....")) << what;
    EXPECT_THAT(out, HasSubstr("Was willst du den?")) << what;
    if (!t.LastWords.empty()) {
      EXPECT_THAT(out, HasSubstr(t.LastWords)) << what;
    }
    // Rows that expect other words, or none, must not let the pass phrase slip out as well; this
    // is what holds it back at step 1.
    if (t.LastWords != passPhrase) {
      EXPECT_THAT(out, Not(HasSubstr(passPhrase))) << what;
    }
    EXPECT_EQ(gSession.Player.Mission, t.Mission) << what;  // the pass phrase changes no step
    EXPECT_EQ(gSession.Player.Location, "Gasthaus") << what;
    // The inn's text is also on screen before the talk, so the search starts at the last thing the
    // dialogue printed. Where the drunk has no last words, that is the final "cya!" of a menu.
    // Should the anchor be missing, rfind gives npos, the find from there fails too, and the row
    // is reported.
    const size_t end = out.rfind(t.LastWords.empty() ? "cya!" : t.LastWords);
    EXPECT_NE(out.find(kInn.FirstLine, end), std::string::npos) << what;  // the inn again
  }
}

// The keys 2, 1, 2 pass through all three menus without choosing the pass phrase, so one run shows
// whether each menu offers it.
TEST(DrunkDialogue, ThePassPhraseIsOfferedOnlyAtStepTwo) {
  for (uint8_t mission : {0, 1, 2, 3}) {
    Scenario s;
    PlayFrom(s, "Gasthaus", "TALK MANN\r\r\r2\r\r1\r\r2\r\r", At("Gasthaus", mission));
    const std::string out = VisibleText(s.Sent());
    const bool offered = mission == 2;
    // One count for each menu, by the number the phrase has there. Exactly one is expected at step
    // 2, because each menu is printed once on this path.
    EXPECT_EQ(Count(out, "5. Geld stinkt nicht"), offered ? 1u : 0u) << int(mission);
    EXPECT_EQ(Count(out, "4. Geld stinkt nicht"), offered ? 1u : 0u) << int(mission);
    EXPECT_EQ(Count(out, "3. Geld stinkt nicht"), offered ? 1u : 0u) << int(mission);
    // The third menu's two fixed entries have to appear at every step. Without this check the zero
    // counts above would also pass if the dialogue never got that far.
    EXPECT_THAT(out, HasSubstr("1. Toller Tag heute, ne?!?\r\n2. Is mir entfallen... cya!\r\n")) << int(mission);
  }
}

// ---- the cellar ----

TEST(Keller, WithTheRats) {
  // At step 2 the rats are there, under their full name or as RKKR; RATTEN alone is not
  // understood, and 1 is the exit, so KILL 1 does nothing. The lines that start the fight are left
  // to the RatFight tests, since they change the record.
  CheckRoom(kRats,
            {
                {"LOOK FAESSER", Gives(Reply::Look, "die Faesser")},
                {"TALK FAESSER", Gives(Reply::Talk, "die Faesser")},
                {"TAKE FAESSER", Gives(Reply::Take)},
                {"PUSH FAESSER", Gives(Reply::Push)},
                {"USE FAESSER", Gives(Reply::Use)},
                {"GO FAESSER", Gives(Reply::NoNeed)},
                {"TALK RKKR", Gives(Reply::Talk, "die Riesen-Killer-Keller-Ratten")},
                {"LOOK RIESEN-KILLER-KELLER-RATTEN", Gives(Reply::Look, "die Riesen-Killer-Keller-Ratten")},
                {"TAKE RKKR", Gives(Reply::Take)},
                {"PUSH RIESEN-KILLER-KELLER-RATTEN", Gives(Reply::Push)},
                {"TALK AUSGANG", Gives(Reply::Talk, "der Ausgang")},
                {"LOOK 1", Gives(Reply::Look, "der Ausgang")},
                {"TAKE 1", Gives(Reply::Take)},
                {"PUSH AUSGANG", Gives(Reply::Push)},
                {"USE 1", Gives(Reply::Use)},
                {"GO 1", Moves("Gasthaus")},
                {"GO AUSGANG", Moves("Gasthaus")},
                {"KILL 1", Nothing()},
                {"USE RATTEN", Nothing()},
                {"KARTE", Shows("Stadtverwaltung")},
            },
            At("Keller", 2));
}

TEST(Keller, WithoutTheRats) {
  // From step 3 the rats' names no longer answer to any verb, and looking at the barrels gives a
  // text of its own where step 2 had the standard reply.
  CheckRoom(kCellar,
            {
                {"LOOK FAESSER", Shows("Aha... da ist das Schmugglergut also.... nichts wie wieder zu deinem Auftrags-")},
                {"TALK FAESSER", Gives(Reply::Talk, "die Faesser")},
                {"GO FAESSER", Gives(Reply::NoNeed)},
                {"TALK RKKR", Nothing()},
                {"USE RKKR", Nothing()},
                {"KILL RIESEN-KILLER-KELLER-RATTEN", Nothing()},
                {"GO 1", Moves("Gasthaus")},
                {"LOOK AUSGANG", Gives(Reply::Look, "der Ausgang")},
            },
            At("Keller", 3));
}

TEST(RatFight, WithoutTheSprayThePlayerFleesAndTheFlagIsSaved) {
  // Three verbs lead into the same fight. Flag 8 is tried from both 0 and 1, because the flight
  // must set it and not toggle it: a player who flees a second time still has 1. The barkeeper's
  // trade is what takes it back to 0.
  for (const char* line : {"USE RKKR", "GO RIESEN-KILLER-KELLER-RATTEN", "KILL RKKR"}) {
    for (uint8_t before : {0, 1}) {
      players::PlayerRecord p = At("Keller", 2);
      p.Flags[8] = before;
      Scenario s;
      PlayFrom(s, "Keller", std::string(line) + "\r\r", p);
      const std::string out = VisibleText(s.Sent());
      EXPECT_THAT(out, HasSubstr("Da du dich den Ratten nicht zu wehr setzen kannst, haust du doch lieber ab..."))
          << line;
      EXPECT_EQ(gSession.Player.Flags[8], 1) << line;
      // The session's copy alone would not prove a save, so the record is read back from the
      // player file. The step stays 2 there: fleeing solves nothing.
      EXPECT_EQ(ReadUsers(s)[0].Flags[8], 1) << line << int(before);
      EXPECT_EQ(ReadUsers(s)[0].Mission, 2) << line;
      EXPECT_EQ(gSession.Player.Location, "Gasthaus") << line;
    }
  }
}

TEST(RatFight, TheSprayKillsTheRatsAtAnyStepBelowThree) {
  // Any step below three goes straight to 3, so a player at 0 who already has the spray skips 1
  // and 2.
  for (uint8_t mission : {0, 1, 2}) {
    players::PlayerRecord p = At("Keller", mission);
    // A second item in the slot before the spray shows that the spray is found by name wherever it
    // lies, and that using it empties that slot alone: Items[3] becomes "nix" while Items[2] keeps
    // the hotdog.
    p.Items[2] = "Hotdog";
    p.Items[3] = kSpray;
    Scenario s;
    PlayFrom(s, "Keller", "USE RKKR\r\r", p);
    const std::string out = VisibleText(s.Sent());
    const size_t used = out.find("Du benutzt mal eben das Anti-Riesen-Killer-Keller-Ratten-Spray mit den (nicht");
    ASSERT_NE(used, std::string::npos) << int(mission);
    // Searched from the spray's text onward, and for the cellar without rats: the room has to be
    // shown again by the new step.
    EXPECT_NE(out.find(kCellar.FirstLine, used), std::string::npos) << int(mission);  // the cellar anew
    EXPECT_EQ(gSession.Player.Mission, 3) << int(mission);
    EXPECT_EQ(gSession.Player.Items[3], "nix") << int(mission);
    EXPECT_EQ(gSession.Player.Items[2], "Hotdog") << int(mission);
    const auto saved = ReadUsers(s)[0];
    EXPECT_EQ(saved.Mission, 3) << int(mission);
    EXPECT_EQ(saved.Items[3], "nix") << int(mission);
    EXPECT_EQ(gSession.Player.Location, "Keller");
  }
}

// ---- the barkeeper and the book trade ----

TEST(Barkeeper, NamesTheBookHeWantsAndLetsTheTerminalSellIt) {
  Scenario s;
  // With neither book nor spray at step 2 he asks for the book, and this talk sets flag 9 and
  // saves it. The next test but one shows the talks that leave the flag at 0.
  PlayFrom(s, "Gasthaus", "TALK BARKEEPER\r\r", At("Gasthaus", 2));
  const std::string out = VisibleText(s.Sent());
  EXPECT_THAT(out, HasSubstr("\"99 Ganz Legale Steuertips/Tricks\""));
  EXPECT_THAT(out, HasSubstr("2121"));
  EXPECT_EQ(gSession.Player.Flags[9], 1);
  EXPECT_EQ(ReadUsers(s)[0].Flags[9], 1);
}

TEST(Barkeeper, TradesTheSprayForTheBook) {
  players::PlayerRecord p = At("Gasthaus", 2);
  p.Items[1] = "Hotdog";
  // The inventory knows the book by this name, not by the title he gives when asking for it.
  p.Items[4] = "The Book";
  // The state a flight from the rats leaves behind; the trade has to clear it, in the session and
  // in the file.
  p.Flags[8] = 1;
  Scenario s;
  PlayFrom(s, "Gasthaus", "TALK 1\r\r\r\r\r", p);
  const std::string out = VisibleText(s.Sent());
  const size_t rush = out.find("Es war eine ganzschoene Rennerei das Teil zu bekommen....");
  const size_t offer = out.find("Also, du bekommst jetz von mir dieses Insekten- und Nagervernichtungsset.\r\n"
                                "Ich denke damit sind wir dann Quitt?!");
  const size_t ok = out.find("Okidoki...");
  ASSERT_NE(rush, std::string::npos);
  ASSERT_NE(offer, std::string::npos);
  ASSERT_NE(ok, std::string::npos);
  // Finding the three texts is not enough, as they must come in the order of the talk: his thanks
  // for the errand, the offer, then the player's agreement.
  EXPECT_LT(rush, offer);
  EXPECT_LT(offer, ok);
  // The spray takes the very slot the book was in, so the trade needs no free slot and leaves the
  // other items where they were.
  EXPECT_EQ(gSession.Player.Items[4], kSpray);
  EXPECT_EQ(gSession.Player.Items[1], "Hotdog");
  EXPECT_EQ(gSession.Player.Flags[8], 0);
  EXPECT_EQ(ReadUsers(s)[0].Items[4], kSpray);  // the exchange saves
  EXPECT_EQ(ReadUsers(s)[0].Flags[8], 0);       // and the flag with it
  EXPECT_EQ(gSession.Player.Location, "Gasthaus");
  // Cut at the agreement, so the inn's screen from before the talk cannot satisfy the check.
  EXPECT_THAT(out.substr(ok), HasSubstr(kInn.FirstLine));
}

TEST(Barkeeper, WithTheSprayOrAfterTheRatsHeJustTalks) {
  players::PlayerRecord p = At("Gasthaus", 2);
  // Having the spray is enough to change the talk at step 2: he sends the player to the cellar,
  // asks for no book, and flag 9 stays 0.
  p.Items[2] = kSpray;
  Scenario s;
  PlayFrom(s, "Gasthaus", "TALK BARKEEPER\r\r", p);
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("ab in\r\nden Keller mit dir"));
  EXPECT_EQ(gSession.Player.Flags[9], 0);
  // Steps on either side of the second case, whose steps 5 to 12 have their own lines in the next
  // test. The book is in the player's hands here, which at step 2 would start the trade.
  for (uint8_t mission : {3, 13}) {
    players::PlayerRecord q = At("Gasthaus", mission);
    q.Items[2] = "The Book";
    Scenario t;
    PlayFrom(t, "Gasthaus", "TALK BARKEEPER\r\r", q);
    EXPECT_THAT(VisibleText(t.Sent()), HasSubstr("[BARKEEPER] \""));
    EXPECT_EQ(gSession.Player.Items[2], "The Book") << int(mission);  // no trade any more
    EXPECT_EQ(gSession.Player.Flags[9], 0) << int(mission);
  }
}

// On the second case he tells where it goes on, at every step its own;
// nothing of the record changes.
TEST(Barkeeper, KnowsWhereTheSecondCaseGoesOn) {
  // Indexed by step minus 5: step 5 is heard[0], step 7 is heard[2] with "die Nummer 4.", step 12
  // is heard[7]. Order matters, and a new step needs its entry here as well as wider loop bounds.
  const char* heard[] = {"in der Kanalisation",        "Bring das lieber dem, der dich geschickt hat.",
                         "die Nummer 4.",              "Frag doch mal deinen Auftraggeber,",
                         "Dann geh doch einfach durch!", "Na umlegen natuerlich!",
                         "ab ins Labor unter der Stadt", "bring die Formeln schnell zu deinem"};
  for (uint8_t mission = 5; mission <= 12; ++mission) {
    players::PlayerRecord p = At("Gasthaus", mission);
    // Carried so that a trade would be noticed: the book has to be still in its slot after the
    // talk.
    p.Items[2] = "The Book";
    Scenario s;
    PlayFrom(s, "Gasthaus", "TALK BARKEEPER\r\r", p);
    const std::string out = VisibleText(s.Sent());
    // Every hint is looked for at every step, so a step that gives its own line plus a neighbour's
    // fails too.
    for (uint8_t other = 5; other <= 12; ++other)
      EXPECT_EQ(out.find(heard[other - 5]) != std::string::npos, other == mission) << int(mission) << " " << int(other);
    EXPECT_EQ(gSession.Player.Mission, mission);
    EXPECT_EQ(gSession.Player.Items[2], "The Book") << int(mission);
    EXPECT_EQ(gSession.Player.Flags[9], 0) << int(mission);
    EXPECT_EQ(gSession.Player.Location, "Gasthaus");
  }
}

// ---- the laboratory ----

TEST(Labor, Lines) {
  CheckRoom(kLab,
            {
                {"LOOK SCHREIBTISCH", Shows("ein Kraftfeld!")},
                {"LOOK BODEN", Shows("Der Boden ist mit Einrichtungsgegestaenden uebersaeht.")},
                {"LOOK EINRICHTUNG", Shows("Es sieht so aus als haette irgendjemand etwas gesucht. Denn ueberall")},
                {"GO 1", Moves("Hauptkanal")},
                {"GO AUSGANG", Moves("Hauptkanal")},
                {"TALK AUSGANG", Gives(Reply::Talk, "der Ausgang")},
                {"LOOK 1", Gives(Reply::Look, "der Ausgang")},
                {"TAKE AUSGANG", Gives(Reply::Take)},
                {"PUSH 1", Gives(Reply::Push)},
                {"USE 1", Gives(Reply::Use)},
                {"KARTE", Shows("KANAL LANDKARTE")},
                {"LOOK SKIZZE", Nothing()},
            },
            [] {
              // The record needs a flag beyond what At sets, so a lambda called on the spot builds
              // it inside the argument list. Without the flag the move to the canal could not be
              // checked from here.
              players::PlayerRecord p = At("Labor", 0);
              p.Flags[5] = 1;  // the canal lets him in
              return p;
            }());
}

TEST(Labor, TheSketchesAreCopiedAtStepFiveOnly) {
  const std::string copied = "Du schreibst dir die Skizzen auf ein Teil abgerissene Bluemchentapete auf,";
  struct Case {
    // The step set before the look and the one expected after it. Only 5 moves, to 6; a second
    // look at 6 stays at 6, and 12 does not fall back.
    uint8_t Mission, After;
  } cases[] = {{5, 6}, {6, 6}, {4, 4}, {0, 0}, {12, 12}};
  for (const Case& c : cases) {
    Scenario s;
    PlayFrom(s, "Labor", "LOOK SKIZZEN\r\r\r", At("Labor", c.Mission));
    const std::string out = VisibleText(s.Sent());
    // The puzzled description belongs to the sketches at every step; the copying text checked next
    // is added at step 5 alone.
    EXPECT_THAT(out, HasSubstr("daraus nicht schlau. Scheinbar sinnlose Zahlenkolonen sind darauf ge-"))
        << int(c.Mission);
    EXPECT_EQ(out.find(copied) != std::string::npos, c.Mission == 5) << int(c.Mission);
    EXPECT_EQ(gSession.Player.Mission, c.After) << int(c.Mission);
    EXPECT_EQ(ReadUsers(s)[0].Mission, c.After) << int(c.Mission);
  }
}

// The canal as far as this test needs it: a way into the laboratory.
constexpr engine::Room kCanal{.Location = "Im Kanal (Test)",
                          .Description = {"[TESTKANAL]"},
                          .Commands = {{.Lines = {{{"GO LABOR"}, world::To("Labor")}}}}};

TEST(Labor, TheShrunkManAtStepElevenThenBackToTheCanal) {
  Scenario s;
  // The player starts in the test's own canal room, not in Hauptkanal where the laboratory's exit
  // leads, so the end of the test shows that the scene returns him to the room he came from.
  players::PlayerRecord p = At("Im Kanal (Test)", 11);
  WriteUsers(s, {p});
  s.Keys("GO LABOR\r\r\r\r");
  // The room is not reached through a login here, so the test does that work itself: the record is
  // written first, then the player file is opened and the session given the same record before
  // play begins. The save of step 12 at the end relies on that open file.
  s.Call([&] {
    players::OpenPlayerFile();
    gSession.Player = p;
    engine::Play(engine::MoveTo(kCanal));
  });
  const std::string out = VisibleText(s.Sent());
  const size_t scene = out.find("das du den Schalter unterm Tisch umlegen sollst, damit er wieder gross wird.");
  ASSERT_NE(scene, std::string::npos);
  const size_t big = out.find("Ich bin Professor X.", scene);
  ASSERT_NE(big, std::string::npos);
  // Both searches continue from the previous find, which fixes the order: the scene, the man grown
  // again, then the canal. The laboratory's own screen must not come up at all on this way in.
  EXPECT_NE(out.find("[TESTKANAL]", big), std::string::npos);
  EXPECT_THAT(out, Not(HasSubstr(kLab.FirstLine)));
  EXPECT_EQ(gSession.Player.Mission, 12);
  EXPECT_EQ(ReadUsers(s)[0].Mission, 12);
  EXPECT_EQ(gSession.Player.Location, "Im Kanal (Test)");
}

TEST(Labor, AtStepElevenFromTheDispatcherTheSceneThenTheLaboratory) {
  Scenario s;
  // Here the saved location is the laboratory itself, so there is no canal room to go back to. The
  // scene plays, the laboratory's screen follows, and EXIT ends the call normally with step 12 and
  // the location in the file.
  LogIn(s, {At("Labor", 11)}, "\r\r\rEXIT\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = VisibleText(s.Sent());
  const size_t scene = out.find("Du kommst in das Labor. Aufeinmal hoerst du eine Piepsige Stimme, die dich an-");
  ASSERT_NE(scene, std::string::npos);
  EXPECT_NE(out.find(kLab.FirstLine, scene), std::string::npos);
  EXPECT_EQ(ReadUsers(s)[0].Mission, 12);
  EXPECT_EQ(ReadUsers(s)[0].Location, "Labor");
}

}  // namespace
