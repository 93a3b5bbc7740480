// zoxzub-telnetd and zoxzub-spy as the sysop runs them: the front end on a
// loopback port of an installation made by zoxzub-setup, callers over real
// sockets (a scripted client and Debian's telnet), doors that are the real
// program, and the viewer in a pseudo-terminal.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "nodes/node_file_io.h"
#include "nodes/node_record.h"
#include "platform/datafile.h"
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

// Includes the line end and the prompt sign, so a match means the question has arrived whole and
// the caller can start typing.
constexpr const char* kAskName = "Bittae gib deinen Namen ein:\r\n>";
constexpr const char* kTitle = "Weilchen!";

// A caller through the greeting to the door's title screen.
void ToTitle(Caller& c, const std::string& name) {
  // A failed ASSERT leaves only this helper, not the test that called it. The test goes on with
  // its next line, which is why code after ToTitle, such as joining a thread, still runs.
  ASSERT_TRUE(c.WaitFor(kAskName)) << c.Seen();
  c.Send(name + "\r");
  ASSERT_TRUE(c.WaitFor(kTitle)) << c.Seen();
}

size_t Count(const std::string& s, const std::string& what) {
  size_t n = 0;
  // The search moves on by one character after each hit, so overlapping matches count too: "aa" is
  // found twice in "aaa".
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

// Waits until the log holds text n times.
bool WaitCount(const FrontEnd& fe, const std::string& text, size_t n) {
  // Gives up after 2000 rounds of 10 ms, about 20 seconds. More than n matches also satisfy it, so
  // n must be a running total when the log already holds earlier ones.
  for (int i = 0; i < 2000; ++i) {
    if (Count(fe.LogText(), text) >= n) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

std::string Which(const std::string& tool) {
  // Looks in these three folders in this order and ignores PATH. An empty result tells the test to
  // skip.
  for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/"})
    if (access((dir + tool).c_str(), X_OK) == 0) return dir + tool;
  return "";
}

TEST(TelnetFrontEnd, NameQuestionsLineEditingAndClearAnswers) {
  Installation inst(4, "fe-name");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {});
  ASSERT_GT(fe.Port, 0) << fe.FirstLine;
  Caller c(fe.Port);
  ASSERT_TRUE(c.WaitFor("ZOX!ZUB auf ZOX Land")) << c.Seen();
  ASSERT_TRUE(c.WaitFor("Telnet Logon"));
  ASSERT_TRUE(c.WaitFor(kAskName));
  // Each bad answer gets its reason and the question again.
  const struct {
    std::string typed, answer;
  } bad[] = {
      {"   \r", "Ohne Namen geht es nicht."},
      {"Karl\x1b[A\r", "Steuerzeichen (Pfeiltasten, Tab, Esc) gehen im Namen nicht."},
      {"J\xc3\xbcrgen\r", "Bitte ohne Umlaute: ae, oe, ue und ss."},
      {std::string(40, 'x') + "\r", "Der Name ist zu lang: hoechstens 30 Zeichen."},
  };
  for (const auto& b : bad) {
    c.Send(b.typed);
    EXPECT_TRUE(c.WaitFor(b.answer + "\r\n>")) << b.answer << "\n" << c.Since();
  }
  // Backspace, DEL and Ctrl-U edit; one word asks for the last name.
  c.Send("Kxy\b\x7f" "arl\r");
  // Each rub-out echoes as backspace, blank, backspace: "Kxy" loses y to Ctrl-H and x to DEL, and
  // "arl" then makes "Karl". The literal sent above is split after \x7f because the a that follows
  // is a hex digit and would be read as part of the escape.
  ASSERT_TRUE(c.WaitFor("Kxy\b \b\b \barl\r\nPlease enter your last name:\r\n>")) << c.Since();
  // Ctrl-U (15h) throws away the whole "Quatsch", so the last name is just "Klammer".
  c.Send("Quatsch\x15Klammer\r");
  ASSERT_TRUE(c.WaitFor("Node 1 ist deiner.")) << c.Since();
  ASSERT_TRUE(c.WaitFor(kTitle));
  // Reading the file is in order only after the title appeared: the door has started by then, so
  // its drop file is complete. The two answers arrive in it joined and in upper case.
  const std::string drop = inst.Read("NODES/NODE1/DOOR32.SYS");
  EXPECT_EQ(drop, "2\r\n3\r\n115200\r\nZOXZUB-TELNETD\r\n0\r\nKARL KLAMMER\r\nKARL KLAMMER\r\n10\r\n999\r\n1\r\n1\r\n");
  EXPECT_TRUE(fe.WaitLog("node 1 for KARL KLAMMER"));
  EXPECT_THAT(fe.LogText(), HasSubstr("127.0.0.1:"));
  // The door's control file is the sysop's with the front end's line.
  const std::string ctl = inst.Read("ZOX!ZUBT.CTL");
  EXPECT_THAT(ctl, HasSubstr("SYSOPHANDLE FLiMMoR\r\n"));
  EXPECT_THAT(ctl, HasSubstr("BBSTYPE DOOR32\r\nLINE AUTO\r\nTELNET ON\r\n"));
  EXPECT_THAT(ctl, Not(HasSubstr("BBSTYPE LOCAL")));
  c.Send("E");
  ASSERT_TRUE(c.WaitFor("Thanx for Playing ZOX!ZUB"));
  EXPECT_TRUE(c.WaitClosed());
  EXPECT_TRUE(fe.WaitLog("ended on node 1 (exit code 0)"));
}

TEST(TelnetFrontEnd, TwoCallersOnTwoNodesAndAThirdRefusedCleanly) {
  Installation inst(8, "fe-busy");
  ASSERT_TRUE(inst.Ok);
  // The installation has eight nodes, so it is the option and not the node count that turns the
  // third caller away.
  FrontEnd fe(inst, {"--max-nodes", "2"});
  ASSERT_GT(fe.Port, 0);
  Caller anna(fe.Port), bert(fe.Port);
  // Anna reaches the title before Bert types his name. Both connected at the start, but nodes are
  // given out when a name is complete, so this order fixes who gets node 1.
  ToTitle(anna, "Anna Lee");
  ToTitle(bert, "Bert Brot");
  EXPECT_THAT(inst.Read("NODES/NODE1/DOOR32.SYS"), HasSubstr("ANNA LEE"));
  EXPECT_THAT(inst.Read("NODES/NODE2/DOOR32.SYS"), HasSubstr("BERT BROT"));
  Caller carl(fe.Port);
  ASSERT_TRUE(carl.WaitFor("Alle Nodes sind belegt (all nodes busy).")) << carl.Seen();
  // The refusal comes before any question: with no node free the caller is not asked for a name.
  EXPECT_THAT(carl.Seen(), Not(HasSubstr("Namen ein")));
  EXPECT_TRUE(carl.WaitClosed());  // an orderly close, not a reset
  EXPECT_TRUE(fe.WaitLog("refused: all nodes busy"));
  // A node whose door ended is free again.
  anna.Close();
  // Dora may connect only once the log shows the end of Anna's door. Before that node 1 could
  // still be taken, and she would be refused.
  ASSERT_TRUE(fe.WaitLog("ended on node 1"));
  Caller dora(fe.Port);
  ToTitle(dora, "Dora Dill");
  EXPECT_THAT(inst.Read("NODES/NODE1/DOOR32.SYS"), HasSubstr("DORA DILL"));
}

TEST(TelnetFrontEnd, ANodeLeftBehindIsTakenOneWithARunningDoorIsNot) {
  Installation inst(3, "fe-stale");
  ASSERT_TRUE(inst.Ok);
  const std::string nodeFile = (inst.Dir / "NODEINFO.MUD").string();
  const int fd = open(nodeFile.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  // Both records name a player, so the node file alone cannot tell the two nodes apart. Only the
  // lock taken below for node 2 does: node 1 is given to Anna, node 2 is passed over and Bert gets
  // node 3.
  for (uint32_t n : {1u, 2u}) {
    const nodes::NodeBytes b = nodes::EncodeNode({n == 1 ? "Hung up" : "Still playing", "", "Mainstreet"});
    ASSERT_EQ(pwrite(fd, b.data(), b.size(), nodes::NodeOffset(n)), ssize_t(b.size()));
  }
  // Node 2's door runs: this test holds its presence lock as a door does.
  const int plays = nodes::OpenNodeLock(nodes::NodeLockDir(nodeFile), 2, true);
  ASSERT_GE(plays, 0);
  ASSERT_TRUE(platform::LockRange(plays, F_WRLCK, nodes::kPresenceByte, 1, false));
  FrontEnd fe(inst, {});
  Caller a(fe.Port), b(fe.Port);
  ToTitle(a, "Anna Lee");
  ToTitle(b, "Bert Brot");
  EXPECT_TRUE(fe.WaitLog("node 1 for ANNA LEE"));
  EXPECT_TRUE(fe.WaitLog("node 3 for BERT BROT"));
  // Closing the descriptor gives up the presence lock, so it has to stay open until both callers
  // have their nodes.
  close(plays);
  close(fd);
}

TEST(TelnetFrontEnd, HangUpsAtEveryStageBeforeTheDoorAndSilence) {
  Installation inst(2, "fe-hangup");
  ASSERT_TRUE(inst.Ok);
  {
    // The block ends this front end before a second one with a short timeout is started on the
    // same installation.
    FrontEnd fe(inst, {});
    // Gone before typing, in the middle of the first name, and after the first name when the last
    // name is asked for. Each Caller goes out of scope at the end of its round, which hangs up.
    const std::vector<std::string> stages = {"", "Kar", "Karl\r"};
    for (const std::string& typed : stages) {
      Caller c(fe.Port);
      ASSERT_TRUE(c.WaitFor(kAskName));
      if (!typed.empty()) c.Send(typed);
      if (typed == "Karl\r") {
        // Without this wait the hang-up could arrive before the second question was sent, and the
        // third stage would not be tested.
        ASSERT_TRUE(c.WaitFor("last name"));
      }
    }
    for (int i = 0; i < 1000 && Count(fe.LogText(), "hung up at the greeting") < stages.size(); ++i)
      std::this_thread::sleep_for(10ms);
    EXPECT_EQ(Count(fe.LogText(), "hung up at the greeting"), stages.size()) << fe.LogText();
    {
      // Gone the moment the name is complete: the door starts and ends.
      Caller c(fe.Port);
      // Here the name is complete, so the hang-up no longer counts as one at the greeting: a node
      // is taken, and the log must show its door ending.
      ASSERT_TRUE(c.WaitFor(kAskName));
      c.Send("Kurz Weg\r");
    }
    ASSERT_TRUE(fe.WaitLog("ended on node 1"));
    EXPECT_THAT(fe.LogText(), Not(HasSubstr("timed out")));
  }
  // Silence at the greeting is answered and closed; the node is still free.
  FrontEnd fe(inst, {"--greeting-timeout", "1"});
  Caller silent(fe.Port);
  ASSERT_TRUE(silent.WaitFor("Zu lange nichts getippt. Tschuess!", 10s)) << silent.Seen();
  EXPECT_TRUE(silent.WaitClosed());
  EXPECT_TRUE(fe.WaitLog("timed out at the greeting"));
  Caller next(fe.Port);
  ASSERT_TRUE(next.WaitFor(kAskName));
  next.Send("Nach Zuegler\r");
  // Node 1 shows that the silent caller used up no node.
  ASSERT_TRUE(next.WaitFor("Node 1 ist deiner."));
}

TEST(TelnetFrontEnd, AFloodingCallerDoesNotStallTheOthers) {
  Installation inst(4, "fe-flood");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {});
  Caller flood(fe.Port);
  ASSERT_TRUE(flood.WaitFor(kAskName));
  // Sends without reading its echo until the front end lets it go.
  std::thread writer([&] {
    // Non-blocking, so that a full socket buffer gives EAGAIN instead of holding the thread in
    // send, where it could not look at its 60 second limit.
    fcntl(flood.Fd(), F_SETFL, fcntl(flood.Fd(), F_GETFL) | O_NONBLOCK);
    const std::string junk(64 * 1024, 'x');
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < end) {
      // MSG_NOSIGNAL turns the front end's close into an error return. With the default, SIGPIPE
      // would end the whole test program.
      if (send(flood.Fd(), junk.data(), junk.size(), MSG_NOSIGNAL) >= 0) continue;
      // EAGAIN only means that the buffer is full for now. Any other error is taken as the end of
      // the connection and stops the flood.
      if (errno != EAGAIN) break;
      std::this_thread::sleep_for(1ms);
    }
  });
  Caller calm(fe.Port);
  ToTitle(calm, "Ruhig Blut");
  // The thread uses flood by reference and must be joined before the test returns. Destroying a
  // std::thread that is still joinable terminates the program.
  writer.join();
  EXPECT_TRUE(fe.WaitLog("closed: takes no output")) << fe.LogText();
}

TEST(TelnetFrontEnd, FloodsFromOneAddressLeaveTheDoorOpenForOthers) {
  Installation inst(4, "fe-siege");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {});
  ASSERT_GT(fe.Port, 0);
  // From one address: two that send a NUL now and then, then silence.
  std::vector<int> flood;
  // All 500 connections are made before the other address tries, so that caller arrives with the
  // flood already at the door.
  for (int i = 0; i < 500; ++i) {
    const int fd = testing_zox::ConnectFrom(fe.Port, "127.0.0.2");
    ASSERT_GE(fd, 0) << i;
    flood.push_back(fd);
  }
  std::atomic<bool> stop{false};
  std::thread trickle([&] {
    while (!stop) {
      // The first two connections are among the four that were let in. The (void)! drops the
      // result of send without a compiler warning, since a failed send does not matter here.
      for (int i = 0; i < 2; ++i) (void)!send(flood[size_t(i)], "\0", 1, MSG_NOSIGNAL);
      std::this_thread::sleep_for(100ms);
    }
  });
  // Another address gets in at once.
  Caller c(fe.Port, "127.0.0.3");
  ToTitle(c, "Karl Klammer");
  stop = true;
  // The thread reads flood and stop by reference, so it has to end before the loop below takes
  // over the sockets.
  trickle.join();
  EXPECT_TRUE(fe.WaitLog("node 1 for KARL KLAMMER"));
  // The flood came first: each of its connections was greeted (the first
  // four) or told why not and closed.
  size_t held = 0, refused = 0;
  for (int fd : flood) {
    Caller f = Caller::OnSocket(fd);
    // A connection that gets the question was held. One that does not must show the refusal and
    // then be closed; if it shows neither it is counted nowhere, and the sums 4 + 496 = 500 fail.
    if (f.WaitFor(kAskName, 2s))
      ++held;
    else if (f.WaitFor("too many from your address") && f.WaitClosed())
      ++refused;
  }
  EXPECT_EQ(held, 4u);
  EXPECT_EQ(refused, 496u);
  // One line in the log for the flood's refusals (a minute passes before the next).
  EXPECT_EQ(Count(fe.LogText(), "refused: too many at the greeting from 127.0.0.2"), 1u) << fe.LogText();
}

