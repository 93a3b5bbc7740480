// Other boards' callers over RLOGIN: the start-up string, the boards that
// may connect and the names their callers get, then the front end as the
// sysop runs it with a scripted board and with Debian's rlogin clients
// (distinct 127.0.0.x addresses stand for distinct boards).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "server/front.h"
#include "server/rlogin.h"
#include "server_support.h"
#include "support_pty.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_zox::Caller;
using testing_zox::FrontEnd;
using testing_zox::Installation;
using testing_zox::PtyProcess;

constexpr const char* kTitle = "Weilchen!";
constexpr const char* kUtf8Block = "\xe2\x96\x88";  // the full block as UTF-8

std::string Startup(const std::string& client, const std::string& server, const std::string& term) {
  return std::string(1, '\0') + client + '\0' + server + '\0' + term + '\0';
}

sockaddr_storage Address(const std::string& text) {
  sockaddr_storage ss{};
  auto* v4 = reinterpret_cast<sockaddr_in*>(&ss);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&ss);
  if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1)
    v4->sin_family = AF_INET;
  else if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1)
    v6->sin6_family = AF_INET6;
  return ss;
}

bool Allowed(const std::string& addr, const std::vector<std::string>& ranges) {
  std::vector<server::AddressRange> rs;
  for (const std::string& r : ranges) {
    server::AddressRange one;
    EXPECT_TRUE(server::ParseAddressRange(r, one)) << r;
    rs.push_back(one);
  }
  const sockaddr_storage ss = Address(addr);
  return server::InRanges(reinterpret_cast<const sockaddr*>(&ss), rs);
}

TEST(RloginParts, TheBoardsThatMayConnect) {
  const struct {
    const char* addr;
    std::vector<std::string> ranges;
    bool allowed;
  } cases[] = {
      {"127.0.0.5", {"127.0.0.5/32"}, true},
      {"127.0.0.6", {"127.0.0.5/32"}, false},
      {"127.0.0.6", {"127.0.0.5"}, false},           // one address without a prefix
      {"192.0.2.77", {"192.0.2.0/24"}, true},
      {"192.0.3.1", {"192.0.2.0/24"}, false},
      {"192.0.2.200", {"192.0.2.130/25"}, true},     // host bits of the range do not count
      {"192.0.2.100", {"192.0.2.130/25"}, false},
      {"10.9.8.7", {"0.0.0.0/0"}, true},
      {"2001:db8::1", {"2001:db8::/32"}, true},
      {"2001:db9::1", {"2001:db8::/32"}, false},
      {"2001:db8::1", {"[2001:db8::1]"}, true},
      {"::ffff:192.0.2.9", {"192.0.2.0/24"}, true},  // IPv4 through an IPv6 socket
      {"192.0.2.9", {"::ffff:192.0.2.0/120"}, true},
      {"::ffff:192.0.2.9", {"2001:db8::/32"}, false},
      {"192.0.2.9", {"::/0"}, false},                // an IPv6 range holds no IPv4 address
  };
  for (const auto& c : cases) EXPECT_EQ(Allowed(c.addr, c.ranges), c.allowed) << c.addr;
  // Without a list: this machine only.
  const auto loopback = server::LoopbackRanges();
  for (const auto& [addr, allowed] : std::vector<std::pair<std::string, bool>>{
           {"127.0.0.1", true}, {"127.1.2.3", true}, {"::1", true}, {"::ffff:127.0.0.1", true},
           {"192.0.2.1", false}, {"::2", false}}) {
    const sockaddr_storage ss = Address(addr);
    EXPECT_EQ(server::InRanges(reinterpret_cast<const sockaddr*>(&ss), loopback), allowed) << addr;
  }
  for (const char* bad : {"", "localhost", "300.1.1.1", "10.0.0.0/33", "10.0.0.0/", "10.0.0.0/x", "::1/129",
                          "2001:db8::/-1", "[10.0.0.1"}) {
    server::AddressRange r;
    EXPECT_FALSE(server::ParseAddressRange(bad, r)) << bad;
  }
  server::AddressRange r;
  ASSERT_TRUE(server::ParseAddressRange("10.1.2.3/8", r));
  EXPECT_EQ(server::RangeText(r), "10.0.0.0/8");
  ASSERT_TRUE(server::ParseAddressRange("::ffff:10.1.2.3", r));
  EXPECT_EQ(server::RangeText(r), "10.1.2.3/32");
}

