// The login guard as strangers meet it: the real front end on loopback,
// callers from distinct addresses of 127.0.0.0/8, doors that are the real
// program.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <thread>

#include "players/player_record.h"
#include "server_support.h"
#include "players/login_guard.h"

namespace {
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using players::GuardEntry;
using players::GuardEvent;
using testing_zox::Caller;
using testing_zox::FrontEnd;
using testing_zox::Installation;

// First text of an accepted call. A refused address gets its refusal instead, so the tests tell
// the two apart by whether this prompt shows.
constexpr const char* kAskName = "Bittae gib deinen Namen ein:\r\n>";
constexpr const char* kTitle = "Weilchen!";
// Comes up again after N at kQuestion, and after a registration that lost the race for its name.
constexpr const char* kPassword = "ein ---> ";
constexpr const char* kQuestion = "Neuer User ? (J/N/Q)";
constexpr const char* kInGame = "Welcome on ZOX Land";

// The stream is a temporary, so it is flushed and closed when the statement ends: the line is in
// the file before the test starts its front end.
void AddControlLine(const Installation& inst, const std::string& line) {
  std::ofstream(inst.Dir / "ZOX!ZUB.CTL", std::ios::binary | std::ios::app) << line << "\r\n";
}

// Appends one encoded record. Called before the front end starts, with the name in the capitals
// under which the logs show it, though the callers type "Karl Klammer".
void WriteCharacter(const Installation& inst, const std::string& name, const std::string& password) {
  const players::RecordBytes b = players::EncodeRecord(players::NewCharacter(name, password, "Zwerg", false));
  std::ofstream(inst.Dir / "USERS.MUD", std::ios::binary | std::ios::app)
      .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

std::string GuardPath(const Installation& inst) { return (inst.Dir / "GUARD.DAT").string(); }

// Whole seconds, the unit in which the tests reckon GuardEntry::At.
int64_t Now() { return int64_t(std::time(nullptr)); }

// Waits until a or b has come after what the last wait found; which one
// ("" when neither came within the limit).
std::string WaitForEither(Caller& c, const std::string& a, const std::string& b, std::chrono::milliseconds limit) {
  // The deadline is looked at only after a search, so there is at least one, and the call may
  // overrun the limit by about one 50 ms read.
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // When both texts have come, a wins. The loop relies on a wait that timed out leaving Since()
    // where it was; otherwise text read meanwhile would be lost to the next search.
    for (const std::string& text : {a, b})
      if (c.Since().find(text) != std::string::npos) return text;
    if (std::chrono::steady_clock::now() > end) return "";
    c.WaitFor(std::string(1, '\0'), 50ms);  // never sent: reads what comes
  }
}

// From the greeting to the password prompt.
void ToPassword(Caller& c, const std::string& name) {
  // A failed ASSERT leaves only this helper, not the test that called it; there the test's own
  // next wait fails as well.
  ASSERT_TRUE(c.WaitFor(kAskName)) << c.Seen();
  c.Send(name + "\r");
  ASSERT_TRUE(c.WaitFor(kTitle)) << c.Seen();
  c.Send("L");
  ASSERT_TRUE(c.WaitFor(kPassword)) << c.Since();
}

TEST(LoginGuardOverTelnet, ThreeWrongPasswordsEndTheCallAndLockTheAddressOutUntilItsEnd) {
  Installation inst(4, "guard-lock");
  ASSERT_TRUE(inst.Ok);
  // With the limit at 3, the three tries of a single call are enough to lock the address out.
  AddControlLine(inst, "LOCKOUTFAILS 3");
  WriteCharacter(inst, "KARL KLAMMER", "richtig");
  FrontEnd fe(inst, {});
  ASSERT_GT(fe.Port, 0) << fe.FirstLine;
  EXPECT_TRUE(fe.WaitLog("USERS.MUD: 1 character, room for 65535 more")) << fe.LogText();

  Caller guesser(fe.Port, "127.0.0.2");
  ToPassword(guesser, "Karl Klammer");
  // The first guess goes to the prompt that ToPassword waited for. The others must first answer
  // "Neuer User" with N to get the prompt back: "Nfalsch2\r" sends "N", waits, then sends
  // "falsch2\r".
  for (const char* guess : {"falsch1\r", "Nfalsch2\r", "Nfalsch3\r"}) {
    if (guess[0] == 'N') {
      guesser.Send("N");
      ASSERT_TRUE(guesser.WaitFor(kPassword)) << guesser.Since();
      guess += 1;
    }
    guesser.Send(guess);
    // guess has lost its N by now, so the plain text compares equal. After the third failure no
    // question follows, only the farewell.
    if (std::string(guess) != "falsch3\r") {
      ASSERT_TRUE(guesser.WaitFor(kQuestion)) << guesser.Since();
    }
  }
  ASSERT_TRUE(guesser.WaitFor("Dreimal falsches PW - das reicht! Tschuess.")) << guesser.Since();
  EXPECT_TRUE(guesser.WaitClosed(20s));
  // The door must have ended before the log is copied and GUARD.DAT read, or the last entries
  // might not be there yet.
  ASSERT_TRUE(fe.WaitLog("ended on node 1"));
  const std::string log = fe.LogText();
  for (const char* n : {"1", "2", "3"})
    EXPECT_THAT(log, HasSubstr(" wrong password for KARL KLAMMER on node 1 (" + std::string(n) + " of 3)\n"));
  EXPECT_THAT(log, HasSubstr("127.0.0.2:"));
  EXPECT_THAT(log, HasSubstr(" locks out 127.0.0.2 for 15 minutes after 3 failed logins\n"));
  // All three guesses contain this word, so one check shows that no typed password reached the
  // log.
  EXPECT_THAT(log, Not(HasSubstr("falsch")));
  const std::vector<GuardEntry> kept = players::ReadGuardFile(GuardPath(inst));
  // One entry for each failure, not one per address with a count.
  ASSERT_EQ(kept.size(), 3u);
  for (const GuardEntry& e : kept) EXPECT_EQ(e.Address, "127.0.0.2");

  // The same address is refused at once; another is greeted.
  Caller again(fe.Port, "127.0.0.2");
  ASSERT_TRUE(again.WaitFor("Von deiner Adresse kamen zu viele falsche PWs. Komm in 15 Minuten wieder!"))
      << again.Seen();
  EXPECT_TRUE(again.WaitClosed());
  EXPECT_THAT(again.Seen(), Not(HasSubstr("Namen ein")));
  EXPECT_TRUE(fe.WaitLog("refused: locked out after failed logins (15 more minutes)"));
  Caller neighbour(fe.Port, "127.0.0.3");
  EXPECT_TRUE(neighbour.WaitFor(kAskName)) << neighbour.Seen();

  // Fifteen minutes after the last failure (the record moved back by as
  // much) the address is let in again.
  std::vector<GuardEntry> older = kept;
  // 15 * 60 = 900 seconds, so every entry is now at least that old. The front end is not
  // restarted: the next call gets in only if the rewritten file decides, not something remembered
  // from the lockout.
  for (GuardEntry& e : older) e.At -= 15 * 60;
  std::ofstream(GuardPath(inst), std::ios::trunc) << players::FormatGuard(older);
  Caller later(fe.Port, "127.0.0.2");
  EXPECT_TRUE(later.WaitFor(kAskName)) << later.Seen();
}

TEST(LoginGuardOverTelnet, NewCharactersPerAddressAndHour) {
  Installation inst(4, "guard-new");
  ASSERT_TRUE(inst.Ok);
  std::vector<GuardEntry> made;
  // Made 600, 599 and 598 seconds ago, so all three lie within the hour. No control line sets a
  // limit here; three are enough for the refusal.
  for (int i = 0; i < 3; ++i) made.push_back({Now() - 600 + i, GuardEvent::NewCharacter, "127.0.0.4"});
  std::ofstream(GuardPath(inst)) << players::FormatGuard(made);
  FrontEnd fe(inst, {});
  ASSERT_GT(fe.Port, 0);

  Caller flooder(fe.Port, "127.0.0.4");
  ToPassword(flooder, "Neu Ling");
  flooder.Send("pw\r");
  ASSERT_TRUE(flooder.WaitFor(kQuestion));
  // Nobody has this name yet, so the password led to the question. The refusal comes on J itself,
  // before sex or calling is asked.
  flooder.Send("J");
  ASSERT_TRUE(flooder.WaitFor("Von deiner Adresse gabs diese Stunde schon genug neue Charaktere.\r\nKomm spaeter wieder!"))
      << flooder.Since();
  EXPECT_TRUE(flooder.WaitClosed(20s));
  EXPECT_TRUE(fe.WaitLog("refused a new character for NEU LING: 3 from 127.0.0.4 in the last hour"));

  Caller other(fe.Port, "127.0.0.5");
  ToPassword(other, "Neu Ling");
  other.Send("pw\r");
  ASSERT_TRUE(other.WaitFor(kQuestion));
  // M is typed ahead and answers the question after J, the sex; the next text waited for already
  // asks for the calling.
  other.Send("JM");
  ASSERT_TRUE(other.WaitFor("NEU LING, der ")) << other.Since();
  other.Send("Zwerg\r");
  ASSERT_TRUE(other.WaitFor(kInGame)) << other.Since();
  EXPECT_TRUE(fe.WaitLog(" new character NEU LING on node "));
  // Exactly one record: the refused caller, who gave the same name, left nothing behind.
  EXPECT_EQ(inst.Read("USERS.MUD").size(), players::kRecordSize);
  const std::vector<GuardEntry> kept = players::ReadGuardFile(GuardPath(inst));
  // Counted by address because the file still holds the three entries written above for 127.0.0.4.
  EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const GuardEntry& e) { return e.Address == "127.0.0.5"; }), 1);
}

