// The cemetery and Vozo's crypt, table by table: each line typed in a room
// and what must follow; the outhouse's questions; the hot-dog purchase.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine_support.h"
#include "room_check.h"
#include "session/state.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// The caller's bytes without the screen clears, which every caller gets.
std::string WithoutClears(std::string out) {
  // The search resumes at the cut and not behind it, because the bytes that followed the erased
  // four have moved up to `at`; two clears in a row are thus both removed. `out` is a copy, so the
  // test's own string keeps its clears.
  for (size_t at = out.find("\x1b[2J"); at != std::string::npos; at = out.find("\x1b[2J", at)) out.erase(at, 4);
  return out;
}

// Each pair joins the location name kept in the player record with the start of the text the room
// shows. The tests count that text to tell how often a room was shown, so it must match the screen
// letter for letter.
const RoomUnderTest kFriedhof{"Friedhof", "[FRiEDHOF] Du stehst auf dem Friedhof. Beim genaueren Hinsehen"};
// The two names differ here: the record says Indys Gruft while the screen says Vozo`s Gruft.
// Moves() takes the record's name, as in GO 1 from the cemetery.
const RoomUnderTest kGruft{"Indys Gruft", "[VOZO`S GRUFT] Du betrittst Vozo`s Gruft."};
const RoomUnderTest kKueche{"Einbaukueche", "[EINBAUKUECHE] Du stehst vor einer blankpolierten Einbaukueche."};
const RoomUnderTest kKlo{"Im Klo", "[DAS KLO] Du stehst vor einem alten, stinkendem Plumsklo (1)."};
const RoomUnderTest kGraeber{"Graeber", "[GRAEBER] Du schaust dir die Graeber naeher an und entdeckst,"};
const RoomUnderTest kStand{"HotDog Stand", "[vOZO BURGER] Du stehst vor einem relativ altem Hot Dog Stand."};

// The six things of the cemetery answer to a number or a name, and some to two names, such as
// PLUMSKLO and KLO or GRAEBER and GRAB. GO 7 is the first number past the end and must do nothing,
// and a bare LOOK must not pick an object.
TEST(Friedhof, ObjectTable) {
  // The cemetery draws a different screen for each kind of caller, so the whole table runs for
  // both: the commands must not depend on which screen was sent.
  for (bool ansi : {true, false})
    CheckRoom(kFriedhof,
              {
                  {"GO GRUFT", Moves("Indys Gruft")},
                  {"GO 1", Moves("Indys Gruft")},
                  {"TALK 1", Gives(Reply::Talk, "die Gruft")},
                  {"LOOK GRUFT", Gives(Reply::Look, "die Gruft")},
                  {"USE 1", Gives(Reply::Use)},
                  {"GO PLUMSKLO", Moves("Im Klo")},
                  {"GO KLO", Moves("Im Klo")},
                  {"GO 2", Moves("Im Klo")},
                  {"LOOK PLUMSKLO", Gives(Reply::Look, "das Klo")},
                  {"TALK KLO", Gives(Reply::Talk, "das Klo")},
                  {"PUSH 2", Gives(Reply::Push)},
                  {"GO GRAEBER", Moves("Graeber")},
                  {"GO GRAB", Moves("Graeber")},
                  {"GO 3", Moves("Graeber")},
                  {"TALK GRAEBER", Gives(Reply::Talk, "das Grab")},
                  {"LOOK GRAB", Shows("Es sind einige feuchte, nach Leiche stinkende Graeber... was hast du erwartet?")},
                  {"LOOK 3", Shows("nach Leiche stinkende Graeber")},
                  {"TAKE GRAB", Gives(Reply::Take)},
                  {"GO STRASSE", Moves("Mainstreet")},
                  {"GO 4", Moves("Mainstreet")},
                  {"TALK STRASSE", Gives(Reply::Talk, "die Mainstreet")},
                  {"LOOK 4", Shows("Ein Irrer Busfahrer rast auf der Strasse in seinem Bus mit sehr hohem Tempo\r\nrum`")},
                  {"GO KIRCHE", Moves("Friedhofskirche")},
                  {"GO 5", Moves("Friedhofskirche")},
                  {"LOOK KIRCHE", Shows("min. 300 Jahre steht.")},
                  {"TALK 5", Gives(Reply::Talk, "die Kirche")},
                  {"GO HOTDOG STAND", Moves("HotDog Stand")},
                  {"GO STAND", Moves("HotDog Stand")},
                  {"GO 6", Moves("HotDog Stand")},
                  {"GO 7", Nothing()},
                  {"LOOK AROUND", Nothing()},
                  {"LOOK", Nothing()},
              },
              John(), ansi);
}

