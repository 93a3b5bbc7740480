// Two callers on two nodes of one installation, each with the real door
// program on a socket handed over in DOOR32.SYS: they see each other in
// who-is-online and exchange SAY, TALKTO and node messages.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "nodes_support.h"
#include "players/player_record.h"
#include "support_wait.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_zox::ReadNodes;
using testing_zox::VisibleText;
using testing_zox::WaitDoor;

namespace {

struct Board {
  Board() {
    Dir = fs::temp_directory_path() / ("zoxzub-nodes-e2e-" + std::to_string(getpid()));
    fs::remove_all(Dir);
    const std::string cmd = std::string(ZOX_BIN_DIR) + "/zoxzub-setup --nodes 7 " + Dir.string() + " >/dev/null";
    Ok = std::system(cmd.c_str()) == 0;
    std::ofstream(Dir / "ZOX!ZUB.CTL", std::ios::binary | std::ios::app) << "BBSTYPE DOOR32\r\nTELNET OFF\r\n";
    std::ofstream users(Dir / "USERS.MUD", std::ios::binary | std::ios::trunc);
    for (const char* name : {"JOHN SMITH", "ANNA LEE", "KURT BAU"}) {
      const auto b = players::EncodeRecord(players::NewCharacter(name, "pw", "Zwerg", false));
      users.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
  }
  ~Board() { fs::remove_all(Dir); }
  fs::path Dir;
  bool Ok = false;
};

// A caller's terminal on a socket; the door runs as its own program.
class Caller {
 public:
  Caller(const Board& board, int node, const std::string& name) {
    const fs::path drop = board.Dir / ("DROP" + std::to_string(node));
    fs::create_directories(drop);
    // The second line, 3, is the descriptor on which the door finds its caller, so it has to agree
    // with the dup2 to 3 in the child.
    std::ofstream(drop / "DOOR32.SYS", std::ios::binary)
        << "2\r\n3\r\n38400\r\nTest BBS\r\n1\r\n" << name << "\r\n" << name << "\r\n100\r\n120\r\n1\r\n"
        << node << "\r\n";
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, sv) != 0) return;
    Pid_ = fork();
    if (Pid_ == 0) {
      dup2(sv[1], 3);
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      // Closes the child's spare copies of both socket ends and of an earlier caller's socket. If
      // they stayed open, closing the line in the test would not reach the door as a hang-up.
      for (int fd = 4; fd < 1024; ++fd) close(fd);
      if (chdir(board.Dir.c_str()) != 0) _exit(126);
      const std::string prog = (board.Dir / "zoxzub").string(), p = "/P" + drop.string();
      execl(prog.c_str(), prog.c_str(), p.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // With the door's end closed here, read in WaitFor returns 0 once the door has gone, instead
    // of waiting out the whole limit.
    close(sv[1]);
    Fd_ = sv[0];
  }
  ~Caller() {
    // Wait sets Pid_ to -1 once the door has ended. The check matters, since kill with -1 would
    // signal all processes this user may signal.
    if (Pid_ > 0) {
      kill(Pid_, SIGKILL);
      WaitDoor(Pid_);
    }
    if (Fd_ >= 0) close(Fd_);
  }

  // Waits until `text` arrives after what earlier waits consumed.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit = testing_zox::kPatience) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      // The search covers all text since the mark, so a phrase split over two reads is found once
      // its second half is in.
      const size_t at = Seen_.find(text, Mark_);
      if (at != std::string::npos) {
        Mark_ = at + text.size();
        return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{Fd_, POLLIN, 0};
      // A timeout or an interrupted poll goes round again, and the time left then decides.
      if (poll(&p, 1, int(left.count())) <= 0) continue;
      char buf[4096];
      const ssize_t n = read(Fd_, buf, sizeof buf);
      if (n <= 0) return false;
      Seen_ += VisibleText(std::string(buf, size_t(n)));
    }
  }
  void Send(const std::string& keys) {
    if (write(Fd_, keys.data(), keys.size()) != ssize_t(keys.size())) ADD_FAILURE() << "line gone";
  }
  int Wait() {
    const int rc = WaitDoor(Pid_, 30s);
    Pid_ = -1;
    return rc;
  }
  const std::string& Seen() const { return Seen_; }
  std::string Since() const { return Seen_.substr(Mark_); }