TEST(RloginParts, BoardTagsOnTheCommandLine) {
  const struct {
    const char* text;
    bool ok;
    const char* tag;
    const char* prefix;
  } cases[] = {
      {"dp=DP.", true, "dp", "DP."},
      {"Nord=n-", true, "Nord", "N-"},   // prefixes in capitals, as the door keeps names
      {"local=", true, "local", ""},     // a board known, its names as they are
      {"x=ABCDEFGHIJ", true, "x", "ABCDEFGHIJ"},
      {"x=ABCDEFGHIJK", false, "", ""},  // longer than 10
      {"x=A B", false, "", ""},
      {"=DP.", false, "", ""},
      {"d p=DP.", false, "", ""},
      {"dp", false, "", ""},
      {"d\x81p=X", false, "", ""},
  };
  for (const auto& c : cases) {
    server::RloginBoard b;
    std::string err;
    EXPECT_EQ(server::ParseRloginBoard(c.text, b, err), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_FALSE(err.empty()) << c.text;
      continue;
    }
    EXPECT_EQ(b.Tag, c.tag);
    EXPECT_EQ(b.Prefix, c.prefix);
  }
}

TEST(RloginParts, TheStartUpStringAsItComes) {
  const std::string whole = Startup("Karl Klammer", "dp", "ansi/38400") + "typed ahead";
  // Byte by byte: More until its last NUL, then Done with the fields.
  for (size_t n = 0; n < whole.size(); ++n) {
    server::RloginStartup s;
    size_t used = 0;
    const server::StartupRead r = server::ReadRloginStartup(std::string_view(whole).substr(0, n), s, used);
    const size_t end = whole.size() - std::string("typed ahead").size();
    ASSERT_EQ(r, n < end ? server::StartupRead::More : server::StartupRead::Done) << n;
    if (r != server::StartupRead::Done) continue;
    EXPECT_EQ(used, end);
    EXPECT_EQ(s.ClientUser, "Karl Klammer");
    EXPECT_EQ(s.ServerUser, "dp");
    EXPECT_EQ(s.Terminal, "ansi/38400");
  }
  // Empty fields are fields.
  server::RloginStartup s;
  size_t used = 0;
  EXPECT_EQ(server::ReadRloginStartup(std::string(4, '\0'), s, used), server::StartupRead::Done);
  EXPECT_EQ(used, 4u);
  // What is no start-up: a client that speaks first (telnet, a scanner),
  // a field without end.
  EXPECT_EQ(server::ReadRloginStartup("GET / HTTP/1.0\r\n", s, used), server::StartupRead::Bad);
  EXPECT_EQ(server::ReadRloginStartup(std::string(1, '\0') + std::string(server::kMaxStartup, 'x'), s, used),
            server::StartupRead::Bad);
  EXPECT_EQ(server::ReadRloginStartup(Startup(std::string(600, 'a'), std::string(600, 'b'), "ansi"), s, used),
            server::StartupRead::Bad);

  EXPECT_EQ(server::RloginTerminal("ansi/38400"), "ANSI");
  EXPECT_EQ(server::RloginTerminal("xterm-256color"), "XTERM-256COLOR");
  EXPECT_EQ(server::RloginTerminal("an\x1b[2Jsi/9600"), "AN[2JSI");
  EXPECT_EQ(server::RloginTerminal("/38400"), "");
  EXPECT_EQ(server::RloginTerminal(std::string(60, 'v')).size(), 40u);
}