TEST(LoginGuardOverTelnet, ACharacterPlaysOnOneNodeAtATime) {
  Installation inst(4, "guard-twice");
  ASSERT_TRUE(inst.Ok);
  WriteCharacter(inst, "KARL KLAMMER", "pw");
  FrontEnd fe(inst, {});
  ASSERT_GT(fe.Port, 0);
  Caller first(fe.Port, "127.0.0.6");
  ToPassword(first, "Karl Klammer");
  first.Send("pw\r");
  ASSERT_TRUE(first.WaitFor(kInGame)) << first.Since();

  // Another address and the right password, so only the character being in play can be the reason
  // for the refusal.
  Caller second(fe.Port, "127.0.0.7");
  ToPassword(second, "Karl Klammer");
  second.Send("pw\r");
  ASSERT_TRUE(second.WaitFor("Der Charakter spielt grad schon auf einem anderen Node!")) << second.Since();
  EXPECT_THAT(second.Since(), Not(HasSubstr(kInGame)));
  EXPECT_TRUE(second.WaitClosed(20s));
  EXPECT_TRUE(fe.WaitLog("refused: KARL KLAMMER is in play on another node"));

  // The first caller hangs up: his door ends, and the character may come
  // back on another node.
  first.Close();
  // Without this wait the first door might still hold the character, and the next login would be
  // refused like the second. The second caller sat on another node, so this line can only mean the
  // first.
  ASSERT_TRUE(fe.WaitLog("ended on node 1", 20s)) << fe.LogText();
  Caller back(fe.Port, "127.0.0.7");
  ToPassword(back, "Karl Klammer");
  back.Send("pw\r");
  EXPECT_TRUE(back.WaitFor(kInGame)) << back.Since();
}