TEST(TelnetFrontEnd, GreetingsInAllAndPerAddressAndThePlacesThatComeFree) {
  Installation inst(4, "fe-limits");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {"--greetings", "3", "--greetings-per-address", "2"});
  ASSERT_GT(fe.Port, 0);
  Caller a(fe.Port, "127.0.0.2"), b(fe.Port, "127.0.0.2");
  ASSERT_TRUE(a.WaitFor(kAskName));
  ASSERT_TRUE(b.WaitFor(kAskName));
  Caller third(fe.Port, "127.0.0.2");
  EXPECT_TRUE(third.WaitFor("Von deiner Adresse stehen schon genug vor der Tuer (too many from your address). "
                            "Bitte spaeter nochmal!\r\n"))
      << third.Seen();
  EXPECT_TRUE(third.WaitClosed());
  EXPECT_THAT(third.Seen(), Not(HasSubstr("Namen ein")));
  Caller d(fe.Port, "127.0.0.3");
  ASSERT_TRUE(d.WaitFor(kAskName));
  Caller e(fe.Port, "127.0.0.4");
  EXPECT_TRUE(e.WaitFor("Grad stehen zu viele vor der Tuer (too many callers). Bitte spaeter nochmal!\r\n"))
      << e.Seen();
  EXPECT_TRUE(e.WaitClosed());
  // A hang-up frees his place, and so does a name: the caller has his node.
  a.Close();
  // The place is free only after the front end has noticed the hang-up, so f waits for the log
  // line.
  ASSERT_TRUE(fe.WaitLog("hung up at the greeting"));
  Caller f(fe.Port, "127.0.0.4");
  ASSERT_TRUE(f.WaitFor(kAskName)) << f.Seen();
  b.Send("Bert Brot\r");
  // The title proves that b has left the greeting. That frees the place g needs, though b is still
  // connected.
  ASSERT_TRUE(b.WaitFor(kTitle));
  Caller g(fe.Port, "127.0.0.5");
  ASSERT_TRUE(g.WaitFor(kAskName)) << g.Seen();
}

