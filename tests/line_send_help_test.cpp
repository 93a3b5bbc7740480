// @SEND end to end: ZM.EXE of the installation sends DOCS/TELHILFE.TXT
// with lrzsz's sz over the caller's line, and a real rz receives it.
#include <fcntl.h>
#include <libtelnet.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "door/door.h"
#include "harness/scenario.h"
#include "platform/args.h"
#include "platform/line.h"
#include "platform/pc.h"
#include "session/session.h"

namespace {
namespace fs = std::filesystem;
using testing_zox::Scenario;

// Binary mode keeps CR, LF and control bytes as they are, which the comparisons depend on. A file
// that cannot be opened gives an empty string, not an error.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Both tools are needed: rz for the receiving end here, sz for the program that sends.
bool HaveRz() { return std::system("command -v rz >/dev/null 2>&1 && command -v sz >/dev/null 2>&1") == 0; }

// rz in dir with fd as its standard input and output.
pid_t StartRz(const fs::path& dir, int fd) {
  // The child ends with _exit on failure, so it neither returns into the test run nor flushes
  // output buffers copied from the parent. 126 means the directory could not be entered, 127 that
  // rz could not be started.
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    dup2(fd, 0);
    dup2(fd, 1);
    // Messages of rz go to the null device, since its standard output is the line and has to carry
    // protocol bytes alone.
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    execlp("rz", "rz", "-b", "-q", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Blocks until the child has ended. Death by a signal gives -1, so it cannot pass for exit code 0.
int Wait(pid_t pid) {
  int st = 0;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// A session on `line` without the rest of the game.
struct OnLine {
  // Wires the scenario's screen and keyboard to the line and marks the caller as remote. ComPort 2
  // is where the "-c2" in the argument line comes from. COMSPEC is cleared so that the environment
  // of the test run cannot choose the interpreter.
  OnLine(Scenario& s, platform::Line* line) {
    platform::SetArgs({(s.Dir / "zoxzub").string()});
    platform::WirePc(&s.Screen, &s.Keyboard, line);
    door::ResetDoorState();
    door::gDoor.LocalMode = false;
    door::gDoor.Config.ComPort = 2;
    unsetenv("COMSPEC");
  }
  // Runs before the line and the scenario are destroyed, because the tests declare OnLine after
  // them, so no pointer to them stays wired.
  ~OnLine() { platform::WirePc(nullptr, nullptr, nullptr); }
};

// Checks the text alone. Nothing is sent, so a null line is enough.
TEST(SendHelpFile, ArgumentLineOfTheCommandInterpreter) {
  Scenario s;
  OnLine on(s, nullptr);
  const std::string home = platform::HomeDir();
  EXPECT_EQ(session::SendHelpFileArguments(), "/C " + home + "ZM.EXE -c2 sz " + home + "\\DOCS\\TELHILFE.TXT");
}

TEST(SendHelpFile, RzOnARawSocketReceivesTheFileIntact) {
  if (!HaveRz()) GTEST_SKIP() << "lrzsz is not installed";
  Scenario s;
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  platform::SocketLine line(sv[0], /*telnet=*/false);
  OnLine on(s, &line);
  const fs::path recv = s.Dir / "received";
  fs::create_directories(recv);
  const pid_t rz = StartRz(recv, sv[1]);
  // The child has its own copy. With this one closed, the end of rz also ends the connection.
  close(sv[1]);
  session::SendHelpFile();
  EXPECT_EQ(Wait(rz), 0);
  const std::string sent = Slurp(s.Dir / "DOCS" / "TELHILFE.TXT");
  // Two missing files would both read as empty and compare equal.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(Slurp(recv / "TELHILFE.TXT"), sent);
  EXPECT_THAT(s.ScreenText(), ::testing::Not(::testing::HasSubstr("Could not execute")));
}

// The far end of a telnet line: a telnet client that hands the data to rz.
void TelnetClient(int net, int rzFd) {
  // Binary is agreed in both directions so that file bytes pass unchanged. Echo and suppressed
  // go-ahead are accepted from the far side but not offered. The entry with -1 ends the table.
  static const telnet_telopt_t opts[] = {{TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
                                         {TELNET_TELOPT_ECHO, TELNET_WONT, TELNET_DO},
                                         {TELNET_TELOPT_SGA, TELNET_WONT, TELNET_DO},
                                         {-1, 0, 0}};
  struct Ctx {
    int Net, Rz;
  } ctx{net, rzFd};
  // libtelnet does no input or output itself. Decoded data comes as a DATA event and goes to rz,
  // encoded bytes come as a SEND event and go to the network. The lambda captures nothing, as a C
  // callback must, and gets both descriptors through the user pointer.
  telnet_t* t = telnet_init(
      opts,
      [](telnet_t*, telnet_event_t* ev, void* u) {
        auto* c = static_cast<Ctx*>(u);
        if (ev->type == TELNET_EV_DATA) {
          (void)!write(c->Rz, ev->data.buffer, ev->data.size);
        } else if (ev->type == TELNET_EV_SEND) {
          (void)!send(c->Net, ev->data.buffer, ev->data.size, MSG_NOSIGNAL);
        }
      },
      0, &ctx);
  char buf[4096];
  for (;;) {
    pollfd p[2] = {{net, POLLIN, 0}, {rzFd, POLLIN, 0}};
    // Ten seconds without traffic end the loop, so a stuck transfer cannot block the join for
    // ever.
    if (poll(p, 2, 10000) <= 0) break;
    if (p[0].revents) {
      const ssize_t n = recv(net, buf, sizeof buf, 0);
      if (n <= 0) break;
      telnet_recv(t, buf, static_cast<size_t>(n));
    }
    if (p[1].revents) {
      const ssize_t n = read(rzFd, buf, sizeof buf);
      if (n <= 0) break;  // rz is done
      // Doubles each byte 255 from rz on its way to the network.
      telnet_send(t, buf, static_cast<size_t>(n));
    }
  }
  telnet_free(t);
}

TEST(SendHelpFile, RzBehindATelnetClientReceivesTheFileIntact) {
  if (!HaveRz()) GTEST_SKIP() << "lrzsz is not installed";
  Scenario s;
  // Byte 255 in the file: it must cross the telnet line as IAC IAC.
  std::string file = Slurp(s.Dir / "DOCS" / "TELHILFE.TXT");
  // The explicit length is needed because the bytes contain a NUL, where a plain C string would
  // end. CR before NUL and CR before LF are included because telnet treats CR specially.
  file += std::string("\xff\xff\xfe\r\0\r\n\x18\x11\x13", 11);
  std::ofstream(s.Dir / "DOCS" / "TELHILFE.TXT", std::ios::binary | std::ios::trunc) << file;
  // Despite its name, pipe is a socket pair too: rz reads and writes on one descriptor, which a
  // one-way pipe could not serve.
  int net[2], pipe[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, net), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pipe), 0);
  platform::SocketLine line(net[0], /*telnet=*/true);
  OnLine on(s, &line);
  const fs::path recv = s.Dir / "received";
  fs::create_directories(recv);
  const pid_t rz = StartRz(recv, pipe[1]);
  close(pipe[1]);
  // The client needs its own thread, since it must pass bytes on while SendHelpFile is sending in
  // this one.
  std::thread client(TelnetClient, net[1], pipe[0]);
  session::SendHelpFile();
  EXPECT_EQ(Wait(rz), 0);
  // When rz ends, its side closes and the client's read returns 0, which stops the loop. The
  // descriptors are closed after the join because the thread uses them until then.
  client.join();
  close(net[1]);
  close(pipe[0]);
  EXPECT_EQ(Slurp(recv / "TELHILFE.TXT"), file);
}

TEST(SendHelpFile, AnInterpreterThatCannotStartIsReportedLocallyOnly) {
  Scenario s;
  platform::TestLine line;
  line.DropWhenEmpty = false;
  OnLine on(s, &line);
  // Must come after OnLine, whose constructor clears the variable. It is removed again below so
  // that later tests do not inherit it.
  setenv("COMSPEC", "/nonexistent/COMMAND.COM", 1);
  session::SendHelpFile();
  unsetenv("COMSPEC");
  EXPECT_THAT(s.ScreenText(), ::testing::HasSubstr("Could not execute COMMAND.COM"));
  // The caller's side must stay empty, as the message is meant for the local screen.
  EXPECT_EQ(line.Output, "");
}

}  // namespace