// Two of the look texts send a blank line of their own after their last line and the church's text
// does not. The table pins that difference, which a check of the words alone would miss.
TEST(Friedhof, LookTextsEndWithOrWithoutABlankLine) {
  struct Case {
    const char* Line;
    const char* LastLine;
    bool BlankLine;
  } cases[] = {
      {"LOOK 3", "was hast du erwartet?", true},
      {"LOOK STRASSE", "rum`", true},
      {"LOOK 5", "min. 300 Jahre steht.", false},
  };
  for (const Case& c : cases) {
    Scenario s;
    PlayFrom(s, "Friedhof", std::string(c.Line) + "\r\r", John("Friedhof"), false);
    const std::string out = VisibleText(s.Sent());
    // The line end is part of the search, so LastLine must really close its line. `at` stays on
    // the first letter of LastLine; for "rum`" the comparison below starts four bytes on, at the
    // line end itself, and wants three line ends in a row where BlankLine is set.
    const size_t at = out.find(std::string(c.LastLine) + "\r\n");
    // A failed ASSERT leaves the whole test, so later cases are not run; going on with npos would
    // make the position below meaningless.
    ASSERT_NE(at, std::string::npos) << c.Line;
    // the line's end, a blank line where noted, and the blank line of the prompt
    EXPECT_EQ(out.compare(at + strlen(c.LastLine), 6, "\r\n\r\n\r\n") == 0, c.BlankLine) << c.Line;
  }
}

TEST(Friedhof, AnsiCallersGetTheWholeScreenFromTheRoutine) {
  for (bool ansi : {true, false}) {
    Scenario s;
    PlayFrom(s, "Friedhof", "", John("Friedhof"), ansi);
    const std::string out = s.Sent();
    // The raw bytes and the visible text are both kept: colours and cursor moves can only be
    // checked in `out`, wording and line widths only in `text`.
    const std::string text = VisibleText(out);
    // the plain screen: header, the five lines and the prompt straight after
    EXPECT_EQ(text.find("Hinter dir ist das warme Licht der Strasse (4) zu sehn.\r\nWas willst du nu? ") !=
                  std::string::npos,
              !ansi);
    // This wording of the sixth goal belongs to the ANSI screen alone. The plain caller can still
    // type GO 6, as ObjectTable checks for both kinds.
    EXPECT_EQ(text.find("Hot Dog Stand (6)") != std::string::npos, ansi);
    // The clears have to go first, since a plain caller gets them too and they begin with the same
    // two bytes. What is left may hold an escape sequence only for an ANSI caller.
    EXPECT_EQ(WithoutClears(out).find("\x1b[") != std::string::npos, ansi);
    EXPECT_THAT(text, HasSubstr(kFriedhof.FirstLine));
    EXPECT_THAT(text, HasSubstr("Was willst du nu? "));
    if (ansi) {  // no line of the picture is wider than the screen
      // Counted in the raw output over both byte values together; the limit of 100 shows that a
      // picture was sent and not just a stray character, without pinning the drawing itself.
      EXPECT_GE(Count(out, "\xdf") + Count(out, "\xdc"), 100u);
      size_t start = 0;
      // The step sets `start` just behind the two bytes of the line end and then searches from
      // there, so `end - start` is the length of one line without its end. 79 columns pass and 80
      // fail. Text after the last line end, such as an open prompt, is not measured.
      for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start = end + 2))
        EXPECT_LT(end - start, 80u);
    }
  }
}