TEST(TelnetFrontEnd, TheTerminalTypeChoosesTheCharactersOfGreetingAndDoor) {
  Installation inst(2, "fe-ttype");
  ASSERT_TRUE(inst.Ok);
  // The same picture characters in both encodings: the box corner is three bytes in UTF-8 and DAh
  // in CP437, the lower half block three bytes against DCh. The CP437 samples take two
  // neighbouring characters, so a single stray byte does not match.
  const std::string utf8Corner = "\xe2\x94\x8c", cp437Corner = "\xda\xc4", utf8Block = "\xe2\x96\x84",
                    cp437Block = "\xdc\xdc";
  const struct {
    std::string term;  // "": the client refuses to tell
    bool utf8;
  } cases[] = {{"XTERM-256COLOR", true}, {"linux", true}, {"ANSI", false}, {"ANSI-BBS", false},
               {"PC-ANSI", false},       {"", false}};
  {
    FrontEnd fe(inst, {});
    ASSERT_GT(fe.Port, 0);
    size_t ended = 0;
    for (const auto& t : cases) {
      Caller c(fe.Port, "127.0.0.2", t.term);
      ToTitle(c, "Karl Klammer");
      EXPECT_THAT(c.Seen(), HasSubstr(t.utf8 ? utf8Corner : cp437Corner)) << t.term;
      EXPECT_THAT(c.Seen(), HasSubstr(t.utf8 ? utf8Block : cp437Block)) << t.term;    // the door's title
      EXPECT_THAT(c.Seen(), Not(HasSubstr(t.utf8 ? cp437Block : utf8Block))) << t.term;
      c.Close();
      // The log grows over all the cases, so the wait is for the next end and not just for one. It
      // also makes sure node 1 is free again, as the log lines checked below name node 1 each
      // time.
      ASSERT_TRUE(WaitCount(fe, "ended on node 1", ++ended)) << fe.LogText();
    }
    EXPECT_THAT(fe.LogText(), HasSubstr("node 1 for KARL KLAMMER (terminal XTERM-256COLOR, UTF-8)"));
    EXPECT_THAT(fe.LogText(), HasSubstr("node 1 for KARL KLAMMER (terminal ANSI-BBS, CP437)"));
    EXPECT_THAT(fe.LogText(), HasSubstr("node 1 for KARL KLAMMER (terminal untold, CP437)"));
  }
  // The sysop's CHARSET holds for every caller.
  {
    // The temporary stream is closed at the end of this statement, so the line is on disk before
    // the front end starts.
    std::ofstream(inst.Dir / "ZOX!ZUB.CTL", std::ios::app) << "CHARSET UTF8\r\n";
    FrontEnd fe(inst, {});
    Caller c(fe.Port, "127.0.0.2", "ANSI");
    ToTitle(c, "Karl Klammer");
    EXPECT_THAT(c.Seen(), HasSubstr(utf8Block));
    // The ANSI client would get CP437 by its terminal type. With CHARSET set the log line names no
    // terminal, just the character set.
    EXPECT_TRUE(fe.WaitLog("node 1 for KARL KLAMMER (UTF-8)"));
  }
}

