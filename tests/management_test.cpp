// The management office: the registration with its three refusals, the
// interview with the clerk in every state and the grant, and the waiting
// room with the priest and the booklet.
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

// The office as it stands in the Location field of a player record. The same location plays the
// registration or the waiting room, and Flags[2] of the record decides which.
const char* kOffice = "MUD Leitung Raum 01";
// The tests count or search for FirstLine to tell that the waiting room itself was shown, since
// the registration starts from the same location.
const RoomUnderTest kWaiting{kOffice, "Du betrittst ein weiteres Mal die MUD - Leitung und stehst im Warte-"};
// Only the end of the clerk's speech. The test of the order puts the line before it and a CR LF in
// front, so that the line break is checked as well.
const char* kQuestion = "das MUD anmelden..\" ... Willst du dich anmelden? (J/N)";
const char* kHall = "[ZuNDa KLaX Zentrale] Du bist in einer Eingangshalle...";

// Flags[2] = 1 is what the grant writes at the end of the interview. Without it a scenario that
// starts in the office would play the registration and spend the test's commands on its prompts.
players::PlayerRecord Registered() {
  players::PlayerRecord p = John(kOffice);
  p.Flags[2] = 1;
  return p;
}

// The interview from the first answer on: A0, then the given menu numbers
// (each menu is shown after the clerk's Enter), the form and the grant.
std::string Interview(const std::string& menus) {
  // With "3\r" as menus this is two Enters, the 3, five Enters for the form and the speech, the 5
  // for the millionth-player menu and two Enters to leave. One key too few or too many shifts all
  // later answers, so a new pause in the dialogue has to be added here and in the test that spells
  // the keys out by hand.
  return "\r\r" + menus + "\r\r\r\r\r" + "5\r" + "\r\r";
}

// The refusal depends on the seed, so twelve seeds are played and together they must bring up all
// three texts. A change in how many random numbers are drawn before the answer can alter which
// seeds give which text.
TEST(Registration, NoIsOneOfThreeRefusalsAndChangesNothing) {
  const char* kRefusals[] = {"\"Nein ... aehh ich wollte nur einen Prospekt haben.\"",
                             "Sag doch beim naechsten Mal einfach JA !",
                             "Das war `ne ziemlich lasche Ausrede, aber sie hats wohl geschluckt."};
  std::set<std::string> seen;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    Scenario s(seed);
    players::PlayerRecord p = John(kOffice);
    p.Money = 33;
    // The first Enter passes the pause before the question. Odd seeds answer N and even ones n, so
    // both cases of the letter are covered.
    PlayFrom(s, kOffice, seed % 2 ? "\rN\r" : "\rn\r", p);
    const std::string out = VisibleText(s.Sent());
    ASSERT_THAT(out, HasSubstr("Du oeffnest die Tuer mit der Aufschrift \"MUD - Leitung\" und betrittst"));
    const size_t asked = out.find(kQuestion);
    ASSERT_NE(asked, std::string::npos);
    const size_t answer = out.find("Du antwortest ihr:", asked);
    ASSERT_NE(answer, std::string::npos) << seed;
    // Searching starts at the answer and counts the texts found, so a run that shows two refusals
    // fails just like one that shows none.
    size_t shown = 0;
    for (const char* r : kRefusals)
      if (out.find(r, answer) != std::string::npos) {
        seen.insert(r);
        ++shown;
      }
    EXPECT_EQ(shown, 1u) << seed;
    EXPECT_NE(out.find(kHall, answer), std::string::npos) << seed;
    // A refusal puts the player back in the hall with the flag still 0 and the 33 credits
    // untouched, so he can apply again later.
    EXPECT_EQ(gSession.Player.Location, "ZK Zentrale");
    EXPECT_EQ(gSession.Player.Flags[2], 0);
    EXPECT_EQ(gSession.Player.Money, 33);
    EXPECT_THAT(out, Not(HasSubstr("Ja genau das wollte ich.")));
  }
  // Twelve runs with one text each leave three entries in the set only if each refusal came up at
  // least once.
  EXPECT_EQ(seen.size(), 3u);
}

