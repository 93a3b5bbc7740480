// Node files for tests, and door processes on one installation that a test
// drives step by step.
#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "door/door.h"
#include "harness/scenario.h"
#include "nodes/node_record.h"
#include "platform/halt.h"
#include "session/state.h"

namespace testing_zox {

inline std::vector<nodes::NodeRecord> ReadNodes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<nodes::NodeRecord> recs;
  for (size_t at = 0; at + nodes::kNodeRecordSize <= bytes.size(); at += nodes::kNodeRecordSize)
    recs.push_back(nodes::DecodeNode(reinterpret_cast<const uint8_t*>(bytes.data() + at)));
  return recs;
}

inline void WriteNodes(const std::filesystem::path& file, const std::vector<nodes::NodeRecord>& recs) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const auto& r : recs) {
    const nodes::NodeBytes b = nodes::EncodeNode(r);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
}

// An installation several door processes share: a Scenario's directory
// with a DOOR.SYS that every node reads (each then takes its own node
// number and caller name).
struct SharedBoard {
  SharedBoard() {
    Base.DefaultCaller = false;
    Base.WriteFile("DROP/DOOR.SYS",
                   "COM1:\r\n38400\r\n8\r\n1\r\n38400\r\nY\r\nY\r\nY\r\nY\r\nFLiMMoR\r\n"
                   "Berlin\r\n030 000000\r\n030 000000\r\nSECRET\r\n100\r\n1\r\n01/01/97\r\n"
                   "7200\r\n120\r\nGR\r\n");
    Base.ControlLine("BBSTYPE DOORSYS");
  }
  std::filesystem::path Dir() const { return Base.Dir; }
  std::filesystem::path NodeFile() const { return Base.File("NODEINFO.MUD"); }
  Scenario Base;
};

// Runs `body` in a forked door process on `board`: DoorInit with the
// shared drop file, then node number, player name and location set as
// login would leave them. Returns the child's pid; its exit code is the
// code of a Halt, 0 when body returns.
inline pid_t ForkDoor(const SharedBoard& board, uint8_t node, const std::string& player,
                      const std::string& location, const std::function<void(Scenario&)>& body) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The child's scenario lives until _exit; its own fresh directory is
  // swapped for the shared one.
  auto* s = new Scenario(node + 1u);
  std::filesystem::remove_all(s->Dir);
  s->Dir = board.Dir();
  s->DefaultCaller = false;
  s->Remote();
  s->Args({"/P" + (board.Dir() / "DROP").string()});
  nodes::CloseNodeFile();
  int rc = 250;
  try {
    rc = s->Call([&] {
      door::gDoor.Config.NodeNumber = node;
      session::gSession.PlayerName = player;
      session::gSession.Player.Location = location;
      body(*s);
    });
  } catch (...) {
  }
  _exit(rc < 0 ? 0 : rc);
}

// The node login of the session's player at his location, as the
// dispatcher makes it; throws when the node is not entered.
inline void LogInNode() {
  if (nodes::NodeLogin(session::gSession.PlayerName, session::gSession.Player.Location) !=
      nodes::NodeLoginResult::Entered)
    throw std::runtime_error("node " + std::to_string(door::gDoor.Config.NodeNumber) + " not entered");
}

// Waits for a child; its exit code, -signal, or -1000 when it had to be
// killed after `limit`.
inline int WaitDoor(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    if (r < 0) return -1001;
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1000;
    }
    usleep(2000);
  }
}

// A door process that carries out one command at a time:
//   login | logout | check | who | send | say TEXT | talkto LINE |
//   keys BYTES (typed by the caller before the next command) | loc ROOM |
//   hangup
// Do() returns what the command sent to the caller; a login that does not
// enter the game answers "<taken>" or "<no node file>". Hangup() ends the
// process without logging out, as a lost carrier would.
class NodeAgent {
 public:
  NodeAgent(const SharedBoard& board, uint8_t node, const std::string& player,
            const std::string& location = "Mainstreet") {
    signal(SIGPIPE, SIG_IGN);  // a door may end by itself: its pipe closes under us
    if (pipe(ToChild_) != 0 || pipe(FromChild_) != 0) return;
    Pid_ = ForkDoor(board, node, player, location, [this](Scenario& s) { Serve(s); });
    close(ToChild_[0]);
    close(FromChild_[1]);
  }
  ~NodeAgent() {
    if (Pid_ > 0) Hangup();
  }
  NodeAgent(const NodeAgent&) = delete;
  NodeAgent& operator=(const NodeAgent&) = delete;