TEST(RloginParts, TheNamesOfTheBoardsCallers) {
  const std::vector<server::RloginBoard> none, boards = {{"dp", "DP."}, {"Nord", "NORD-"}, {"local", ""}, {"aus", "AUS"}};
  const std::string x30(30, 'x'), x31(31, 'x'), j27(27, 'j'), j28(28, 'j');
  const struct {
    const std::vector<server::RloginBoard>& boards;
    std::string client, server;
    std::string first, last;  // first "" : refused
    std::string problem;
  } cases[] = {
      // Without boards the server-side name says nothing.
      {none, "Karl Klammer", "whatever", "KARL", "KLAMMER", ""},
      {none, "  anna  lee van dyk ", "", "ANNA", "LEEVANDYK", ""},
      {none, "root", "root", "ROOT", "", ""},
      {none, x30, "", std::string(30, 'X'), "", ""},
      {none, x31, "", "", "", "Der Name ist zu lang: hoechstens 30 Zeichen."},
      {none, "", "", "", "", "Ohne Namen geht es nicht."},
      {none, "   ", "", "", "", "Ohne Namen geht es nicht."},
      {none, "Karl\x1b[2J", "", "", "", "Steuerzeichen (Pfeiltasten, Tab, Esc) gehen im Namen nicht."},
      {none, "J\x94rg", "", "", "", "Bitte ohne Umlaute: ae, oe, ue und ss."},
      {none, "Ausgelogged.", "", "", "", "So heisst bei uns nur ein leerer Node."},
      // With boards: the tag, in any case, names the prefix.
      {boards, "John Smith", "dp", "DP.JOHN", "SMITH", ""},
      {boards, "John Smith", "DP", "DP.JOHN", "SMITH", ""},
      {boards, "John Smith", "nord", "NORD-JOHN", "SMITH", ""},
      {boards, "John Smith", "local", "JOHN", "SMITH", ""},
      // The name by the rules alone, and with its prefix.
      {boards, "Ausgelogged.", "dp", "", "", "So heisst bei uns nur ein leerer Node."},
      {boards, "gelogged.", "aus", "", "", "So heisst bei uns nur ein leerer Node."},
      // The prefix takes its room of the 30 characters.
      {boards, j27, "dp", "DP." + std::string(27, 'J'), "", ""},
      {boards, j28, "dp", "", "", "Der Name ist zu lang: hoechstens 27 Zeichen."},
      {boards, "", "dp", "", "", "Ohne Namen geht es nicht."},
      // Every board needs its tag.
      {boards, "John Smith", "other", "", "", server::kUnknownBoard},
      {boards, "John Smith", "", "", "", server::kUnknownBoard},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.client + " / " + c.server);
    const server::RloginName n = server::NameForRlogin({c.client, c.server, "ansi"}, c.boards);
    if (!c.first.empty()) {
      EXPECT_EQ(n.Problem, "");
      EXPECT_EQ(n.First, c.first);
      EXPECT_EQ(n.Last, c.last);
    } else {
      EXPECT_THAT(n.Problem, HasSubstr(c.problem));
      EXPECT_FALSE(n.Why.empty());
    }
  }
  // The log never gets what a board sends as its tag when it is none of
  // them (a board may send a password there).
  const server::RloginName n = server::NameForRlogin({"John Smith", "Geheim123", "ansi"}, boards);
  EXPECT_THAT(n.Why, Not(HasSubstr("Geheim123")));
  EXPECT_EQ(server::NameForRlogin({"John Smith", "Nord", ""}, boards).Board, "Nord");
}

// ---- the front end ----

// A board connecting one caller from `from`: the start-up, then the bytes
// of the call.
Caller Board(int port, const std::string& from, const std::string& name, const std::string& tag,
             const std::string& term = "ansi/38400") {
  Caller c(port, from);
  c.Send(Startup(name, tag, term));
  return c;
}