// Each search starts at the previous hit, which fixes the order: the pause, the call after a
// quarter of an hour, then the question directly below the line about the woman looking up.
TEST(Registration, TheRefusalAfterTheWaitingRoomCameBeforeTheQuestion) {
  Scenario s;
  PlayFrom(s, kOffice, "\rN\r", John(kOffice));
  const std::string out = VisibleText(s.Sent());
  const size_t pause = out.find("altmodisch gekleidet sind.\r\n");
  ASSERT_NE(pause, std::string::npos);
  const size_t called = out.find("Nachdem du eine Viertelstunde gewartet hast, wirst du aufgerufen. Du", pause);
  ASSERT_NE(called, std::string::npos);
  EXPECT_NE(out.find(std::string("Frau sitzt. Sie schaut zur dir auf: \"Aha, Sie wollen sich also fuer\r\n") + kQuestion,
                     called),
            std::string::npos);
}

// Only N and n refuse. Enter and a blank count as consent too, so the answer is a single key and
// not a typed line.
TEST(Registration, AnyOtherKeyStartsTheInterviewWhichGrantsThePermitAndFiftyCredits) {
  for (const char* key : {"J", "Y", " ", "\r"}) {
    Scenario s;
    players::PlayerRecord p = John(kOffice);
    p.Money = 100;
    PlayFrom(s, kOffice, std::string("\r") + key + Interview("3\r"), p);
    const std::string out = VisibleText(s.Sent());
    // The cursor moves to the start of each hit, so every step must appear at or after the one
    // before it. A text that is present but out of order fails.
    size_t at = 0;
    for (const char* step : {kQuestion, "Ja genau das wollte ich.", "Na schoen also zuerst einmal haben Sie irgendwelche Fragen?",
                             "3. Nein, ich bin bereits gut informiert.", "Sehr gut, hier ist ein Formular fuer sie...",
                             "Sie reicht dir ein Formular, du fuellst es aus und gibst es zurueck.",
                             "Gut also hier ist ein Heft fuer sie. In ihm steht alles drin was sie",
                             "Sie ueberreicht dir das Heft. Du blaetterst es kurz durch und steckst",
                             "Ich habe eine tolle Nachricht fuer sie. Sie sind der millionste Mudteil-\r\nnehmer.",
                             "5. Tatsaechlich ?", "Jaa! Sie haben unser Ueberaschungspaket gewonnen.",
                             "Danke, Sonja, das ist wirklich toll...!\r\n\r\n\r\nDu stehst auf und verlaesst das Buero...",
                             kHall}) {
      const size_t next = out.find(step, at);
      ASSERT_NE(next, std::string::npos) << key << ": " << step;
      at = next;
    }
    EXPECT_EQ(gSession.Player.Location, "ZK Zentrale");
    // The result is read back from the user records instead of gSession, so the grant has to be
    // saved, not just made in memory: 100 + 50 = 150 credits.
    const players::PlayerRecord stored = ReadUsers(s)[0];
    EXPECT_EQ(stored.Flags[2], 1) << key;
    EXPECT_EQ(stored.Money, 150) << key;
  }
}