TEST(TelnetFrontEnd, InetdModeStartsTheDoorInPlace) {
  Installation inst(2, "fe-inetd");
  ASSERT_TRUE(inst.Ok);
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  const std::string log = (inst.Dir / "inetd.log").string();
  const pid_t pid = fork();
  if (pid == 0) {
    // An inetd-style server hands the connection over as descriptor 0, and the child does the same
    // with its end of the pair.
    dup2(sv[1], 0);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    // Drops the inherited copies of both socket ends. A copy left open in the child would keep the
    // connection from ending when it should.
    for (int fd = 3; fd < 256; ++fd) close(fd);
    const std::string prog = (inst.Dir / "zoxzub-telnetd").string(), dir = inst.Dir.string();
    execl(prog.c_str(), prog.c_str(), "--inetd", dir.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit leaves without running the test program's exit handlers
    // in the child.
    _exit(127);
  }
  // With the parent's copy closed, only the child side holds this end, so the caller sees the
  // connection close when the door ends.
  close(sv[1]);
  Caller c = Caller::OnSocket(sv[0]);
  ToTitle(c, "Inetd Gast");
  c.Send("E");
  ASSERT_TRUE(c.WaitFor("Thanx for Playing ZOX!ZUB"));
  // The process the super-server started was the door from then on.
  EXPECT_EQ(testing_zox::WaitExit(pid, 20s), 0);
  EXPECT_THAT(inst.Read("inetd.log"), HasSubstr("node 1 for INETD GAST"));
}

TEST(TelnetFrontEnd, SigtermStopsListeningWhileADoorPlaysOnAndSaves) {
  Installation inst(2, "fe-term");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {});
  const int port = fe.Port;
  Caller c(port);
  ToTitle(c, "Otto Neu");
  // Makes a new character step by step, so that there is something to save when the door ends.
  c.Send("L");
  ASSERT_TRUE(c.WaitFor("ein ---> "));
  c.Send("geheim\r");
  ASSERT_TRUE(c.WaitFor("Neuer User"));
  c.Send("j");
  ASSERT_TRUE(c.WaitFor("Geschlecht"));
  c.Send("m");
  ASSERT_TRUE(c.WaitFor("Berufung"));
  c.Send("Baecker\r");
  ASSERT_TRUE(c.WaitFor("Hilfetext."));
  c.Send("REIN\r");
  ASSERT_TRUE(c.WaitFor("Was willste nu? "));

  fe.Signal(SIGTERM);
  // The front end must exit while the caller's door is still running, so this wait comes before
  // EXIT is sent.
  EXPECT_EQ(fe.Wait(10s), 0);
  EXPECT_THAT(fe.LogText(), HasSubstr("stopped listening; doors run on to their end on nodes 1"));
  Caller late(port);
  // A refused connection shows that the door left running does not keep the listening port open.
  EXPECT_FALSE(late.Connected);
  c.Send("EXIT\r");
  ASSERT_TRUE(c.WaitFor("Thanx for Playing ZOX!ZUB")) << c.Since();
  // USERS.MUD is read only after the connection has closed, so the door has had its time to save.
  EXPECT_TRUE(c.WaitClosed(20s));
  const std::string users = inst.Read("USERS.MUD");
  ASSERT_EQ(users.size(), 399u);
  EXPECT_EQ(users.substr(1, 8), "OTTO NEU");
}