// What a client has shown.
std::string Shown(const Caller& c) { return c.Seen(); }
std::string Shown(const PtyProcess& p) { return p.Output(); }

// Registers a new character at the title and leaves with EXIT.
template <typename Client>
void RegisterAndLeave(Client& c, const std::string& password, const std::string& sex = "m",
                      const std::string& calling = "Baecker") {
  const std::pair<std::string, std::string> steps[] = {
      {"L", "ein ---> "},       {password + "\r", "Neuer User"}, {"j", "Geschlecht"},
      {sex, "Berufung"},        {calling + "\r", "Hilfetext."},  {"REIN\r", "Was willste nu? "},
      {"EXIT\r", "Thanx for Playing ZOX!ZUB"},
  };
  for (const auto& [keys, answer] : steps) {
    c.Send(keys);
    ASSERT_TRUE(c.WaitFor(answer, 10s)) << Shown(c);
  }
}

size_t Count(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

std::vector<std::string> Names(const std::string& users) {
  std::vector<std::string> out;
  for (size_t at = 0; at + 399 <= users.size(); at += 399)
    out.push_back(users.substr(at + 1, uint8_t(users[at])));
  return out;
}

TEST(RloginFrontEnd, AnAllowedBoardsCallerPlaysAndAnotherAddressIsRefused) {
  Installation inst(4, "rlogin-play");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {"--rlogin", "127.0.0.1:0", "--rlogin-allow", "127.0.0.5/32", "--rlogin-board", "dp=DP."});
  ASSERT_GT(fe.RloginPort, 0) << fe.RloginLine;
  EXPECT_TRUE(fe.WaitLog("rlogin on 127.0.0.1:" + std::to_string(fe.RloginPort) +
                         " for boards from 127.0.0.5/32; board tags dp=DP.\n"))
      << fe.LogText();
  EXPECT_THAT(inst.Read("ZOX!ZUBW.CTL"), HasSubstr("BBSTYPE DOOR32\r\nLINE AUTO\r\nTELNET OFF\r\nCHARSET AUTO\r\n"));

  // Another address, even this machine's own, is closed at once: not a byte.
  for (const char* from : {"127.0.0.6", "127.0.0.1"}) {
    Caller stranger(fe.RloginPort, from);
    ASSERT_TRUE(stranger.Connected);
    EXPECT_TRUE(stranger.WaitClosed()) << from;
    EXPECT_EQ(stranger.Seen(), "") << from;
  }
  EXPECT_TRUE(fe.WaitLog("127.0.0.6:")) << fe.LogText();
  EXPECT_THAT(fe.LogText(), HasSubstr("refused: rlogin from an address no --rlogin-allow names"));

  // The board's caller: the start-up answered with its NUL, no name
  // asked, his node, the door's title; then the game's own password.
  Caller karl = Board(fe.RloginPort, "127.0.0.5", "Karl Klammer", "dp");
  ASSERT_TRUE(karl.WaitFor("Node 1 ist deiner.")) << karl.Seen();
  EXPECT_EQ(karl.Seen().substr(0, 3), std::string("\0\r\n", 3));
  EXPECT_THAT(karl.Seen(), Not(HasSubstr("Namen ein")));
  ASSERT_TRUE(karl.WaitFor(kTitle)) << karl.Seen();
  EXPECT_THAT(inst.Read("NODES/NODE1/DOOR32.SYS"), HasSubstr("\r\nDP.KARL KLAMMER\r\nDP.KARL KLAMMER\r\n"));
  RegisterAndLeave(karl, "geheim");
  EXPECT_TRUE(karl.WaitClosed()) << karl.Seen();
  EXPECT_TRUE(fe.WaitLog("ended on node 1 (exit code 0)")) << fe.LogText();
  EXPECT_THAT(Names(inst.Read("USERS.MUD")), ::testing::ElementsAre("DP.KARL KLAMMER"));
  std::string log = fe.LogText();
  EXPECT_THAT(log, HasSubstr("127.0.0.5:"));
  EXPECT_THAT(log, HasSubstr("rlogin user Karl Klammer, terminal ansi/38400, board dp\n"));
  EXPECT_THAT(log, HasSubstr("node 1 for DP.KARL KLAMMER (terminal ANSI, CP437)"));

  // A wrong password is the door's as always (its three tries), but it
  // counts against no address: the board's is shared by all its callers.
  Caller again = Board(fe.RloginPort, "127.0.0.5", "Karl Klammer", "dp");
  ASSERT_TRUE(again.WaitFor(kTitle)) << again.Seen();
  again.Send("L");
  ASSERT_TRUE(again.WaitFor("ein ---> ")) << again.Seen();
  again.Send("falsch\r");
  ASSERT_TRUE(again.WaitFor("Falsches PW!")) << again.Seen();
  ASSERT_TRUE(again.WaitFor("Neuer User")) << again.Seen();
  again.Send("q");
  EXPECT_TRUE(again.WaitClosed()) << again.Seen();
  EXPECT_TRUE(fe.WaitLog("wrong password for DP.KARL KLAMMER on node 1 (1 of 3)")) << fe.LogText();
  log = fe.LogText();
  EXPECT_THAT(log, HasSubstr(" rlogin (via 127.0.0.5:"));
  EXPECT_THAT(inst.Read("GUARD.DAT"), Not(HasSubstr("127.0.0.5")));
}