TEST(Registration, TheQuestionsGoRoundInCirclesUntilNoMoreAreAsked) {
  // M1 1 -> V, M2 1 -> W, M3 2 -> K2, Q, M4 1 -> V, M2 1 -> W, M3 1 -> K1,
  // Q, M4 2 -> the form. Numbers out of range show a menu again.
  const std::string menus = "0\r4\r1\r\r1\r\r2\r\r\r\r1\r\r1\r\r3\r1\r\r\r\r2\r";
  Scenario s;
  PlayFrom(s, kOffice, "\rJ" + Interview(menus), John(kOffice));
  const std::string out = VisibleText(s.Sent());
  // M1 is shown for the 0, again for the 4, and a third time for the valid 1.
  EXPECT_EQ(Count(out, "3. Nein, ich bin bereits gut informiert."), 3u);  // M1 and its two repeats
  EXPECT_EQ(Count(out, "dann richtig loslegen. Haben sie weitere Fragen ?"), 2u);
  // This line and the similar one below differ by a comma, so each count sees its own menu. Both
  // menus come up twice, once per round of questions.
  EXPECT_EQ(Count(out, "2. Nein keine weiteren Fragen..."), 2u);
  EXPECT_EQ(Count(out, "Oh die sind wegen der alljaehrlichen MUD-Festspiele hier... Aber was"), 2u);
  // M3 is shown once in the first round and twice in the second, where the 3 is refused before the
  // 1 is taken.
  EXPECT_EQ(Count(out, "2. Aehmm, sie sehen aus wie Priester, Zauberer und Kaempfer..."), 3u);  // 3 is off M3
  EXPECT_EQ(Count(out, "Aber es sind Priester, Zauberer und Kaempfer !!!"), 1u);
  EXPECT_EQ(Count(out, "Aber sie sehen immer so aus."), 1u);
  EXPECT_EQ(Count(out, "Achso... "), 2u);
  EXPECT_EQ(Count(out, "Weitere Fragen?"), 2u);
  EXPECT_EQ(Count(out, "2. Nein, keine weiteren Fragen..."), 2u);
  EXPECT_EQ(Count(out, "Sehr gut, hier ist ein Formular fuer sie..."), 1u);
  EXPECT_EQ(ReadUsers(s)[0].Flags[2], 1);
}

TEST(Registration, EveryAnswerToTheMillionthPlayerLeadsOn) {
  for (const char* answer : {"1", "2", "3", "4", "5"}) {
    Scenario s;
    // The keys of Interview("3\r") with 0 and 6 put in before the answer. Both are outside 1 to 5,
    // so the menu appears three times, and then each of the five answers must still reach the same
    // closing speech and the permit.
    PlayFrom(s, kOffice, "\rJ\r\r3\r\r\r\r\r\r0\r6\r" + std::string(answer) + "\r\r\r", John(kOffice));
    const std::string out = VisibleText(s.Sent());
    EXPECT_EQ(Count(out, "5. Tatsaechlich ?"), 3u) << answer;
    EXPECT_THAT(out, HasSubstr("Sonja. Wenn sie weitere Fragen haben koennen sie sich an mich wenden."));
    EXPECT_EQ(ReadUsers(s)[0].Flags[2], 1) << answer;
  }
}

