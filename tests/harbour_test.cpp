// The harbour and the contact man: his dialogue at every mission step,
// the recruiting with its pass-phrase test, the report and its payments,
// and the second case with the routines 9, 10 and 31.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_support.h"
#include "room_check.h"

using namespace testing_zox;
using session::gSession;
using testing::HasSubstr;
using testing::Not;

namespace {

// The second string is the line the room prints on entry. Tests further down search for it behind
// a dialogue to prove that the player is back in the harbour.
const RoomUnderTest kHafen{"Hafen", "[HAFEN] Du stehst in der Mitte des Hafens."};

// An object answers to its name and to its number, so GO STRASSE and GO 3 both lead to Seestrasse.
// The singular BOOT gets a reply after TAKE but nothing after GO, where the plural BOOTE is
// needed. Three objects have numbers, so GO 4 matches nothing.
TEST(Hafen, Lines) {
  CheckRoom(kHafen, {
                        {"GO 1", Gives(Reply::NoNeed)},
                        {"USE MANN", Gives(Reply::Use)},
                        {"TAKE 1", Gives(Reply::Take)},
                        {"PUSH MANN", Gives(Reply::Push)},
                        {"LOOK 1", Gives(Reply::Look, "der Mann")},
                        {"GO BOOTE", Gives(Reply::NotAvailable)},
                        {"USE 2", Gives(Reply::NotAvailable)},
                        {"TALK BOOTE", Gives(Reply::Talk, "die Boote")},
                        {"LOOK 2", Gives(Reply::Look, "die Boote")},
                        {"TAKE BOOT", Gives(Reply::Take)},
                        {"TAKE 2", Gives(Reply::Take)},
                        {"PUSH BOOTE", Gives(Reply::Push)},
                        {"GO BOOT", Nothing()},
                        {"TALK 3", Gives(Reply::Talk, "die Strasse")},
                        {"LOOK STRASSE", Gives(Reply::Look, "die Strasse")},
                        {"TAKE 3", Gives(Reply::Take)},
                        {"PUSH 3", Gives(Reply::Push)},
                        {"USE STRASSE", Gives(Reply::Use)},
                        {"GO STRASSE", Moves("Seestrasse")},
                        {"GO 3", Moves("Seestrasse")},
                        {"LOOK AROUND",
                         Shows("Du schaust dich um. Ein einsamer Kran steht verlassen in einer Ecke des")},
                        {"KARTE", Shows("Sector C,D")},
                        {"GO 4", Nothing()},
                    });
}

// Player is the record in memory when the run ends, Saved the first record read back from the user
// file. Comparing the two tells a change that was saved from one that is still held in memory.
struct Talked {
  std::string Out;
  players::PlayerRecord Player, Saved;
};

// The keys start after TALK MANN and two Enters, so callers list just the input that follows. The
// record is passed by value because mission replaces its step. The results are copied out since
// the scenario deletes its directory at the end of this function and the next run reuses gSession.
Talked TalkAt(uint8_t mission, const std::string& keys, players::PlayerRecord p = John("Hafen"), uint32_t seed = 1) {
  p.Mission = mission;
  Scenario s(seed);
  PlayFrom(s, "Hafen", "TALK MANN\r\r" + keys, p);
  return {VisibleText(s.Sent()), gSession.Player, ReadUsers(s)[0]};
}

// Enter after the player's "Hallo!" and the man's two riddles.
const std::string kToTheQuestion = "\r\r1\r\r1\r\r";
// One pass through the briefing takes three Enters; then comes the choice between 1, hear it
// again, and 2, accept.
const std::string kBriefing = "\r\r\r";

TEST(ContactMan, AWrongAnswerToThePassPhraseSendsThePlayerAway) {
  for (const char* answer : {"2", "3"}) {
    const Talked t = TalkAt(0, kToTheQuestion + answer + "\r\r");
    EXPECT_THAT(t.Out, HasSubstr("MANN ! Wie heisst die Antwort??")) << answer;
    EXPECT_THAT(t.Out, HasSubstr("Bloedmann! Zisch ab!")) << answer;
    // Step and flag keep their starting values, so a wrong answer costs nothing and the recruiting
    // can be tried again.
    EXPECT_EQ(t.Player.Mission, 0) << answer;
    EXPECT_EQ(t.Player.Flags[3], 0) << answer;
    EXPECT_EQ(t.Player.Location, "Hafen") << answer;
  }
  // the next talk starts the recruiting again
  const Talked again = TalkAt(0, kToTheQuestion + "2\r\rTALK MANN\r\r\r");
  // One hit for each talk. A single hit would mean that the second TALK MANN ended up in another
  // scene.
  EXPECT_EQ(Count(again.Out, "Pssst! Meine Oma hat eine Fahrkarte nach Singapur geleast..."), 2u);
}

TEST(ContactMan, TheRiddlesTakeAnyNumberAndTheQuestionOnlyOneToThree) {
  // The riddles take 7 and 0 as they come. At the question 0, 4 and 9 are refused, then 2 is
  // accepted as a wrong answer. The list appears once at first and once after each refusal: 1 + 3
  // = 4.
  const Talked t = TalkAt(0, "\r\r7\r\r0\r\r0\r4\r9\r2\r\r");
  EXPECT_EQ(Count(t.Out, "1. Oehhmm ... hab ich vergessen."), 4u);  // 0, 4 and 9 ask again
  EXPECT_THAT(t.Out, HasSubstr("Bloedmann! Zisch ab!"));
}

TEST(ContactMan, TheBriefingIsRepeatedUntilThePlayerAccepts) {
  players::PlayerRecord p = John("Hafen");
  p.Experience = 50;
  // The first 1 answers the pass-phrase. After that each briefing is followed by its choice: 1, 1,
  // 1 and finally 2, which makes four briefings and four lists.
  const Talked t = TalkAt(0, kToTheQuestion + "1\r" + kBriefing + "1\r" + kBriefing + "1\r" + kBriefing + "1\r" +
                                 kBriefing + "2\r",
                          p);
  EXPECT_EQ(Count(t.Out, "herauszufinden wo die naechste Schmuggelaktion laeuft. Verstanden?"), 4u);
  EXPECT_EQ(Count(t.Out, "1. Wie war das nochmal ???\r\n2. Aehm ... ok...\r\n"), 4u);
  EXPECT_EQ(t.Player.Mission, 1);
  EXPECT_EQ(t.Player.Flags[3], 1);
  // Accepting adds 100 to the 50 set above. Hearing the briefing three extra times adds nothing.
  EXPECT_EQ(t.Player.Experience, 150);
  EXPECT_EQ(t.Player.Location, "Hafen");
  EXPECT_EQ(t.Saved.Mission, 0);  // held in memory until the next save
  EXPECT_EQ(t.Saved.Flags[3], 0);
}

TEST(ContactMan, WithoutTheInfosBothScenesOccur) {
  // Which scene is played depends on the random numbers, so the test talks again and again and
  // asks for at least one hit of each, not for a ratio. The seed is fixed, so the result repeats
  // from run to run.
  for (uint8_t mission : {1, 2, 5}) {
    std::string keys;
    // scene A takes six Enters, scene B four (the harbour reads the
    // other two as empty lines)
    for (int i = 0; i < 12; ++i) keys += "\r\r\r\r\r\rTALK MANN\r\r";
    const Talked t = TalkAt(mission, keys);
    // The step is cast to int for the failure message because a uint8_t would be streamed as a
    // character.
    EXPECT_GT(Count(t.Out, "Oh Mann, was hat der ISRS wieder mal fuer einen Trottel geschickt. Also"), 0u)
        << int(mission);
    EXPECT_GT(Count(t.Out, "Fuenf kleine Holzsaegerlein saegt... Oh du bist es. Was ist mit den Infos?"), 0u)
        << int(mission);
    EXPECT_EQ(t.Player.Mission, mission);
  }
}

TEST(ContactMan, TheSceneWithoutInfosEndsInTheHarbour) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    const Talked t = TalkAt(2, "\r\r\r\r\r\r", John("Hafen"), seed);
    // A line that belongs to one scene tells which of the two this seed picked, so the test needs
    // no knowledge of what a seed leads to.
    const bool a = t.Out.find("Die U-Bahn aus Himmelsburg kommt mit Verspaetung!") != std::string::npos;
    const std::string last = a ? "komm nicht wieder ehe du nicht die Infos hast!!" : "Hau schon ab!";
    const size_t end = t.Out.find(last);
    ASSERT_NE(end, std::string::npos) << seed;
    // The search starts at the scene's last line. From the start of the output it would find the
    // harbour text printed before the talk.
    EXPECT_NE(t.Out.find(kHafen.FirstLine, end), std::string::npos) << seed;
  }
}