TEST(RloginFrontEnd, TwoBoardsCallersOfOneNameAreTwoCharacters) {
  Installation inst(4, "rlogin-tags");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {"--rlogin", "127.0.0.1:0", "--rlogin-allow", "127.0.0.5", "--rlogin-allow", "127.0.0.6",
                     "--rlogin-board", "nord=N.", "--rlogin-board", "sued=S."});
  ASSERT_GT(fe.RloginPort, 0) << fe.RloginLine;
  Caller north = Board(fe.RloginPort, "127.0.0.5", "John Smith", "nord");
  Caller south = Board(fe.RloginPort, "127.0.0.6", "John Smith", "SUED");
  ASSERT_TRUE(north.WaitFor(kTitle)) << north.Seen();
  ASSERT_TRUE(south.WaitFor(kTitle)) << south.Seen();
  RegisterAndLeave(north, "nord");
  RegisterAndLeave(south, "sued");
  EXPECT_TRUE(north.WaitClosed() && south.WaitClosed());
  EXPECT_THAT(Names(inst.Read("USERS.MUD")), ::testing::UnorderedElementsAre("N.JOHN SMITH", "S.JOHN SMITH"));

  // A board without a known tag, and a name the prefix makes too long:
  // the start-up answered, one clear line, closed; no node.
  Caller unknown = Board(fe.RloginPort, "127.0.0.5", "John Smith", "west");
  EXPECT_TRUE(unknown.WaitClosed());
  EXPECT_EQ(unknown.Seen(), std::string(1, '\0') + "\r\n" + server::kUnknownBoard + "\r\n");
  Caller longer = Board(fe.RloginPort, "127.0.0.6", "Maximilian Mustermann-Wichtig", "sued");
  EXPECT_TRUE(longer.WaitClosed());
  EXPECT_EQ(longer.Seen(), std::string(1, '\0') +
                               "\r\nDein Name vom BBS geht hier nicht - Der Name ist zu lang: hoechstens 28 "
                               "Zeichen.\r\n");
  const std::string log = fe.LogText();
  EXPECT_THAT(log, HasSubstr("refused: an rlogin board tag that no --rlogin-board names"));
  EXPECT_THAT(log, Not(HasSubstr("west")));
  EXPECT_THAT(log, HasSubstr("refused: the rlogin user name is no name here (longer than 28)"));
}