TEST(Registration, HappensOnceThenTheWaitingRoom) {
  Scenario s;
  // GO 8 is typed twice from the hall. The first visit plays the registration and ends back in the
  // hall, the second opens the waiting room, where EXIT leaves the location to be saved.
  LogIn(s, {John()}, "REIN\rZK\rGO 8\r\rJ" + Interview("3\r") + "GO 8\rEXIT\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = VisibleText(s.Sent());
  EXPECT_EQ(Count(out, "Du oeffnest die Tuer mit der Aufschrift"), 1u);
  const size_t grant = out.find("Du stehst auf und verlaesst das Buero...");
  ASSERT_NE(grant, std::string::npos);
  EXPECT_NE(out.find("[WARTEZiMMER]\r\n" + kWaiting.FirstLine, grant), std::string::npos);
  EXPECT_EQ(ReadUsers(s)[0].Location, kOffice);
}

// ---- the waiting room ----

TEST(Wartezimmer, Lines) {
  // The player needs the permit, or the commands would run into the registration. The priest's
  // lines here are those before he has been spoken to; what TALK PRIESTER changes is left to the
  // next test. The 13 in the last row answers the menu that MENU opens.
  CheckRoom(kWaiting,
            {
                {"GO AUSGANG", Moves("ZK Zentrale")},
                {"GO 1", Moves("ZK Zentrale")},
                {"USE 1", Gives(Reply::Use)},
                {"TALK 1", Gives(Reply::Talk, "")},
                {"TALK AUSGANG", Shows("Gut...  fuehrt eine kurze, aber fuer dich wichtige Unterhaltung")},
                {"LOOK 1", Gives(Reply::Look, "")},
                {"TAKE AUSGANG", Gives(Reply::Take)},
                {"PUSH 1", Gives(Reply::Push)},
                {"LOOK AROUND", Shows("Das Wartezimmer ist recht einfach eingerichtet. Ein paar Bilder mit Zeich-")},
                {"LOOK BILDER", Shows("Nun MUD-Helden eben, wenn du Glueck haengst dein Bild auch mal in diesem")},
                {"LOOK ZEITSCHRIFTEN", Shows("Zeit hier schmoekert.")},
                {"LOOK KARTE", Shows("Du hast doch `ne Karte, die du mit KARTE abrufen kannst oder?")},
                {"LOOK WARTENDE", Shows("Ein bunt zusammengewuerfelter Haufen Zauberer, Moerder, Diebe, Kaempfer und")},
                {"LOOK LEUTE", Shows("treiben sich die Zeit mit Videospielen.")},
                {"LOOK TUER", Shows("sie insnaechste Buero fuehrt, wo du dich angemeldet hast.")},
                {"LOOK AUTOMAT", Shows("Der Automat fuer die Wartenummern.")},
                {"USE AUTOMAT", Shows("ohne warten zu muessen .. du brauchst diesen Automaten nicht mehr.")},
                {"GO PRIESTER", Gives(Reply::NoNeed)},
                {"USE PRIESTER", Gives(Reply::Use)},
                {"LOOK PRIESTER", Shows("Der Priester scheint ein bisschen gereizt zu sein")},
                {"PUSH PRIESTER", Shows("Der Mann ist ein Heiliger. Das kannst du nicht machen.")},
                {"TALKTO", Nothing()},
                {"SAY HALLO", Nothing()},
                {"GO TUER", Nothing()},  // the next office is not entered from here
                {"GO 2", Nothing()},
                {"KARTE", Shows("MUD Leitung")},
                {"MENU", Shows("13. EXiT"), "13\r"},
            },
            Registered());
}

TEST(Wartezimmer, ThePriestExorcisesOncePerVisit) {
  Scenario s;
  PlayFrom(s, kOffice,
           "LOOK PRIESTER\r\rTALK PRIESTER\r\rTALK PRIESTER\r\rLOOK PRIESTER\r\rPUSH PRIESTER\r\r"
           "GO 1\rGO 8\rTALK PRIESTER\r\rPUSH PRIESTER\r\r",
           Registered());
  // First visit: LOOK gives the plain description, TALK the exorcism, the second TALK is declined,
  // and LOOK and PUSH give their later texts. Leaving by GO 1 and returning by GO 8 resets this,
  // so TALK works again. That makes two exorcisms but just one declined TALK.
  const std::string out = VisibleText(s.Sent());
  EXPECT_EQ(Count(out, "Als du den Priester ansprechen willst. Springt dieser auf holt sein Kreuz"), 2u);
  EXPECT_EQ(Count(out, "wischst dir das Wasser aus den Augen und beruhigst dich wieder."), 2u);
  EXPECT_EQ(Count(out, "Nein, danke.. Einmal Exorcismus am Tag reicht dir voellig."), 1u);
  EXPECT_EQ(Count(out, "Nun ... der Mann, der glaubte du waerst ein Teufel ... was fuer ein irrer\r\nTyp..."), 1u);
  EXPECT_EQ(Count(out, "Daran solltest du noch nicht mal denken. Der Kerl wuerde dich sofort an-\r\nzeigen."), 2u);
  EXPECT_EQ(Count(out, "Der Priester scheint ein bisschen gereizt zu sein"), 1u);
}

TEST(Wartezimmer, TheBookletIsReadUnderItsOwnLocation) {
  {
    // The keys end while the booklet is open, so the session stops there and its temporary
    // location can be seen. The block ends this scenario before the next one starts.
    Scenario s;
    PlayFrom(s, kOffice, "LOOK HEFT\r", Registered());
    EXPECT_THAT(VisibleText(s.Sent()), HasSubstr("AMTLiCHES MERKHEFT"));
    EXPECT_EQ(gSession.Player.Location, "Schaut sich was an");
  }
  Scenario s;
  PlayFrom(s, kOffice, "LOOK HEFT\rQ", Registered());
  const std::string out = VisibleText(s.Sent());
  // Once on entering and once more after Q closes the booklet, which also puts the real location
  // back.
  EXPECT_EQ(Count(out, kWaiting.FirstLine), 2u);
  EXPECT_EQ(gSession.Player.Location, kOffice);
}

}  // namespace