 private:
  int Fd_ = -1;
  pid_t Pid_ = -1;
  std::string Seen_;
  size_t Mark_ = 0;
};

constexpr const char* kPrompt = "Was willste nu? ";

TEST(NodesEndToEnd, TwoCallersOnTwoNodes) {
  Board board;
  ASSERT_TRUE(board.Ok);
  Caller john(board, 1, "JOHN SMITH");
  Caller anna(board, 4, "ANNA LEE");
  for (Caller* c : {&john, &anna}) {
    ASSERT_TRUE(c->WaitFor("Weilchen!")) << c->Seen();  // the title
    c->Send("L");
    ASSERT_TRUE(c->WaitFor("ein ---> ")) << c->Seen();
    c->Send("pw\r");
    ASSERT_TRUE(c->WaitFor("Hilfetext.")) << c->Seen();  // the town gate
    c->Send("REIN\r");
    ASSERT_TRUE(c->WaitFor(kPrompt)) << c->Seen();
  }

  // who-is-online in the player menu
  john.Send("MENU\r");
  ASSERT_TRUE(john.WaitFor("WHOiSON"));  // plain menu or the picture's entry
  john.Send("12\r");
  ASSERT_TRUE(john.WaitFor("[Node]"));
  ASSERT_TRUE(john.WaitFor("1     John smith")) << john.Since();
  ASSERT_TRUE(john.WaitFor("4     Anna lee")) << john.Since();
  john.Send("\r");
  ASSERT_TRUE(john.WaitFor(kPrompt)) << john.Since();

  // SAY reaches both, the sender's node too
  john.Send("SAY hallo anna\r");
  ASSERT_TRUE(john.WaitFor("Neue Nachricht:")) << john.Since();
  ASSERT_TRUE(john.WaitFor("John smith said HALLO ANNA"));
  john.Send("\r");
  ASSERT_TRUE(john.WaitFor(kPrompt));
  anna.Send("\r");  // an empty line: the room again, and the message
  ASSERT_TRUE(anna.WaitFor("John smith said HALLO ANNA")) << anna.Since();
  anna.Send("\r");
  ASSERT_TRUE(anna.WaitFor("John smith ist auch hier.")) << anna.Since();
  ASSERT_TRUE(anna.WaitFor(kPrompt));

  // TALKTO with name and text on the line
  anna.Send("talkto john smith servus\r");
  ASSERT_TRUE(anna.WaitFor("Zack! Deine Nachricht flattert zu John smith rueber.")) << anna.Since();
  anna.Send("\r");
  ASSERT_TRUE(anna.WaitFor(kPrompt));
  john.Send("\r");
  ASSERT_TRUE(john.WaitFor("Anna lee said to you SERVUS")) << john.Since();
  john.Send("\r");
  ASSERT_TRUE(john.WaitFor(kPrompt));

  // TALKTO alone asks
  john.Send("TALKTO\r");
  ASSERT_TRUE(john.WaitFor("An wen: "));
  john.Send("anna lee\r");
  ASSERT_TRUE(john.WaitFor("Nachricht: "));
  john.Send("Wie gehts?\r");
  ASSERT_TRUE(john.WaitFor("Zack! Deine Nachricht flattert zu Anna lee rueber.")) << john.Since();
  john.Send("\r");
  ASSERT_TRUE(john.WaitFor(kPrompt));
  anna.Send("\r");
  ASSERT_TRUE(anna.WaitFor("John smith said to you Wie gehts?")) << anna.Since();
  anna.Send("\r");
  ASSERT_TRUE(anna.WaitFor(kPrompt));

  // a node message from the menu
  anna.Send("MENU\r");
  ASSERT_TRUE(anna.WaitFor("ENTER MESSi"));
  anna.Send("11\r");
  ASSERT_TRUE(anna.WaitFor("Node: "));
  anna.Send("1\r");
  ASSERT_TRUE(anna.WaitFor("Nahricht [max. 70Char`s]: "));
  anna.Send("Bis gleich\r");
  ASSERT_TRUE(anna.WaitFor(kPrompt));
  john.Send("\r");
  ASSERT_TRUE(john.WaitFor("Bis gleich")) << john.Since();
  john.Send("\r");
  ASSERT_TRUE(john.WaitFor(kPrompt));

  for (Caller* c : {&john, &anna}) {
    c->Send("EXIT\r");
    ASSERT_TRUE(c->WaitFor("Thanx for Playing ZOX!ZUB")) << c->Since();
    EXPECT_EQ(c->Wait(), 0);
  }
  const auto recs = ReadNodes(board.Dir / "NODEINFO.MUD");
  ASSERT_EQ(recs.size(), 8u);
  for (const auto& r : recs) EXPECT_FALSE(nodes::InUse(r)) << r.NodeName;
}

// A player waiting at a room prompt is told of each player coming in, by
// the real doors: the second comes while the first one's ring is answered
// (its bell rings again once the door has looked).
TEST(NodesEndToEnd, EachPlayerComingInIsNamedAtAWaitingPrompt) {
  Board board;
  ASSERT_TRUE(board.Ok);
  Caller anna(board, 4, "ANNA LEE"), john(board, 1, "JOHN SMITH"), kurt(board, 2, "KURT BAU");
  for (Caller* c : {&anna, &john, &kurt}) {
    ASSERT_TRUE(c->WaitFor("Weilchen!")) << c->Seen();  // the title
    c->Send("L");
    ASSERT_TRUE(c->WaitFor("ein ---> ")) << c->Seen();
  }
  // One after the other into the game (the town gate publishes the room
  // stored for the player), and into Mainstreet West.
  auto enter = [](Caller& c) {
    c.Send("pw\r");
    ASSERT_TRUE(c.WaitFor("Hilfetext.")) << c.Seen();
    c.Send("REIN\r");
    ASSERT_TRUE(c.WaitFor(kPrompt)) << c.Since();
  };
  enter(anna);
  enter(john);
  ASSERT_TRUE(anna.WaitFor("John smith ist auch hier.")) << anna.Since();
  ASSERT_TRUE(anna.WaitFor(kPrompt));
  enter(kurt);
  ASSERT_TRUE(anna.WaitFor("Kurt bau ist auch hier.")) << anna.Since();
  ASSERT_TRUE(john.WaitFor("Kurt bau ist auch hier.")) << john.Since();
  for (Caller* c : {&anna, &john, &kurt}) c->Send("EXIT\r");
  for (Caller* c : {&anna, &john, &kurt}) {
    ASSERT_TRUE(c->WaitFor("Thanx for Playing ZOX!ZUB")) << c->Since();
    EXPECT_EQ(c->Wait(), 0);
  }
}

}  // namespace