// The crypt matches whole lines instead of pairing verbs with objects. So LOOK EINBAUKUECHE leads
// to the kitchen but LOOK 2 does nothing, and GO 1 shows the posters but GO PLAKATE does not. None
// of the standard replies may appear for the lines that are left out.
TEST(IndysGruft, OnlyItsLines) {
  CheckRoom(kGruft, {
                        {"GO 1", Shows("Auf verschiedenen Wahl-Plakaten steht: vOZO FOR PRAESIDENT,")},
                        {"LOOK PLAKATE", Shows("Was fuer ein gequwirlter Mist....")},
                        {"GO 2", Moves("Einbaukueche")},
                        {"GO EINBAUKUECHE", Moves("Einbaukueche")},
                        {"LOOK EINBAUKUECHE", Moves("Einbaukueche")},
                        {"GO 3", Moves("Friedhof")},
                        {"GO FRIEDHOF", Moves("Friedhof")},
                        {"LOOK 1", Nothing()},
                        {"GO PLAKATE", Nothing()},
                        {"TALK 1", Nothing()},
                        {"TAKE PLAKATE", Nothing()},
                        {"LOOK 2", Nothing()},
                        {"LOOK AROUND", Nothing()},
                    });
}

// Both forms of GO lead back to the crypt. LOOK 1 must stay silent although 1 is a valid goal for
// GO.
TEST(Einbaukueche, OnlyTheWayBack) {
  CheckRoom(kKueche, {
                         {"GO 1", Moves("Indys Gruft")},
                         {"GO GRUFT", Moves("Indys Gruft")},
                         {"LOOK 1", Nothing()},
                         {"LOOK RATTE", Nothing()},
                         {"GO 2", Nothing()},
                     });
}

// The third value, X, is typed after the line: it answers the question that USE opens, and any
// first key other than J or N ends the scene, so the room comes back. Only KLO and 1 work with USE
// here, although the cemetery also accepts PLUMSKLO as a goal.
TEST(ImKlo, Lines) {
  CheckRoom(kKlo, {
                      {"USE 1", Shows("[IM KLO] Willst du wirklich mit deiner Hand in die tiefen Abgruende"), "X"},
                      {"USE KLO", Shows("des Klo abtauchen? (J/N)"), "X"},
                      {"BENUTZE KLO", Shows("des Klo abtauchen? (J/N)"), "X"},
                      {"GO 2", Moves("Friedhof")},
                      {"GO FRIEDHOF", Moves("Friedhof")},
                      {"GO 1", Nothing()},
                      {"USE PLUMSKLO", Nothing()},
                      {"LOOK 1", Nothing()},
                  });
}

// The outhouse: the keys typed after USE KLO, the texts shown, in order,
// and how often each question is asked.
TEST(ImKlo, TheOuthouseScene) {
  // These are fragments picked so that each one belongs to a single question or ending; the counts
  // below depend on no other text containing them.
  const std::string q1 = "des Klo abtauchen? (J/N)";
  const std::string q2 = "Willst du aus dem Klo auftauchen? (J/N)";
  const std::string pig = "Du bist echt ein Schwein. Du kannst doch nicht soeinfach ins ";
  const std::string flush = "dich mir Kopierer-gefaelschtem-Klopapier ab.";
  const std::string linger = "Schwein du doch bist....;).";
  // Traced for "J\rXNJ\r": J brings the scolding and question one again, X asks it a third time, N
  // leads to question two and J ends the scene, which gives Q1 = 3 and Q2 = 1. For "NN\rXJ\r" the
  // second N lingers, the return goes back to question two, X repeats it and J ends it, which
  // gives 1 and 3.
  struct Case {
    std::string Keys;
    size_t Q1, Q2;
    std::string Last;  // the last text of the scene, "" for none
  } cases[] = {
      {"X", 1, 0, ""},                 // a first key other than J or N ends it at once
      {"nX", 1, 1, ""},                // keys are upper-cased; the second question ends so too
      {"NJ\r", 1, 1, flush},
      {"J\rXN" "J\r", 3, 1, flush},    // after a J, another key asks again until N leads on
      {"J\rJ\rN" "J\r", 3, 1, pig},
      {"J\rNX" "J\r", 2, 2, flush},    // ... and the second question is asked again too
      {"NN\rX" "J\r", 1, 3, flush},    // lingering, then any key asks again
      {"NN\rN\r" "J\r", 1, 3, linger},
  };
  for (const Case& c : cases) {
    Scenario s;
    PlayFrom(s, "Im Klo", "USE KLO\r" + c.Keys, John("Im Klo"));
    const std::string out = VisibleText(s.Sent());
    EXPECT_EQ(Count(out, q1), c.Q1) << c.Keys;
    EXPECT_EQ(Count(out, q2), c.Q2) << c.Keys;
    if (!c.Last.empty()) {
      // Searched from the end, because a text such as the scolding can appear several times; the
      // room's first line must follow its last appearance.
      const size_t last = out.rfind(c.Last);
      ASSERT_NE(last, std::string::npos) << c.Keys;
      EXPECT_NE(out.find(kKlo.FirstLine, last), std::string::npos) << c.Keys;  // back in the outhouse
    }
    // Once on arrival and once when the scene is over. A third showing would mean that the keys
    // left the scene early and were read by the room.
    EXPECT_EQ(Count(out, kKlo.FirstLine), 2u) << c.Keys;
    EXPECT_EQ(gSession.Player.Location, "Im Klo");
    EXPECT_EQ(gSession.Player, John("Im Klo")) << c.Keys;  // the voucher is no item
  }
}