TEST(RloginFrontEnd, TheTerminalTypeChoosesTheCharacterSet) {
  Installation inst(4, "rlogin-term");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {"--rlogin", "127.0.0.1:0"});  // this machine only: 127.0.0.0/8
  ASSERT_GT(fe.RloginPort, 0) << fe.RloginLine;
  Caller bbs = Board(fe.RloginPort, "127.0.0.5", "Anna Lee", "", "ansi-bbs/9600");
  Caller xterm = Board(fe.RloginPort, "127.0.0.6", "Bert Brot", "", "xterm-256color/38400");
  Caller untold = Board(fe.RloginPort, "127.0.0.7", "Carl Clan", "", "");
  ASSERT_TRUE(bbs.WaitFor(kTitle)) << bbs.Seen();
  ASSERT_TRUE(xterm.WaitFor(kTitle)) << xterm.Seen();
  ASSERT_TRUE(untold.WaitFor(kTitle)) << untold.Seen();
  EXPECT_THAT(bbs.Seen(), HasSubstr("\xdb\xdb"));
  EXPECT_THAT(bbs.Seen(), Not(HasSubstr(kUtf8Block)));
  EXPECT_THAT(xterm.Seen(), HasSubstr(kUtf8Block));
  EXPECT_THAT(untold.Seen(), HasSubstr("\xdb\xdb"));  // a board's terminal: CP437
  const std::string log = fe.LogText();
  EXPECT_THAT(log, HasSubstr("for ANNA LEE (terminal ANSI-BBS, CP437)"));
  EXPECT_THAT(log, HasSubstr("for BERT BROT (terminal XTERM-256COLOR, UTF-8)"));
  EXPECT_THAT(log, HasSubstr("for CARL CLAN (terminal untold, CP437)"));
}