TEST(LoginGuardOverTelnet, IdenticalRegistrationsAtTheSameMomentMakeOneRecord) {
  Installation inst(4, "guard-twins");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {});
  ASSERT_GT(fe.Port, 0);
  std::vector<Caller> twins;
  // Distinct addresses keep limits per address out of this test. The vector may move its Callers
  // as it grows, so Caller has to be movable.
  for (const char* from : {"127.0.0.8", "127.0.0.9", "127.0.0.10"}) twins.emplace_back(fe.Port, from);
  // Brings all three to the last question before any of them answers it. Each has then been
  // offered the name as free, and the loop below lets them finish almost together.
  for (Caller& c : twins) {
    ToPassword(c, "Zwilling Eins");
    c.Send("gleich\r");
    ASSERT_TRUE(c.WaitFor(kQuestion));
    c.Send("JM");
    ASSERT_TRUE(c.WaitFor("ZWILLING EINS, der ")) << c.Since();
  }
  for (Caller& c : twins) c.Send("Zwerg\r");
  // Each one either plays or hears that he was late and gets the password
  // prompt again.
  int inGame = 0, told = 0;
  for (Caller& c : twins) {
    // Since() starts after "ZWILLING EINS, der ", so the password prompt of the login does not
    // count here, only a second one.
    const std::string came = WaitForEither(c, kInGame, kPassword, 10s);
    // Each comparison adds 0 or 1. A caller who got neither text returns "" and counts in neither
    // sum, so the expected 1 and 2 are missed.
    inGame += came == kInGame;
    told += came == kPassword &&
            c.Since().find("Zu spaet - Den Namen gibts schon! Einer war grad schneller.") != std::string::npos;
  }
  EXPECT_EQ(inGame, 1);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(inst.Read("USERS.MUD").size(), players::kRecordSize);
}