namespace {

// A new character applies for the permit on his way from Mainstreet West,
// meets the priest in the waiting room and quits there; the next login
// resumes in the waiting room, with the permit at work on the street.
TEST(ManagementWalkthrough, FromMainstreetWestThroughTheApplicationToTheWaitingRoom) {
  Scenario s;
  s.Caller("JOHN", "SMITH");
  // The first visit to the office is refused with N, the second goes through. In the labels of the
  // question test the menus are M1 2 -> W, M3 2 -> K2, Q, M4 2 -> the form. GO 7 on the street
  // comes before all this, so the teleporter must still turn him away.
  s.Keys("Lpw\rJMZwerg\rREIN\rGO 7\r\rZK\rGO 8\r\rN\rGO 8\r\rJ" + Interview("2\r\r2\r\r\r\r2\r") +
         "GO 8\rTALK PRIESTER\r\rLOOK PRIESTER\r\rEXIT\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = VisibleText(s.Sent());
  size_t at = 0;
  // The hall and the question are listed twice, and a different step stands between the repeats.
  // That moves the cursor past the first hit, so the second must be a new one.
  for (const char* step : {"[MAINSTREET WEST]", "Du darfst die oeffentlichen Teleporter noch", "[ZuNDa KLaX Zentrale]",
                           kQuestion, "Du antwortest ihr:", "[ZuNDa KLaX Zentrale]", kQuestion,
                           "Oh die sind wegen der alljaehrlichen MUD-Festspiele hier",
                           "Aber es sind Priester, Zauberer und Kaempfer !!!", "Sehr gut, hier ist ein Formular",
                           "Du stehst auf und verlaesst das Buero...", "[ZuNDa KLaX Zentrale]", "[WARTEZiMMER]",
                           "WEICHE, SATAN!", "Nun ... der Mann, der glaubte du waerst ein Teufel",
                           "Thanx for Playing ZOX!ZUB"}) {
    const size_t next = out.find(step, at);
    ASSERT_NE(next, std::string::npos) << step;
    at = next;
  }
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Location, kOffice);
  EXPECT_EQ(users[0].Flags[2], 1);
  // The grant adds 50, so the new character came to the office with 100.
  EXPECT_EQ(users[0].Money, 150);

  Scenario again;
  // The second login works on the records the first one saved, not on a prepared player, so it
  // fails if the permit or the location was lost on the way.
  WriteUsers(again, users);
  again.Caller("JOHN", "SMITH");
  again.Keys("Lpw\rGO 1\rGO 9\rGO 7\r6\rEXIT\r");
  EXPECT_EQ(again.Run(), 0);
  const std::string second = VisibleText(again.Sent());
  EXPECT_THAT(second, HasSubstr("[WARTEZiMMER]"));
  EXPECT_THAT(second, Not(HasSubstr("Du oeffnest die Tuer mit der Aufschrift")));
  // The teleporter now asks for a destination where it refused before, which shows the permit at
  // work. The 6 leaves its menu again.
  EXPECT_THAT(second, HasSubstr("wo wollen wir den hin?"));
}

}  // namespace