TEST(RloginFrontEnd, SilenceAndOtherTalkAreClosedAndBadOptionsRefused) {
  Installation inst(2, "rlogin-silent");
  ASSERT_TRUE(inst.Ok);
  {
    // The start-up must come within 5 seconds, or the greeting's silence
    // when that is shorter.
    FrontEnd fe(inst, {"--rlogin", "127.0.0.1:0", "--greeting-timeout", "1"});
    ASSERT_GT(fe.RloginPort, 0) << fe.RloginLine;
    Caller silent(fe.RloginPort);
    EXPECT_TRUE(silent.WaitClosed());
    EXPECT_EQ(silent.Seen(), "");
    EXPECT_TRUE(fe.WaitLog("timed out at the rlogin start-up")) << fe.LogText();
    Caller telnet(fe.RloginPort);
    telnet.Send("hello\r\n");
    telnet.WaitClosed();
    EXPECT_EQ(telnet.Seen(), "");
    EXPECT_TRUE(fe.WaitLog("closed: no rlogin start-up")) << fe.LogText();
    EXPECT_THAT(fe.LogText(), Not(HasSubstr("node 1")));
  }
  const std::string prog = (inst.Dir / "zoxzub-telnetd").string(), out = (inst.Dir / "refused.txt").string();
  const auto run = [&](const std::string& args) {
    const int st = std::system((prog + " " + args + " " + inst.Dir.string() + " >" + out + " 2>&1").c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  };
  const struct {
    const char* args;
    const char* says;
  } bad[] = {
      {"--rlogin 127.0.0.1:0 --rlogin-allow 300.1.1.1", "--rlogin-allow takes an address or ADDR/PREFIX"},
      {"--rlogin 127.0.0.1:0 --rlogin-allow 10.0.0.0/33", "--rlogin-allow takes an address or ADDR/PREFIX"},
      {"--rlogin 127.0.0.1:0 --rlogin-board dp", "--rlogin-board takes TAG=PREFIX"},
      {"--rlogin 127.0.0.1:0 --rlogin-board dp=ELEVENCHARS", "--rlogin-board takes a prefix of at most 10"},
      {"--rlogin 127.0.0.1:0 --rlogin-board dp=A --rlogin-board DP=B", "names the tag DP twice"},
      {"--inetd --rlogin 127.0.0.1:0", "--rlogin needs the listening front end"},
  };
  for (const auto& b : bad) {
    EXPECT_EQ(run(b.args), 2) << b.args;
    EXPECT_THAT(inst.Read("refused.txt"), HasSubstr(b.says)) << b.args;
  }
}

// Debian's clients, which bind a source port below 1024: only as root.
// netkit's names the caller with -i, as a board's door server names him;
// rsh-redone's sends the local user (root).
TEST(RloginFrontEnd, DebiansRloginClientsReachTheGameFromAnAllowedAddressOnly) {
  if (geteuid() != 0) GTEST_SKIP() << "Debian's rlogin clients bind a privileged port: run as root";
  const struct {
    const char* program;
    std::vector<std::string> args;
    const char* player;
  } clients[] = {
      {"/usr/bin/netkit-rlogin", {"-8", "-E", "-i", "Anna Lee", "-l", "dp"}, "DP.ANNA LEE"},
      {"/usr/bin/rsh-redone-rlogin", {"-l", "DP"}, "DP.ROOT"},
  };
  Installation inst(4, "rlogin-debian");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {"--rlogin", "127.0.0.1:0", "--rlogin-board", "dp=DP."});
  ASSERT_GT(fe.RloginPort, 0) << fe.RloginLine;
  FrontEnd closed(inst, {"--rlogin", "127.0.0.1:0", "--rlogin-allow", "127.0.0.5/32"});
  ASSERT_GT(closed.RloginPort, 0) << closed.RloginLine;
  size_t played = 0;
  for (const auto& c : clients) {
    SCOPED_TRACE(c.program);
    if (access(c.program, X_OK) != 0) {
      ADD_FAILURE() << c.program << " is missing (tools/deps.sh installs rsh-redone-client and rsh-client)";
      continue;
    }
    std::vector<std::string> argv = {"/usr/bin/env", "TERM=ansi", c.program};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    for (const std::string& a : {std::string("-p"), std::to_string(fe.RloginPort), std::string("127.0.0.1")})
      argv.push_back(a);
    {
      PtyProcess client(argv);
      ASSERT_TRUE(client.WaitFor("Node 1 ist deiner.", 20s)) << client.Output();
      ASSERT_TRUE(client.WaitFor(kTitle, 10s)) << client.Output();
      EXPECT_THAT(client.Output(), HasSubstr("\xdb\xdb"));  // TERM=ansi: CP437
      RegisterAndLeave(client, "geheim", "w", "Hexe");
      // The door's end ends the client.
      EXPECT_GE(client.Wait(20s), 0) << client.Output();
    }
    EXPECT_TRUE(fe.WaitLog(std::string("node 1 for ") + c.player + " (terminal ANSI, CP437)")) << fe.LogText();
    ++played;
    for (int i = 0; i < 1000 && Count(fe.LogText(), "ended on node 1") < played; ++i) std::this_thread::sleep_for(10ms);
    // From an address the other front end does not allow: closed before a
    // byte of the game.
    argv[argv.size() - 2] = std::to_string(closed.RloginPort);
    PtyProcess refused(argv);
    EXPECT_GT(refused.Wait(20s), 0) << refused.Output();
    EXPECT_THAT(refused.Output(), Not(HasSubstr("Node")));
  }
  EXPECT_THAT(Names(inst.Read("USERS.MUD")), ::testing::ElementsAre("DP.ANNA LEE", "DP.ROOT"));
  EXPECT_TRUE(closed.WaitLog("refused: rlogin from an address no --rlogin-allow names")) << closed.LogText();
}

}  // namespace