TEST(ContactMan, TheReportPaysAndSavesStepFour) {
  const std::string before = "\r\r\r\r\r\r\r";  // the report up to the question
  const std::string payment = "\r\r\r";
  // Money is the amount paid, not the balance. Answers 1 to 4 earn 3 more than answer 5: from a
  // start of 7 the balance becomes 1010 or 1007.
  struct Case {
    std::string Answer;
    int32_t Money;
  } cases[] = {{"1", 1003}, {"2", 1003}, {"3", 1003}, {"4", 1003}, {"5", 1000}};
  for (const Case& c : cases) {
    players::PlayerRecord p = John("Hafen");
    p.Money = 7;
    p.Experience = 100;
    // Answers 1 to 4 lead through a longer talk with a second choice, answered with 2, before the
    // payment; answer 5 goes there after one Enter. Keys that do not fit the branch would be read
    // by the wrong prompt.
    const std::string after = c.Answer == "5" ? "\r" + payment : "\r\r\r\r\r2\r" + payment;
    const Talked t = TalkAt(3, before + "0\r6\r" + c.Answer + "\r" + after, p);
    EXPECT_EQ(Count(t.Out, "5. n Playboy Abo"), 3u) << c.Answer;  // 0 and 6 show the list again
    EXPECT_EQ(t.Player.Money, 7 + c.Money) << c.Answer;
    EXPECT_EQ(t.Player.Experience, 300) << c.Answer;
    EXPECT_EQ(t.Player.Mission, 4) << c.Answer;
    EXPECT_EQ(t.Saved.Money, 7 + c.Money) << c.Answer;
    EXPECT_EQ(t.Saved.Mission, 4) << c.Answer;
    EXPECT_THAT(t.Out, HasSubstr("Sagen sie mir, wenn sie fuer den naechsten Auftrag bereit sind !")) << c.Answer;
    // Both sides are booleans: the 3 C must be mentioned for answers 1 to 4 and must be missing
    // for answer 5.
    EXPECT_EQ(t.Out.find("du bekommst 3 C") != std::string::npos, c.Answer != "5") << c.Answer;
    EXPECT_EQ(t.Player.Location, "Hafen") << c.Answer;
  }
}