TEST(TelnetFrontEnd, DebiansTelnetClient) {
  const std::string telnet = Which("telnet");
  if (telnet.empty()) GTEST_SKIP() << "telnet is not installed";
  Installation inst(2, "fe-telnet");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {});
  PtyProcess client({telnet, "127.0.0.1", std::to_string(fe.Port)});
  ASSERT_TRUE(client.WaitFor("Bittae gib deinen Namen ein:", 10s)) << client.Output();
  // An empty line first, to see that Return from a real client arrives as the end of a line and
  // the question can be answered again.
  client.Send("\r");
  ASSERT_TRUE(client.WaitFor("Ohne Namen geht es nicht.", 10s)) << client.Output();
  client.Send("Tele Fonie\r");
  ASSERT_TRUE(client.WaitFor("Node 1 ist deiner.", 10s)) << client.Output();
  ASSERT_TRUE(client.WaitFor(kTitle, 10s));
  client.Send("e");
  ASSERT_TRUE(client.WaitFor("Connection closed by foreign host", 20s)) << client.Output();
  EXPECT_GE(client.Wait(10s), 0);
  EXPECT_TRUE(fe.WaitLog("ended on node 1 (exit code 0)"));
}

TEST(SysopView, ListAttachSeeDetachChatAndKick) {
  Installation inst(2, "spy");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {});
  Caller c(fe.Port);
  ToTitle(c, "Karl Klammer");
  const std::string spy = (inst.Dir / "zoxzub-spy").string();

  // The list, through the installation's folder given.
  {
    PtyProcess list({spy, "--dir", inst.Dir.string()});
    ASSERT_TRUE(list.WaitFor("Node   1  KARL KLAMMER", 10s)) << list.Output();
    EXPECT_TRUE(list.WaitFor("USERS.MUD: 0 characters, room for 65536 more", 10s)) << list.Output();
    EXPECT_EQ(list.Wait(10s), 0);
  }
  // Attached (the installation is the viewer's own folder): the screen
  // with its status line, in UTF-8.
  {
    // No folder is given this time, in contrast to the list above.
    PtyProcess view({spy, "1"});
    ASSERT_TRUE(view.WaitFor(kTitle, 10s)) << view.Output();
    EXPECT_THAT(view.Output(), HasSubstr("\u2588"));
    ASSERT_TRUE(view.WaitFor("Node 1", 10s));
    view.Send("\x1d");  // Ctrl-]
    ASSERT_TRUE(view.WaitFor("its door goes on", 10s)) << view.Output();
    EXPECT_EQ(view.Wait(10s), 0);
  }
  c.Send("L");
  ASSERT_TRUE(c.WaitFor("ein ---> ")) << c.Since();  // the door plays on
  {
    PtyProcess view({spy, "1"});
    ASSERT_TRUE(view.WaitFor("ein ---> ", 10s)) << view.Output();
    // ESC O R is what a terminal sends for F3, and ESC O Q further down is F2.
    view.Send("\x1bOR");  // F3: a text file for both sides
    ASSERT_TRUE(view.WaitFor("Textfile", 10s)) << view.Output();  // drawn cell by cell: only words whole
    view.Send((inst.Dir / "DOCS" / "RULES.TXT").string() + "\r");
    ASSERT_TRUE(c.WaitFor("DiE REGELN VON ZOX!ZUB")) << c.Since();
    ASSERT_TRUE(c.WaitFor("[Q]uit [T]op [B]ottom [P]revious [N]ext"));
    c.Send("q");
    view.Send("\x1bOQ");  // F2
    ASSERT_TRUE(c.WaitFor("The SYSOP wants to chat with you.")) << c.Since();
    view.Send("servus");
    ASSERT_TRUE(c.WaitFor("servus"));
    c.Send("hallo");
    ASSERT_TRUE(view.WaitFor("hallo", 10s));
    view.Send("\x1b");
    // Sent back to back, the ESC that leaves the chat and the ESC that begins F10 could be read as
    // one sequence.
    std::this_thread::sleep_for(200ms);  // a lone ESC, not the start of a key
    view.Send("\x1b[21~");  // F10
    ASSERT_TRUE(c.WaitFor("The SYSOP has terminated the game and is returning you to the BBS!")) << c.Since();
    EXPECT_TRUE(c.WaitClosed());
    ASSERT_TRUE(view.WaitFor("Node 1 has ended.", 10s)) << view.Output();
    EXPECT_EQ(view.Wait(10s), 0);
  }
  EXPECT_TRUE(fe.WaitLog("ended on node 1 (exit code 0)"));
  // The viewer's file for the node must be gone once the door has ended.
  EXPECT_FALSE(fs::exists(inst.Dir / "TEMP" / "NODE1.SPY"));
}