  std::string Do(const std::string& command) {
    const uint32_t n = static_cast<uint32_t>(command.size());
    if (write(ToChild_[1], &n, 4) != 4 || write(ToChild_[1], command.data(), n) != ssize_t(n)) return "<gone>";
    std::string reply;
    if (!ReadFrame(FromChild_[0], reply, 20000)) return "<no reply>";
    return reply;
  }
  // Ends the process where it stands; its exit code.
  int Hangup() {
    const uint32_t n = 6;
    if (write(ToChild_[1], &n, 4) != 4 || write(ToChild_[1], "hangup", 6) != 6) kill(Pid_, SIGKILL);
    close(ToChild_[1]);
    const int rc = WaitDoor(Pid_);
    close(FromChild_[0]);
    Pid_ = -1;
    return rc;
  }
  pid_t Pid() const { return Pid_; }

 private:
  static bool ReadAll(int fd, void* buf, size_t n, int timeoutMs) {
    auto* p = static_cast<char*>(buf);
    while (n > 0) {
      pollfd pfd{fd, POLLIN, 0};
      if (poll(&pfd, 1, timeoutMs) <= 0) return false;
      const ssize_t r = read(fd, p, n);
      if (r <= 0) return false;
      p += r;
      n -= size_t(r);
    }
    return true;
  }
  static bool ReadFrame(int fd, std::string& out, int timeoutMs) {
    uint32_t n = 0;
    if (!ReadAll(fd, &n, 4, timeoutMs)) return false;
    out.resize(n);
    return n == 0 || ReadAll(fd, out.data(), n, timeoutMs);
  }
  void Reply(const std::string& s) {
    const uint32_t n = static_cast<uint32_t>(s.size());
    if (write(FromChild_[1], &n, 4) != 4) _exit(251);
    if (n > 0 && write(FromChild_[1], s.data(), n) != ssize_t(n)) _exit(251);
  }
  // The child's loop; a halt inside a command ends the child with its code.
  void Serve(Scenario& s) {
    close(ToChild_[1]);
    close(FromChild_[0]);
    s.TakeSent();
    for (std::string cmd; ReadFrame(ToChild_[0], cmd, -1);) {
      const size_t blank = cmd.find(' ');
      const std::string verb = cmd.substr(0, blank);
      const std::string arg = blank == std::string::npos ? "" : cmd.substr(blank + 1);
      if (verb == "hangup") _exit(0);
      if (verb == "login") {
        switch (nodes::NodeLogin(session::gSession.PlayerName, session::gSession.Player.Location)) {
          case nodes::NodeLoginResult::Entered: break;
          case nodes::NodeLoginResult::NodeTaken: Reply("<taken>"); continue;
          case nodes::NodeLoginResult::NoNodeFile: Reply("<no node file>"); continue;
        }
      } else if (verb == "logout") nodes::NodeLogout();
      else if (verb == "keys") s.Line.Feed(arg);
      else if (verb == "loc") session::gSession.Player.Location = arg;
      else if (verb == "say") nodes::SayToAll(arg);
      else if (verb == "talkto") nodes::TalkTo(arg);
      else if (verb == "send") nodes::SendNodeMessage();
      else if (verb == "check") {
        s.Line.Feed("\r");
        nodes::CheckNewMessages(session::gSession.Player.Location);
        s.Line.Input.clear();  // an Enter the box did not need
      } else if (verb == "who") {
        s.Line.Feed("\r");
        nodes::WhoIsOn();
      }
      Reply(s.TakeSent());
    }
    _exit(0);  // the test closed the pipe: the line is gone
  }

  int ToChild_[2] = {-1, -1};
  int FromChild_[2] = {-1, -1};
  pid_t Pid_ = -1;
};

}  // namespace testing_zox