TEST(ContactMan, TheSecondCaseStartsWithTheAnswersAboutProfessorX) {
  struct Case {
    std::string Answer;
    std::string Shown;
  } cases[] = {{"1", "Quatsch mit Sosse!"}, {"3", "Quatsch mit Sosse!"}, {"4", "Dachte ich mir..."}};
  for (const Case& c : cases) {
    // 0 and 5 lie outside the four answers and bring the question back, hence three showings. The
    // answer picks the man's retort, but the cases tested here all end at step 5, saved.
    const Talked t = TalkAt(4, "\r\r\r\r0\r5\r" + c.Answer + "\r\r\r\r\r\r");
    EXPECT_EQ(Count(t.Out, "Haben sie schonmal was von Professor X gehoert ?\r\n\r\n"
                           " 1. Sie meinen den Mann mit den drei Zungen !"),
              3u)
        << c.Answer;
    EXPECT_THAT(t.Out, HasSubstr(c.Shown)) << c.Answer;
    EXPECT_THAT(t.Out, HasSubstr("Sein Labor liegt unten in der Kanalisation.")) << c.Answer;
    EXPECT_THAT(t.Out, HasSubstr("du durch den Kanaldeckel auf dem Lowmemsquare")) << c.Answer;
    EXPECT_EQ(t.Player.Mission, 5) << c.Answer;
    EXPECT_EQ(t.Saved.Mission, 5) << c.Answer;
    EXPECT_EQ(t.Player.Location, "Hafen") << c.Answer;
  }
}