TEST(SysopView, AnotherUserCannotAttach) {
  uid_t other = 0;
  gid_t gid = 0;
  if (!testing_zox::SecondUser(other, gid)) GTEST_SKIP() << "needs root to make a second user";
  Installation inst(2, "spy-uid");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {});
  Caller c(fe.Port);
  ToTitle(c, "Karl Klammer");
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(out[1], 2);
    // The group has to change first: once the user is no longer root, setgid would be refused.
    // Exit code 99 keeps a failure here apart from the 1 expected of the viewer and the 127 of a
    // failed execl.
    if (setgid(gid) != 0 || setuid(other) != 0) _exit(99);
    const std::string spy = (inst.Dir / "zoxzub-spy").string();
    execl(spy.c_str(), spy.c_str(), "1", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Without this the parent itself would hold the write end, and a read from an empty pipe would
  // wait for ever.
  close(out[1]);
  // Waiting before reading works because the short message fits into the pipe's buffer, so the
  // child can finish without a reader.
  EXPECT_EQ(testing_zox::WaitExit(pid, 10s), 1);
  char buf[512] = {};
  const ssize_t n = read(out[0], buf, sizeof buf - 1);
  close(out[0]);
  // read may return 0 or -1, and the length is then taken as 0, so the check fails with an empty
  // text instead of using a negative size.
  EXPECT_THAT(std::string(buf, n > 0 ? size_t(n) : 0), HasSubstr("only the installation's owner can watch it"));
  c.Send("L");
  EXPECT_TRUE(c.WaitFor("ein ---> "));  // the node went on undisturbed
}

}  // namespace