// GO 1 and LOOK 1 open the same flower scene as LOOK BLUMEN; the three rows check different parts
// of its text. GO BLUMEN is not a line of this room.
TEST(Graeber, Lines) {
  CheckRoom(kGraeber, {
                          {"LOOK BLUMEN", Shows("[BLUMEN AM GRAB] Du steckst deinen Richkolben tiiiieeef in den Blumen-")},
                          {"GO 1", Shows("Du verschwindest lieber....<HATSCHI>")},
                          {"LOOK 1", Shows("kelch hinein. Der Pollen ruft bei dir eine allergische Reaktion aus.")},
                          {"GO 2", Moves("Friedhof")},
                          {"GO FRIEDHOF", Moves("Friedhof")},
                          {"TAKE BLUMEN", Nothing()},
                          {"GO BLUMEN", Nothing()},
                          {"LOOK 2", Nothing()},
                      });
}

TEST(Graeber, TheFlowersPictureIsForAnsiCallersOnly) {
  for (bool ansi : {true, false}) {
    Scenario s;
    PlayFrom(s, "Graeber", "LOOK BLUMEN\r\r", John("Graeber"), ansi);
    const std::string out = s.Sent();
    const size_t text = out.find("[BLUMEN AM GRAB]");
    ASSERT_NE(text, std::string::npos);
    // The nearest clear before the text is wanted: the room's own screen was sent earlier, and its
    // line ends and picture bytes would otherwise be counted as part of the scene.
    const size_t header = out.rfind("\x1b[2J", text);  // the scene's ShowHeader clears the screen
    const std::string before = out.substr(header == std::string::npos ? 0 : header, text - header);
    // The picture takes at least ten lines between the clear and the text. A plain caller must get
    // fewer there, so the text follows the clear almost directly.
    EXPECT_EQ(Count(before, "\r\n") >= 10, ansi) << ansi;
    EXPECT_EQ(before.find("\xdc") != std::string::npos, ansi) << ansi;
  }
}

// Standard replies cover both objects, but BUY knows only the hot dog: the cemetery as goods and
// the plural HOTDOGS do nothing.
TEST(HotDogStand, ObjectTable) {
  CheckRoom(kStand, {
                        {"GO HOTDOG", Gives(Reply::NoNeed)},
                        {"GO 1", Gives(Reply::NoNeed)},
                        {"USE HOTDOG", Gives(Reply::Use)},
                        {"TALK 1", Gives(Reply::Talk, "Die Hotdogs")},
                        {"LOOK HOTDOG", Gives(Reply::Look, "Die Hotdogs")},
                        {"TAKE 1", Gives(Reply::Take)},
                        {"PUSH HOTDOG", Gives(Reply::Push)},
                        {"GO FRIEDHOF", Moves("Friedhof")},
                        {"GO 2", Moves("Friedhof")},
                        {"TALK FRIEDHOF", Gives(Reply::Talk, "Der Friedhof")},
                        {"LOOK 2", Gives(Reply::Look, "Der Friedhof")},
                        {"BUY FRIEDHOF", Nothing()},
                        {"BUY 2", Nothing()},
                        {"BUY HOTDOGS", Nothing()},
                    });
}