TEST(ContactMan, TheLaterSteps) {
  // Rows whose After equals Mission expect the man's refusal and no payment. The others move on by
  // one step, and step 12 also pays 1000. The value 200 checks that a step far beyond the story is
  // refused like the rest.
  struct Case {
    uint8_t Mission;
    std::string Keys;
    std::string Shown;
    uint8_t After;
    int32_t Paid;
  } cases[] = {
      {6, "\r\r\r\r\r\r\r", "Mit dem Teleporter auf der Mainstreet", 7, 0},  // routine 31: off to the cave
      {8, "\r", "aber ein Hologramm... keine angst, es kann dir nichts tun...", 9, 0},
      {12, "\r\r\r\r\r", "vielleicht kommt ja mal wieder was rein....", 13, 1000},
      {7, "\r", "Ich habe dir nicht zu sagen.", 7, 0},
      {9, "\r", "Ich habe dir nicht zu sagen.", 9, 0},
      {10, "\r", "Ich habe dir nicht zu sagen.", 10, 0},
      {11, "\r", "Ich habe dir nicht zu sagen.", 11, 0},
      {13, "\r", "Ich habe dir nicht zu sagen.", 13, 0},
      {200, "\r", "Ich habe dir nicht zu sagen.", 200, 0},
  };
  for (const Case& c : cases) {
    players::PlayerRecord p = John("Hafen");
    p.Money = 10;
    const Talked t = TalkAt(c.Mission, c.Keys, p);
    EXPECT_THAT(t.Out, HasSubstr(c.Shown)) << int(c.Mission);
    EXPECT_EQ(t.Player.Mission, c.After) << int(c.Mission);
    EXPECT_EQ(t.Player.Money, 10 + c.Paid) << int(c.Mission);
    // A step that moves on must be in the file together with its payment. For a refusal the stored
    // record is not looked at.
    if (c.After != c.Mission) {
      EXPECT_EQ(t.Saved.Mission, c.After) << int(c.Mission);
      EXPECT_EQ(t.Saved.Money, 10 + c.Paid) << int(c.Mission);
    }
    EXPECT_EQ(t.Player.Location, "Hafen");
  }
}

TEST(ContactMan, EverySpokenLineFollowsItsSpeakersPortrait) {
  Scenario s;
  players::PlayerRecord p = John("Hafen");
  p.Mission = 13;
  PlayFrom(s, "Hafen", "TALK MANN\r\r\r", p);
  // The raw bytes are kept here, because the screen clear that marks the start of the portrait is
  // an escape sequence and VisibleText would strip it.
  const std::string out = s.Sent();
  const size_t line = out.find("Ich habe dir nicht zu sagen.");
  ASSERT_NE(line, std::string::npos);
  // Searching backwards from the spoken line finds the last clear before it, so earlier screens do
  // not count towards the portrait's height.
  const size_t clear = out.rfind("\x1b[2J", line);
  ASSERT_NE(clear, std::string::npos);
  EXPECT_GE(Count(out.substr(clear, line - clear), "\r\n"), 17u);  // the agent's portrait
  EXPECT_THAT(VisibleText(out.substr(clear)), Not(HasSubstr("(das bist du)")));
}

}  // namespace