// A connection from `from` as inetd hands it over: the front end's end on
// its standard input, in a process of its own. The caller's end, and the
// process in pid.
Caller InetdCall(const Installation& inst, const char* from, pid_t& pid) {
  const int lsn = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // The port is still 0 at bind, so the system picks a free one and getsockname reads it back into
  // a.
  if (bind(lsn, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(lsn, 1) != 0 ||
      getsockname(lsn, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    return Caller(0, from);
  // The listening socket's backlog completes the connection, so the caller can connect before
  // accept4 is reached, all in one thread.
  Caller c(ntohs(a.sin_port), from);
  const int fd = accept4(lsn, nullptr, nullptr, SOCK_CLOEXEC);
  close(lsn);
  const std::string log = (inst.Dir / "inetd.log").string();
  pid = fork();
  if (pid == 0) {
    // dup2 does not copy the close-on-exec flag, so descriptors 0 to 2 outlive execl. The caller
    // is reached through 0 alone, because 1 and 2 go to the log.
    dup2(fd, 0);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(out, 1);
    dup2(out, 2);
    // Closes inherited descriptors too, among them the caller's end of the connection. If the
    // child kept that open, c.Close() in the test would not look like a hang-up.
    for (int k = 3; k < 256; ++k) close(k);
    const std::string prog = (inst.Dir / "zoxzub-telnetd").string(), dir = inst.Dir.string();
    execl(prog.c_str(), prog.c_str(), "--inetd", dir.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and buffered output copied from
    // the test process.
    _exit(127);
  }
  // The parent must drop its copy, or the connection would stay open after the front end exits and
  // WaitClosed would wait in vain.
  close(fd);
  return c;
}

// With inetd no front end lives on: the door keeps the failures, the next
// front end started for a call reads them.
TEST(LoginGuardOverTelnet, InetdModeKeepsFailuresAndRefusesALockedOutAddress) {
  Installation inst(2, "guard-inetd");
  ASSERT_TRUE(inst.Ok);
  WriteCharacter(inst, "KARL KLAMMER", "pw");
  pid_t pid = -1;
  {
    Caller c = InetdCall(inst, "127.0.0.11", pid);
    ToPassword(c, "Karl Klammer");
    c.Send("falsch\r");
    ASSERT_TRUE(c.WaitFor("Falsches PW! Noch 2 Versuche")) << c.Since();
    c.Close();  // hangs up
    // A hang-up is an ordinary end, exit code 0. Waiting for it also means the log and GUARD.DAT
    // are complete before they are read.
    EXPECT_EQ(testing_zox::WaitExit(pid, 20s), 0);
  }
  EXPECT_THAT(inst.Read("inetd.log"), HasSubstr("127.0.0.11:"));
  EXPECT_THAT(inst.Read("inetd.log"), HasSubstr(" wrong password for KARL KLAMMER on node 1 (1 of 3)\n"));
  std::vector<GuardEntry> kept = players::ReadGuardFile(GuardPath(inst));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].Address, "127.0.0.11");
  // Rules out an unset or stale time: an At of 0 would give a difference far above 60.
  EXPECT_LE(Now() - kept[0].At, 60);

  // Five more make six failures with the one the door wrote, enough for a lockout without a
  // LOCKOUTFAILS line.
  for (int i = 0; i < 5; ++i) kept.push_back({Now() - 1, GuardEvent::FailedLogin, "127.0.0.11"});
  std::ofstream(GuardPath(inst), std::ios::trunc) << players::FormatGuard(kept);
  // A new process with nothing in memory from the first call, so the refusal can only come from
  // the file.
  Caller c = InetdCall(inst, "127.0.0.11", pid);
  EXPECT_TRUE(c.WaitFor("Von deiner Adresse kamen zu viele falsche PWs. Komm in 15 Minuten wieder!")) << c.Seen();
  EXPECT_TRUE(c.WaitClosed());
  EXPECT_EQ(testing_zox::WaitExit(pid, 20s), 0);
  EXPECT_THAT(inst.Read("inetd.log"), HasSubstr("refused: locked out after failed logins"));
}

}  // namespace
