/*
 * Plays whole calls against the door with scripted keys and compares what the caller was sent,
 * what the files hold and what was logged. A test builds a Scenario, writes the stored characters,
 * queues the keys and then runs the door; afterwards it reads USERS.MUD and GUARD.DAT back and
 * looks at gSession, the global state that the latest run leaves behind. The password change is
 * called directly instead, without a login. Tests of the limits per address also keep a
 * FrontEndCaller alive during the run, because a call without a peer address leaves no guard
 * record.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "base/text.h"
#include "door/door.h"
#include "harness/scenario.h"
#include "platform/clock.h"
#include "platform/datafile.h"
#include "platform/pc.h"
#include "players/player_record.h"
#include "players_support.h"
#include "session/login.h"
#include "session/login_guard.h"
#include "session/state.h"

using players::PlayerRecord;
using session::gSession;
using testing::HasSubstr;
using testing::Not;
using testing_zox::Character;
using testing_zox::ReadUsers;
using testing_zox::Scenario;
using testing_zox::WriteUsers;

namespace {

// Counting this prompt tells how many password entries a call was given.
constexpr const char* kPrompt = "Gib dein PW (fuer dieses Spiel) ein ---> ";
constexpr const char* kQuestion = "Neuer User ? (J/N/Q)\r\n";
constexpr const char* kFarewell = "Thanx for Playing ZOX!ZUB";

// The search moves on by a single byte after a hit, so overlapping matches count as well: "aa" is
// found twice in "aaa".
size_t Count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

// A caller JOHN SMITH who presses L at the title and then types `keys`.
void Caller(Scenario& s, const std::string& keys) {
  s.Caller("JOHN", "SMITH");
  s.Keys("L" + keys);
}

// A password stored in capitals is also opened by small letters, but not the other way round. Name
// and password must both fit, and the first record that does wins. Stored passwords end after 10
// characters and the typed one is compared no further, so 13 typed letters and their first 10 open
// the same record.
TEST(Login, FindsTheRecordByNameAndPassword) {
  struct Case {
    const char* What;
    std::vector<PlayerRecord> Stored;
    std::string Keys;
    int Index;  // -1: no match, the new-user question
  } cases[] = {
      {"capitals stored, typed small", {Character("JOHN SMITH", "GEHEIM")}, "geheim\r", 0},
      {"small stored, typed in capitals", {Character("JOHN SMITH", "geheim")}, "GEHEIM\r", -1},
      {"name compared exactly", {Character("John Smith", "pw")}, "pw\r", -1},
      {"another name's password", {Character("JANE DOE", "pw")}, "pw\r", -1},
      {"same name, the typed password's record",
       {Character("JANE DOE", "a"), Character("JOHN SMITH", "a"), Character("JOHN SMITH", "b")},
       "b\r",
       2},
      {"same name and password: the first",
       {Character("JANE DOE", "a"), Character("JOHN SMITH", "a"), Character("JOHN SMITH", "a")},
       "a\r",
       1},
      {"a blank is dropped", {Character("JOHN SMITH", "geheim")}, "ge heim\r", 0},
      {"backspace edits", {Character("JOHN SMITH", "geheim")}, "\bgex\bheim\r", 0},
      {"typed beyond the stored 10", {Character("JOHN SMITH", "abcdefghijklm")}, "abcdefghijklm\r", 0},
      {"the stored 10 alone", {Character("JOHN SMITH", "abcdefghijklm")}, "abcdefghij\r", 0},
      {"an empty file", {}, "pw\r", -1},
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteUsers(s, c.Stored);
    Caller(s, c.Keys);
    EXPECT_EQ(s.Run(), 0) << c.What;
    // An unknown name and a wrong password both lead to the new-user question, so its text is what
    // marks a miss.
    if (c.Index < 0) {
      EXPECT_THAT(s.Sent(), HasSubstr(kQuestion)) << c.What;
    } else {
      EXPECT_THAT(s.Sent(), Not(HasSubstr(kQuestion))) << c.What;
      // The index is the record's place in USERS.MUD, counted from 0.
      EXPECT_EQ(gSession.RecordIndex, c.Index) << c.What;
      EXPECT_EQ(gSession.Player.Name, c.Stored[size_t(c.Index)].Name) << c.What;
      EXPECT_EQ(gSession.Player.Password, c.Stored[size_t(c.Index)].Password) << c.What;
    }
  }
}

// Only keys that change the entry show: a star for a letter, backspace, blank, backspace for a
// deletion. A blank is refused with a bell and Enter is answered with one too.
TEST(Login, PasswordKeysAreAnsweredWithStarsAndBells) {
  Scenario s;
  WriteUsers(s, {Character("JOHN SMITH", "abd")});
  // The first backspace meets an empty entry and sends nothing. Then a and b give two stars, the
  // blank a bell, c a star that the backspace wipes out, d a star and Enter the last bell, which
  // leaves "abd".
  Caller(s, "\bab c\bd\r");
  s.Run();
  EXPECT_THAT(s.Sent(), HasSubstr(std::string(kPrompt) + "**\a*\b \b*\a"));
  EXPECT_EQ(gSession.RecordIndex, 0);
}

TEST(Login, EscapeWhileTypingQuitsWithoutSaving) {
  Scenario s;
  WriteUsers(s, {Character("JOHN SMITH", "pw")});
  // The whole file is kept as bytes, so a save that only rewrote the same record differently would
  // show as well.
  const std::string before = s.ReadFile("USERS.MUD");
  Caller(s, "p\x1b");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_THAT(s.Sent(), HasSubstr(kFarewell));
  EXPECT_THAT(s.Sent(), Not(HasSubstr(kQuestion)));
  EXPECT_EQ(s.ReadFile("USERS.MUD"), before);
}

// J registers, N goes back to the password and Q quits, in either case. In "x?\rq" the keys x, ?
// and Enter each bring the question again, which makes four with the first, while the password
// prompt is not repeated.
TEST(Login, TheNewUserQuestionsKeys) {
  struct Case {
    std::string Answers;
    size_t Questions, Prompts;
    bool Registered, Quit;
    const char* Stored = "JANE DOE";  // JOHN SMITH: he has a character
  } cases[] = {
      {"x?\rq", 4, 1, false, true},  // any other key asks again
      {"Q", 1, 1, false, true},
      {"nwrong\rq", 2, 2, false, true},
      {"Npw\r", 1, 2, false, false, "JOHN SMITH"},  // found with the second try
      {"jM\r", 1, 1, true, false},
      {"J" "W\r", 1, 1, true, false},
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteUsers(s, {Character(c.Stored, "pw")});
    // "nope" fits no stored record in either set-up, so every row arrives at the question first.
    Caller(s, "nope\r" + c.Answers);
    EXPECT_EQ(s.Run(), 0) << c.Answers;
    EXPECT_EQ(Count(s.Sent(), kQuestion), c.Questions) << c.Answers;
    EXPECT_EQ(Count(s.Sent(), kPrompt), c.Prompts) << c.Answers;
    EXPECT_EQ(ReadUsers(s).size(), c.Registered ? 2u : 1u) << c.Answers;
    // The farewell belongs to quitting; the other rows simply run out of keys and must not show
    // it.
    EXPECT_EQ(Count(s.Sent(), kFarewell), c.Quit ? 1u : 0u) << c.Answers;
  }
}

// The record is built from what was typed, appended behind the existing one and becomes the
// session's player. The keys hold three traps: an 11-character password, an x where M or W is
// expected, and an escape byte inside the calling.
TEST(Registration, AppendsTheNewCharacterWithItsStartValues) {
  Scenario s;
  WriteUsers(s, {Character("JANE DOE")});
  Caller(s, "Geheim12345\rjxmBaecker\x1b[5m und Zwerg extra lang\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = s.Sent();
  EXPECT_EQ(Count(out, "Willkommen im ZOX!ZUB v2.6 - Du musst, bevor du spielen kannst,\r\n"
                       "dich hier eintragen mit Rasse/Berufung & Geschlecht\r\n"),
            2u);  // x is no sex: everything again
  EXPECT_THAT(out, HasSubstr("\r\nDein Geschlecht: (M)aennlich/(W)eiblich   \r\n"
                             "Deine gewuenschte Rasse/Berufung (Zwerg/Messias/Baecker etc.): \r\n"
                             "\r\nJOHN SMITH, der Baecker"));
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 2u);
  // The expected record is made from the raw input, so the cleaning and cutting done by
  // NewCharacter must give what the dialogue stored.
  const PlayerRecord expect =
      players::NewCharacter("JOHN SMITH", "Geheim12345", "Baecker\x1b[5m und Zwerg extra lang", false);
  EXPECT_EQ(users[1], expect);
  // Cut from 11 characters to the 10 that the field holds.
  EXPECT_EQ(users[1].Password, "Geheim1234");
  // The escape byte is dropped before the text is cut to 20: "Baecker[5m" is 10, " und " makes 15
  // and "Zwerg" 20. Cutting first would have lost the final g.
  EXPECT_EQ(users[1].Calling, "Baecker[5m und Zwerg");
  // JANE DOE's record takes the first 399 bytes; all that follows must be the new record and
  // nothing more.
  EXPECT_EQ(s.ReadFile("USERS.MUD").substr(399), [&] {
    const auto b = players::EncodeRecord(expect);
    return std::string(b.begin(), b.end());
  }());
  EXPECT_EQ(gSession.RecordIndex, 1);
  EXPECT_EQ(gSession.Player.Name, expect.Name);
}

// With DEBUG the new record's index is printed below the name, here 2 because two characters come
// before it.
TEST(Registration, AFemaleCharacterAndTheDebugIndex) {
  Scenario s;
  WriteUsers(s, {Character("A"), Character("B")});
  s.Args({"DEBUG"});
  Caller(s, "pw\rJwHexe\r\r");
  s.Run();
  EXPECT_THAT(s.Sent(), HasSubstr("JOHN SMITH, die Hexe\r\n2\r\n"));
  const auto users = ReadUsers(s);
  ASSERT_EQ(users.size(), 3u);
  // The second flag is 1 for a female character, the same choice that turns "der" into "die" in
  // the greeting.
  EXPECT_EQ(users[2].Flags[1], 1);
  EXPECT_EQ(users[2].Calling, "Hexe");
}

// No characters are written beforehand, so the first registration lands at index 0. The password
// goes in as capitals and is typed small the second time, which still has to match.
TEST(Registration, RegisterThenLogInAgain) {
  Scenario s;
  Caller(s, "PW\rJMZwerg\r");
  s.Run();
  ASSERT_EQ(ReadUsers(s).size(), 1u);
  // A second session on the same installation: the first caller's
  // question is gone, the record is found.
  s.Keys("Lpw\r");
  s.Run();
  EXPECT_EQ(gSession.RecordIndex, 0);
  EXPECT_EQ(gSession.Player.Calling, "Zwerg");
  EXPECT_EQ(ReadUsers(s).size(), 1u);
}

// Two complete calls on one installation: the second must read what the first one saved, not what
// is left in memory.
TEST(Registration, RegisterQuitLogInAgainAndLookAtStatusAndList) {
  Scenario s;
  WriteUsers(s, {Character("JANE DOE", "x", "Hexe", true)});
  Caller(s, "GEHEIM\rJMZwerg\rREIN\rEXIT\r");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_EQ(Count(s.Sent(), kFarewell), 1u);
  ASSERT_EQ(ReadUsers(s).size(), 2u);
  // Without this the counts below would also take in the first call's output, with its question
  // and farewell.
  s.Line.Output.clear();
  s.Line.AskedWhenEmpty = false;  // the next caller on the line
  s.Line.CarrierOn = true;
  s.Keys("Lgeheim\rREIN\rSTATUS\r\rLIST\r\rEXIT\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = s.Sent();
  EXPECT_EQ(Count(out, kQuestion), 0u);
  // The status screen numbers players from 1, so index 1 is shown as no. 2, and it writes the name
  // with only its first letter large.
  EXPECT_EQ(Count(out, "[STATS] User no. 2\r\n\r\nName ---->John smith, der Zwerg\r\n"), 1u);
  EXPECT_EQ(Count(out, base::CenterText("JANE DOE die Hexe") + "\r\n" +
                           base::CenterText("JOHN SMITH der Zwerg") + "\r\n"),
            1u);
  EXPECT_EQ(Count(out, kFarewell), 1u);
  // The place where the player left the game is stored with his record on EXIT.
  EXPECT_EQ(ReadUsers(s)[1].Location, "Mainstreet");
}

// The caller's own name is checked against DONTUSE.LST when he registers. A refusal asks for a new
// name and a new password, and the new name goes through the same check, so ADMIN with password x
// is refused once more before OTTO with y is taken.
TEST(Registration, ForbiddenNames) {
  struct Case {
    const char* What;
    std::string First;
    std::string List;  // "" keeps the installed list; "-" removes it
    std::string Keys;
    std::string Name, Password;
    // Counts only refusals by the list. A name asked again for its control bytes brings a
    // different message and isn't included.
    size_t Refusals;
  } cases[] = {
      {"a line in the middle", "GAST", "", "Hans Wurst\rneu\rMZwerg\r", "HANS WURST", "neu", 1},
      {"the new name is checked again", "GAST", "", "ADMIN\rx\rOtto\ry\rMZwerg\r", "OTTO", "y", 2},
      {"compared exactly", "gast", "", "MZwerg\r", "gast", "pw", 0},
      {"LF ends and a last line without one", "KLAUS", "A\nKLAUS", "Kurt\rk\rMZ\r", "KURT", "k", 1},
      {"no list, no check", "GAST", "-", "MZwerg\r", "GAST", "pw", 0},
      {"a name with control bytes is asked again", "GAST", "", "Ha\x1b[5mns\rHans\rp w\rMZ\r", "HANS", "pw", 1},
  };
  for (const auto& c : cases) {
    Scenario s;
    // "-" takes the list away altogether, a text replaces it, and an empty string leaves the
    // installed list, which the rows with GAST and ADMIN rely on.
    if (c.List == "-")
      std::filesystem::remove(s.File("DONTUSE.LST"));
    else if (!c.List.empty())
      std::ofstream(s.File("DONTUSE.LST"), std::ios::binary | std::ios::trunc) << c.List;
    s.Caller(c.First, "");
    s.Keys("Lpw\rJ" + c.Keys);
    s.Run();
    const std::string out = s.Sent();
    EXPECT_EQ(Count(out, "Du kannst diesen Namen nicht benutzen!\r\n\r\nGib einen Neuen Namen ein:"),
              c.Refusals)
        << c.What;
    if (c.Refusals > 0) {
      EXPECT_THAT(out, HasSubstr("\r\n\r\nDu kannst dieses PW nicht benutzen!\r\n\r\nGib ein neues PW ein:"))
          << c.What;
    }
    const auto users = ReadUsers(s);
    // Only the accepted name may reach the file; a refused attempt leaves no record.
    ASSERT_EQ(users.size(), 1u) << c.What;
    EXPECT_EQ(users[0].Name, c.Name) << c.What;
    EXPECT_EQ(users[0].Password, c.Password) << c.What;
  }
}

// This entry follows simpler rules than the login prompt. Escape ends it just as Enter does, and
// ending it while empty asks again: "\r", then Escape, then "ab" with Escape makes three prompts.
// Backspace doesn't delete, so a, backspace, b, blank, c gives "abc".
TEST(ChangePassword, TakesKeysUntilEnterWithoutEchoToTheCaller) {
  struct Case {
    std::string Keys;
    std::string Password;
    size_t Prompts;
  } cases[] = {
      {"neu\r", "neu", 1},
      {"\r\x1b" "ab\x1b", "ab", 3},          // empty entries ask again
      {"a\bb c\r", "abc", 1},                // backspace and blank are not taken
      {"abcdefghijklmn\r", "abcdefghij", 1},  // cut to the field
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteUsers(s, {Character("JOHN SMITH", "alt")});
    const std::string before = s.ReadFile("USERS.MUD");
    s.Keys(c.Keys);
    // The record index has to be set before ReloadPlayer, which takes no argument and fills
    // gSession.Player; ChangePassword then alters that copy.
    s.Call([] {
      players::OpenPlayerFile();
      gSession.RecordIndex = 0;
      players::ReloadPlayer();
      session::ChangePassword();
    });
    EXPECT_EQ(gSession.Player.Password, c.Password) << c.Keys;
    EXPECT_EQ(Count(s.Sent(), "Gib dein neues PW (fuer dieses Spiel) ein ---> "), c.Prompts) << c.Keys;
    // The caller sees no stars at all; they appear on the local screen, which is checked next.
    EXPECT_THAT(s.Sent(), Not(HasSubstr("*"))) << c.Keys;
    // Each accepted key gets a star, even those beyond the field. Only the last row has more than
    // 14 keys, 14 letters and Enter, so it shows 14 stars although 10 characters are kept.
    const size_t taken = c.Keys.size() > 14 ? 14 : c.Password.size();
    EXPECT_THAT(s.ScreenText(), HasSubstr("ein ---> " + std::string(taken, '*') + " ")) << c.Keys;
    EXPECT_EQ(s.ReadFile("USERS.MUD"), before) << c.Keys;  // saved only with the next SavePlayer
  }
}

// A sysop chat in the middle of the entry hands back key 3, which is no
// part of the password.
TEST(ChangePassword, AChatInTheMiddleLeavesNoKeyBehind) {
  Scenario s;
  WriteUsers(s, {Character("JOHN SMITH", "alt")});
  // Everything is typed at the local keyboard: "ne", F2 to open the chat, a line that Escape
  // closes, then "w" and Enter. Neither the chat text nor its closing key may show up in the
  // password.
  s.LocalKeys("ne").LocalExtended(platform::scan::F2).LocalKeys("hallo\x1b").LocalKeys("w\r");
  s.Call([] {
    players::OpenPlayerFile();
    gSession.RecordIndex = 0;
    players::ReloadPlayer();
    session::ChangePassword();
  });
  EXPECT_EQ(gSession.Player.Password, "new");
}

// ---- the login guard ----

// The screen a player comes to once he is in.
constexpr const char* kInGame = "Welcome on ZOX Land";
constexpr const char* kPeer = "127.0.0.5:40000";
// kPeer without its port, the form in which the guard file stores an address. The two constants
// must be changed together.
constexpr const char* kAddress = "127.0.0.5";

// A caller the front end brought: his address in the door's environment,
// and the door's log (standard error, as when its console is no terminal)
// kept for the test.
struct FrontEndCaller {
  // Must exist before the door runs, since the run reads the address from the environment. Only
  // one capture of standard error can be open at a time, so a loop needs a fresh object in each
  // round.
  FrontEndCaller() {
    setenv("ZOXZUB_PEER", kPeer, 1);
    platform::ThePc().ScreenWatched = false;
    testing::internal::CaptureStderr();
  }
  ~FrontEndCaller() {
    // A capture that nobody collected is ended here, or the next object could not start its own.
    if (!LogTaken) testing::internal::GetCapturedStderr();
    platform::ThePc().ScreenWatched = true;
    unsetenv("ZOXZUB_PEER");
  }
  // Collecting the text also ends the capture, so this can be called once per object; the flag
  // keeps the destructor from collecting a second time.
  std::string Log() {
    LogTaken = true;
    return testing::internal::GetCapturedStderr();
  }
  bool LogTaken = false;
};

// Seconds since 1970 on the scenario's virtual clock.
int64_t VirtualNow(Scenario& s) {
  // The clock lives inside the scenario, so the pointer is taken back after the reading and can't
  // outlive it.
  platform::SetSystemClock(&s.Clock);
  const int64_t now = platform::UnixSeconds();
  platform::SetSystemClock(nullptr);
  return now;
}

// Puts earlier events on record before a run, in the format the door itself reads.
void WriteGuard(Scenario& s, const std::vector<session::GuardEntry>& entries) {
  s.WriteFile("GUARD.DAT", session::FormatGuard(entries));
}

std::vector<session::GuardEntry> ReadGuard(Scenario& s) {
  return session::ReadGuardFile(s.File("GUARD.DAT").string());
}

TEST(WrongPasswords, TheThirdEndsTheCallAfterGrowingPausesAndEachIsLoggedAndKept) {
  Scenario s;
  WriteUsers(s, {Character("JOHN SMITH", "richtig")});
  FrontEndCaller fe;
  s.Caller("JOHN", "SMITH");
  // The caller types each answer when the door waits for it; the virtual
  // clock tells when that was.
  std::vector<std::string> answers{"Ngeheim2\r", "Ngeheim3\r"};
  // Virtual milliseconds at which the door ran out of typed keys and waited, one value per wait.
  std::vector<int64_t> asked;
  // Runs when the door wants a key and none is left. The time is noted first, so the first wait
  // makes the size 1 and feeds answers[0]. Once both answers are used nothing more is fed and only
  // the time is added.
  s.Line.WhenEmpty = [&] {
    asked.push_back(s.Clock.NowMs());
    if (asked.size() <= answers.size()) s.Line.Feed(answers[asked.size() - 1]);
  };
  // Only the first password is queued beforehand. The others, each with the N for the question,
  // must come later or the pauses could not be measured.
  s.Keys("Lgeheim1\r");
  EXPECT_EQ(s.Run(), 0);
  const std::string out = s.Sent();
  EXPECT_THAT(out, HasSubstr("\r\nFalsches PW! Noch 2 Versuche, dann is Feierabend.\r\n\r\n" + std::string(kQuestion)));
  EXPECT_THAT(out, HasSubstr("\r\nFalsches PW! Noch 1 Versuch, dann is Feierabend.\r\n\r\n" + std::string(kQuestion)));
  EXPECT_THAT(out, HasSubstr("\r\nDreimal falsches PW - das reicht! Tschuess.\r\n"));
  EXPECT_EQ(Count(out, kPrompt), 3u);
  // The third failure ends the call before another question, so there is one question fewer than
  // there are prompts.
  EXPECT_EQ(Count(out, kQuestion), 2u);  // none after the third
  EXPECT_THAT(out, HasSubstr(kFarewell));
  EXPECT_THAT(out, Not(HasSubstr(kInGame)));
  // The pause before the second question is twice the first one's.
  ASSERT_GE(asked.size(), 2u);
  // Both waits happen at the question, so their distance is the pause after the second failure, 4
  // seconds, with up to half a second for the rest.
  EXPECT_GE(asked[1] - asked[0], 4000);
  EXPECT_LT(asked[1] - asked[0], 4500);

  const int64_t now = VirtualNow(s);
  const auto kept = ReadGuard(s);
  ASSERT_EQ(kept.size(), 3u);
  for (const auto& e : kept) {
    EXPECT_EQ(e.Event, session::GuardEvent::FailedLogin);
    EXPECT_EQ(e.Address, kAddress);
    // The call itself takes virtual time with its pauses, so the entries may be some seconds older
    // than the end of the run.
    EXPECT_LE(now - e.At, 30);
  }
  const std::string log = fe.Log();
  for (const char* n : {"1", "2", "3"})
    EXPECT_THAT(log, HasSubstr(std::string(kPeer) + " wrong password for JOHN SMITH on node 1 (" + n + " of 3)\n"));
  // "geheim" is the common part of all three typed passwords, so this one search shows that none
  // of them was logged.
  EXPECT_THAT(log, Not(HasSubstr("geheim")));
  EXPECT_THAT(log, Not(HasSubstr("locks out")));  // three of the six that lock
}

// A wrong password costs a try but leaves the way in open. This call has no FrontEndCaller and
// therefore no address to keep a record under.
TEST(WrongPasswords, TheRightOneAfterAWrongOnePlaysAndABoardsCallerKeepsNoRecord) {
  Scenario s;
  WriteUsers(s, {Character("JOHN SMITH", "richtig")});
  Caller(s, "falsch\rNrichtig\rEXIT\r");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_THAT(s.Sent(), HasSubstr("Falsches PW! Noch 2 Versuche"));
  EXPECT_THAT(s.Sent(), HasSubstr(kInGame));
  EXPECT_EQ(gSession.RecordIndex, 0);
  EXPECT_FALSE(std::filesystem::exists(s.File("GUARD.DAT")));  // no address, nothing kept

  // An unknown name's password is not wrong: the new user's question,
  // as often as he likes.
  Scenario t;
  WriteUsers(t, {Character("JANE DOE", "x")});
  // Four passwords are more than the three tries a known name gets, yet the fourth still brings
  // the question.
  Caller(t, "a\rNb\rNc\rNd\rQ");
  EXPECT_EQ(t.Run(), 0);
  EXPECT_EQ(Count(t.Sent(), kQuestion), 4u);
  EXPECT_THAT(t.Sent(), Not(HasSubstr("Falsches PW")));
}

// The limit counts failures of the address across calls, not those of a single call. Five are on
// record, so the first wrong password here is the sixth and locks, although two tries of this call
// remain.
TEST(WrongPasswords, TheFailureThatReachesTheLimitLocksTheAddressOut) {
  Scenario s;
  WriteUsers(s, {Character("JOHN SMITH", "richtig")});
  const int64_t now = VirtualNow(s);
  std::vector<session::GuardEntry> before;
  // The five lie 100 to 96 seconds back, well within the 15 minutes that the default settings look
  // at.
  for (int i = 0; i < 5; ++i) before.push_back({now - 100 + i, session::GuardEvent::FailedLogin, kAddress});
  WriteGuard(s, before);
  FrontEndCaller fe;
  Caller(s, "falsch\rNrichtig\r");
  EXPECT_EQ(s.Run(), 0);
  // After the sixth failure in 15 minutes: not even the right password.
  EXPECT_THAT(s.Sent(), HasSubstr("Falsches PW! Noch 2 Versuche"));
  EXPECT_THAT(s.Sent(), HasSubstr("\r\nVon deiner Adresse kamen zu viele falsche PWs. Komm in 15 Minuten wieder!\r\n"));
  // The N and the right password are still queued but no second prompt comes to take them.
  EXPECT_EQ(Count(s.Sent(), kPrompt), 1u);
  EXPECT_THAT(s.Sent(), Not(HasSubstr(kInGame)));
  const std::string log = fe.Log();
  // Two separate log lines are expected: the moment the address gets locked, and the refusal that
  // follows from it.
  EXPECT_THAT(log, HasSubstr(std::string(kPeer) + " locks out 127.0.0.5 for 15 minutes after 6 failed logins\n"));
  EXPECT_THAT(log, HasSubstr(std::string(kPeer) + " refused: locked out after failed logins\n"));
}

// The lock lasts 900 seconds from the newest failure. At 60 seconds 840 remain, which is 14
// minutes; at 899 the last second is still told as 1 minute; at 900 the caller gets in.
TEST(WrongPasswords, ALockedOutAddressIsRefusedUntilTheEndOfItsLockout) {
  const struct {
    int64_t Age;       // seconds since the last of six failures
    const char* Told;  // "" when the caller gets the password prompt
  } cases[] = {
      {60, "Komm in 14 Minuten wieder!"},
      {899, "Komm in 1 Minute wieder!"},
      {900, ""},
      {3000, ""},
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteUsers(s, {Character("JOHN SMITH", "richtig")});
    const int64_t now = VirtualNow(s);
    std::vector<session::GuardEntry> fails;
    // Written oldest first, one second apart; the last one has exactly the age of the row.
    for (int i = 5; i >= 0; --i) fails.push_back({now - c.Age - i, session::GuardEvent::FailedLogin, kAddress});
    WriteGuard(s, fails);
    FrontEndCaller fe;
    Caller(s, "richtig\rEXIT\r");
    EXPECT_EQ(s.Run(), 0) << c.Age;
    if (*c.Told) {
      EXPECT_THAT(s.Sent(), HasSubstr(c.Told)) << c.Age;
      // The refusal comes before the prompt, so even the right password is never asked for.
      EXPECT_THAT(s.Sent(), Not(HasSubstr(kPrompt))) << c.Age;
    } else {
      EXPECT_THAT(s.Sent(), HasSubstr(kInGame)) << c.Age;
    }
  }
}

// The default limit is 3 per hour and address. A refused caller is told before the questions about
// sex and calling, and neither USERS.MUD nor the guard file gains an entry.
TEST(Registration, NewCharactersPerAddressAndHour) {
  const struct {
    const char* What;
    std::vector<int64_t> Ages;  // of the address's new characters
    bool Made;
  } cases[] = {
      {"none yet", {}, true},
      {"two", {100, 50}, true},
      {"three in the hour", {3599, 100, 50}, false},
      {"one of the three an hour ago", {3600, 100, 50}, true},
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteUsers(s, {Character("JANE DOE")});
    const int64_t now = VirtualNow(s);
    std::vector<session::GuardEntry> made;
    for (int64_t age : c.Ages) made.push_back({now - age, session::GuardEvent::NewCharacter, kAddress});
    // Must not count for the caller: together with the row of two it would make three and wrongly
    // refuse him.
    made.push_back({now - 10, session::GuardEvent::NewCharacter, "127.0.0.6"});  // a neighbour's
    WriteGuard(s, made);
    FrontEndCaller fe;
    Caller(s, "pw\rJMZwerg\rEXIT\r");
    EXPECT_EQ(s.Run(), 0) << c.What;
    EXPECT_EQ(ReadUsers(s).size(), c.Made ? 2u : 1u) << c.What;
    const auto kept = ReadGuard(s);
    const auto mine = std::count_if(kept.begin(), kept.end(), [](const session::GuardEntry& e) {
      return e.Address == kAddress && e.Event == session::GuardEvent::NewCharacter;
    });
    const std::string log = fe.Log();
    // Entries of 3600 seconds or more are dropped when a new one is added. In the last row 2 of 3
    // remain, and the new character makes 3 again.
    const auto inTheHour = std::count_if(c.Ages.begin(), c.Ages.end(), [](int64_t age) { return age < 3600; });
    if (c.Made) {
      EXPECT_EQ(mine, inTheHour + 1) << c.What;
      EXPECT_THAT(log, HasSubstr(std::string(kPeer) + " new character JOHN SMITH on node 1\n")) << c.What;
    } else {
      EXPECT_THAT(s.Sent(), HasSubstr("\r\nVon deiner Adresse gabs diese Stunde schon genug neue Charaktere.\r\n"
                                      "Komm spaeter wieder!\r\n"))
          << c.What;
      EXPECT_THAT(s.Sent(), Not(HasSubstr("Dein Geschlecht"))) << c.What;  // told before the questions
      EXPECT_EQ(mine, inTheHour) << c.What;
      EXPECT_THAT(log, HasSubstr(" refused a new character for JOHN SMITH: 3 from 127.0.0.5 in the last hour\n"))
          << c.What;
    }
  }
}

// Choosing J under a name that is already stored does not open the registration. The caller goes
// back to the password prompt, and the right one lets him in as the existing character.
TEST(Registration, ANameThatExistsIsNotRegisteredAgain) {
  Scenario s;
  WriteUsers(s, {Character("JOHN SMITH", "richtig")});
  Caller(s, "anders\rJrichtig\rEXIT\r");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_THAT(s.Sent(), HasSubstr(std::string(kQuestion) +
                                  "\r\nDen Namen gibts schon! Mit dem richtigen PW kommst du rein.\r\n"));
  EXPECT_THAT(s.Sent(), Not(HasSubstr("Willkommen im ZOX!ZUB")));
  EXPECT_EQ(Count(s.Sent(), kPrompt), 2u);
  EXPECT_THAT(s.Sent(), HasSubstr(kInGame));
  EXPECT_EQ(ReadUsers(s).size(), 1u);
}

// Another node registers the same name while this caller answers the
// questions: the append finds it and the caller is told.
TEST(Registration, ANameRegisteredMeanwhileIsTold) {
  Scenario s;
  WriteUsers(s, {Character("JANE DOE")});
  bool appended = false;
  // The typed keys end after the sex, so the first wait is the question for the calling, after the
  // door's earlier look at the name. That is the gap in which the other node registers.
  s.Line.WhenEmpty = [&] {
    // Later waits must add no second record and feed no more keys.
    if (appended) return;
    appended = true;
    const players::RecordBytes b = players::EncodeRecord(Character("JOHN SMITH", "seins"));
    // The temporary stream closes at the end of this statement, so the record is in the file
    // before the answer below lets the door go on to its own append.
    std::ofstream(s.File("USERS.MUD"), std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    s.Line.Feed("Zwerg\r");
  };
  Caller(s, "meins\rJM");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_THAT(s.Sent(), HasSubstr("JOHN SMITH, der Zwerg\r\n\r\nZu spaet - Den Namen gibts schon! Einer war grad "
                                  "schneller.\r\n"));
  EXPECT_EQ(Count(s.Sent(), kPrompt), 2u);  // back to the password
  const auto users = ReadUsers(s);
  // JANE DOE and the other node's JOHN SMITH; a third record would mean the name had been stored
  // twice.
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[1].Password, "seins");
}

// A name typed here is trimmed, put in capitals and split at the first blank, with later blanks
// removed: "hans von wurst" becomes HANS VONWURST. Thirty characters are accepted and 31 are not.
// Each refusal gives its reason and repeats the question.
TEST(Registration, TheNameAskedAgainFollowsTheFirstQuestionsRules) {
  const struct {
    const char* What;
    std::string Typed;  // the first answer to "Gib einen Neuen Namen ein:"
    std::string Told;   // "" when it is taken
    std::string Name;
  } cases[] = {
      {"upper-cased", "hans wurst", "", "HANS WURST"},
      {"trimmed, the last name without blanks", "  hans von wurst  ", "", "HANS VONWURST"},
      {"empty", "", "Ohne Namen geht es nicht.", "OTTO"},
      {"blanks only", "   ", "Ohne Namen geht es nicht.", "OTTO"},
      {"an umlaut", "J\x81rgen", "Bitte ohne Umlaute: ae, oe, ue und ss.", "OTTO"},
      {"an arrow key", "Otto\x1b[A", "Steuerzeichen (Pfeiltasten, Tab, Esc) gehen im Namen nicht.", "OTTO"},
      {"too long", std::string(31, 'x'), "Der Name ist zu lang: hoechstens 30 Zeichen.", "OTTO"},
      {"30 characters", std::string(30, 'x'), "", std::string(30, 'X')},
      {"the free node's name", "ausgelogged.", "So heisst bei uns nur ein leerer Node.", "OTTO"},
      {"a name that exists", "jane doe", "Den Namen gibts schon!", "OTTO"},
  };
  for (const auto& c : cases) {
    Scenario s;
    WriteUsers(s, {Character("JANE DOE")});
    std::ofstream(s.File("DONTUSE.LST"), std::ios::binary | std::ios::trunc) << "GAST\r\n";
    s.Caller("GAST", "");
    // A row that expects a refusal needs a second answer, "otto". For an accepted name it must be
    // left out, or it would be taken as the password.
    s.Keys("Lpw\rJ" + c.Typed + "\r" + (c.Told.empty() ? "" : "otto\r") + "neu\rMZwerg\r");
    s.Run();
    const std::string out = s.Sent();
    if (!c.Told.empty()) {
      // The question follows its reason directly, so a name that breaks these rules is asked again
      // before any password is.
      EXPECT_THAT(out, HasSubstr("\r\n" + c.Told + "\r\nGib einen Neuen Namen ein:")) << c.What;
    }
    EXPECT_EQ(Count(out, "Gib einen Neuen Namen ein:"), c.Told.empty() ? 1u : 2u) << c.What;
    const auto users = ReadUsers(s);
    ASSERT_EQ(users.size(), 2u) << c.What;
    EXPECT_EQ(users[1].Name, c.Name) << c.What;
    EXPECT_EQ(users[1].Password, "neu") << c.What;
  }
  // The forbidden list again, for the name in capitals.
  Scenario s;
  std::ofstream(s.File("DONTUSE.LST"), std::ios::binary | std::ios::trunc) << "GAST\r\nADMIN\r\n";
  s.Caller("GAST", "");
  s.Keys("Lpw\rJadmin\rx\rOtto\ry\rMZwerg\r");
  s.Run();
  // GAST is refused first, then "admin", which only matches the list because it was put in
  // capitals before the check.
  EXPECT_EQ(Count(s.Sent(), "Du kannst diesen Namen nicht benutzen!"), 2u);
  ASSERT_EQ(ReadUsers(s).size(), 1u);
  EXPECT_EQ(ReadUsers(s)[0].Name, "OTTO");
}

// Another door holds the character (its lock byte, as a door that plays
// it does): he is not let in twice; once that door has ended he is.
TEST(OneCharacterOneNode, ACharacterInPlayElsewhereIsRefusedUntilThatDoorEnds) {
  Scenario s;
  WriteUsers(s, {Character("JANE DOE"), Character("JOHN SMITH", "pw")});
  // Opening with O_CREAT makes the file but not its directory, so TEMP has to be there first.
  std::filesystem::create_directories(s.File("TEMP"));
  const int other = open(s.File(std::string("TEMP/") + players::kClaimFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
  ASSERT_GE(other, 0);
  // Byte 1 belongs to record index 1, JOHN SMITH. The door runs in this same process, so the lock
  // has to belong to the open descriptor; one owned by the process would not stand in its way.
  ASSERT_TRUE(platform::LockRange(other, F_WRLCK, 1, 1, false));
  FrontEndCaller fe;
  Caller(s, "pw\r");
  EXPECT_EQ(s.Run(), 0);
  EXPECT_THAT(s.Sent(), HasSubstr("\r\nDer Charakter spielt grad schon auf einem anderen Node!\r\n\r\n"
                                  "Zweimal gleichzeitig is nich - erst da raus, dann hier rein.\r\n"));
  EXPECT_THAT(s.Sent(), HasSubstr(kFarewell));
  EXPECT_THAT(s.Sent(), Not(HasSubstr(kInGame)));
  EXPECT_THAT(fe.Log(), HasSubstr(" refused: JOHN SMITH is in play on another node\n"));

  close(other);  // that door ended (a stale node's player comes back)
  // fe is still alive, so this call also comes with the peer address, though its log is no longer
  // captured.
  Scenario t;
  WriteUsers(t, {Character("JANE DOE"), Character("JOHN SMITH", "pw")});
  Caller(t, "pw\rEXIT\r");
  EXPECT_EQ(t.Run(), 0);
  EXPECT_THAT(t.Sent(), HasSubstr(kInGame));
  EXPECT_EQ(gSession.RecordIndex, 1);
}

}  // namespace