// 10 and 9 are the two sides of the price, and 10 must sell and leave exactly 0. Money is signed
// and can fall below zero, as the church's donation machine shows, so -5 has to be refused as
// well.
TEST(HotDogStand, TenBuysNineIsRefused) {
  struct Case {
    int32_t Money;
    bool Sold;
  } cases[] = {{10, true}, {9, false}, {0, false}, {-5, false}, {250, true}};
  for (const Case& c : cases) {
    for (const char* line : {"BUY HOTDOG", "BUY 1"}) {
      players::PlayerRecord p = John("HotDog Stand");
      p.Money = c.Money;
      Scenario s;
      // The same keys serve both outcomes. After a refusal the spare returns must change nothing
      // in the record, which the comparison with `p` below would reveal.
      PlayFrom(s, "HotDog Stand", std::string(line) + "\r\r\r", p);
      const std::string out = VisibleText(s.Sent());
      const auto saved = ReadUsers(s);
      if (c.Sold) {
        EXPECT_THAT(out, HasSubstr("Oki ... du bekommst son Teil... aba verdirb dir nicht den Magen...\r\n"
                                   "Schadensersatz klagen werden nicht angenommen!"));
        EXPECT_THAT(out, HasSubstr("OK. Du hast das nu..."));
        EXPECT_EQ(gSession.Player.Money, c.Money - 10);
        EXPECT_EQ(gSession.Player.Items[1], "Hotdog");
        EXPECT_EQ(saved[0].Money, c.Money - 10);  // saved at once
        EXPECT_EQ(saved[0].Items[1], "Hotdog");
      } else {
        EXPECT_THAT(out, HasSubstr("Du hast nicht genug Geld .... Bloedmann!"));
        EXPECT_THAT(out, Not(HasSubstr("Oki ...")));
        // The whole record is compared, in memory and on disk, so a refusal may not touch items,
        // flags or location either.
        EXPECT_EQ(gSession.Player, p);
        EXPECT_EQ(saved[0], p);
      }
      EXPECT_EQ(gSession.Player.Location, "HotDog Stand");
    }
  }
}

TEST(HotDogStand, AFullInventoryStillCostsTen) {
  players::PlayerRecord p = John("HotDog Stand");
  p.Money = 15;
  // Slots 1 to 9 are the ones that carry things, so the loop leaves Items[0] alone; with these
  // nine taken there is no room for the hot dog.
  for (size_t i = 1; i <= 9; ++i) p.Items[i] = "Stein";
  Scenario s;
  PlayFrom(s, "HotDog Stand", "BUY 1\r\r\r", p);
  EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("Du kannst nicht nochmehr rumschleppen"));
  // The price is taken although nothing is handed over: 15 - 10 = 5, with no refund, and the lower
  // amount is saved too. Code that checks for a free slot before charging would break this.
  EXPECT_EQ(gSession.Player.Money, 5);
  EXPECT_EQ(ReadUsers(s)[0].Money, 5);
  EXPECT_EQ(gSession.Player.Items, p.Items);
}

TEST(HotDogStand, VozosPictureIsNotSentToAPlainCaller) {
  for (bool ansi : {true, false}) {
    players::PlayerRecord p = John("HotDog Stand");
    p.Money = 10;
    Scenario s;
    PlayFrom(s, "HotDog Stand", "BUY 1\r", p, ansi);
    const std::string out = s.Sent();
    // The typed line comes back in the output and marks where the purchase starts. Cutting from
    // there to "Oki ..." leaves out the stand's own screen, whose escape sequences would otherwise
    // decide the checks.
    const size_t buy = out.find("BUY 1");
    const size_t sold = out.find("Oki ...");
    ASSERT_NE(sold, std::string::npos);
    const std::string screen = WithoutClears(out.substr(buy, sold - buy));
    EXPECT_EQ(screen.find("\x1b[36C") != std::string::npos, ansi);  // the right half
    // Wider than the check before it: a plain caller may get no escape sequence of any kind in
    // this stretch, apart from the clears already removed.
    EXPECT_EQ(screen.find("\x1b[") != std::string::npos, ansi);
  }
}

}  // namespace
