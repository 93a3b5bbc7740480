// zoxzub-telnetd's SSH callers as the sysop runs them: the front end on an
// installation of its own, Debian's ssh client in a pseudo-terminal or on
// pipes, the doors the real program.
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libssh/libssh.h>

#include <thread>

#include "server/ssh.h"
#include "server_support.h"
#include "support_pty.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_zox::FrontEnd;
using testing_zox::Installation;
using testing_zox::PtyProcess;

constexpr const char* kAskName = "Bittae gib deinen Namen ein:\r\n>";
constexpr const char* kTitle = "Weilchen!";
constexpr const char* kUtf8Block = "\xe2\x96\x88";  // the full block as UTF-8
constexpr const char* kSsh = "/usr/bin/ssh";

// Debian's client as a caller runs it, told to trust the new host key and
// to ask nothing (it would fail instead of asking for a password).
std::vector<std::string> SshCommand(int port, const std::string& user, const std::string& term) {
  return {"/usr/bin/env", "TERM=" + term, kSsh,   "-tt", "-F", "/dev/null", "-o", "StrictHostKeyChecking=no",
          "-o", "UserKnownHostsFile=/dev/null",  "-o", "LogLevel=ERROR", "-o", "BatchMode=yes", "-p",
          std::to_string(port), "-l", user, "127.0.0.1"};
}

// A program on pipes: its standard input written by the test, its
// standard output and error read.
class Piped {
 public:
  explicit Piped(const std::vector<std::string>& argv) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    Pid_ = fork();
    if (Pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(out[1], 2);
      for (int fd = 3; fd < 256; ++fd) close(fd);
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    In_ = in[1];
    Out_ = out[0];
  }
  ~Piped() {
    CloseInput();
    if (Pid_ > 0 && !Ended_) {
      kill(Pid_, SIGKILL);
      testing_zox::WaitExit(Pid_, 10s);
    }
    if (Out_ >= 0) close(Out_);
  }
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Seen_.find(text, Mark_) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd p{Out_, POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) return false;
      char buf[4096];
      const ssize_t n = read(Out_, buf, sizeof buf);
      if (n <= 0) return false;
      Seen_.append(buf, size_t(n));
    }
    Mark_ = Seen_.find(text, Mark_) + text.size();
    return true;
  }
  void Send(const std::string& bytes) { (void)!write(In_, bytes.data(), bytes.size()); }
  void CloseInput() {
    if (In_ >= 0) close(In_);
    In_ = -1;
  }
  int Wait(std::chrono::milliseconds limit) {
    const int rc = testing_zox::WaitExit(Pid_, limit);
    Ended_ = rc >= 0;
    return rc;
  }
  const std::string& Seen() const { return Seen_; }

 private:
  pid_t Pid_ = -1;
  int In_ = -1, Out_ = -1;
  std::string Seen_;
  size_t Mark_ = 0;
  bool Ended_ = false;
};

// The processes whose command line names the installation: its front
// end, the front end's SSH process, its doors.
size_t ProcessesOf(const fs::path& dir) {
  size_t n = 0;
  DIR* d = opendir("/proc");
  if (!d) return 0;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    std::ifstream in(std::string("/proc/") + e->d_name + "/cmdline", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (s.str().find(dir.string()) != std::string::npos) ++n;
  }
  closedir(d);
  return n;
}

bool NoProcessesOf(const fs::path& dir, std::chrono::milliseconds limit = 10s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (ProcessesOf(dir) > 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// A caller through libssh's client, from a source address of his own, who
// asks for a terminal and his shell as a player's client does.
struct LibsshCaller {
  LibsshCaller() = default;
  LibsshCaller(const LibsshCaller&) = delete;
  LibsshCaller& operator=(const LibsshCaller&) = delete;
  ~LibsshCaller() {
    if (Ch) {
      ssh_channel_close(Ch);
      ssh_channel_free(Ch);
    }
    if (S) {
      ssh_disconnect(S);
      ssh_free(S);
    }
  }
  bool Open(int port, const char* from, const char* user, const char* term) {
    S = ssh_new();
    if (!S) return false;
    const unsigned p = unsigned(port);
    const long timeout = 10;
    ssh_options_set(S, SSH_OPTIONS_HOST, "127.0.0.1");
    ssh_options_set(S, SSH_OPTIONS_PORT, &p);
    ssh_options_set(S, SSH_OPTIONS_BINDADDR, from);
    ssh_options_set(S, SSH_OPTIONS_USER, user);
    ssh_options_set(S, SSH_OPTIONS_TIMEOUT, &timeout);
    if (ssh_connect(S) != SSH_OK || ssh_userauth_none(S, nullptr) != SSH_AUTH_SUCCESS) return false;
    Ch = ssh_channel_new(S);
    return Ch && ssh_channel_open_session(Ch) == SSH_OK && ssh_channel_request_pty_size(Ch, term, 80, 25) == SSH_OK &&
           ssh_channel_request_shell(Ch) == SSH_OK;
  }
  // Reads until text has come (true), the channel has ended or 10 s passed.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 100 && Seen.find(text) == std::string::npos && !Ended(); ++i) Read();
    return Seen.find(text) != std::string::npos;
  }
  bool WaitClosed() {
    for (int i = 0; i < 100 && !Ended(); ++i) Read();
    return Ended();
  }
  void Send(const std::string& bytes) { ssh_channel_write(Ch, bytes.data(), uint32_t(bytes.size())); }
  void Read() {
    char buf[1024];
    const int n = ssh_channel_read_timeout(Ch, buf, sizeof buf, 0, 100);
    if (n > 0) Seen.append(buf, size_t(n));
    if (n < 0) Broken = true;
  }
  bool Ended() const { return Broken || ssh_channel_is_eof(Ch) || ssh_channel_is_closed(Ch); }

  ssh_session S = nullptr;
  ssh_channel Ch = nullptr;
  std::string Seen;
  bool Broken = false;
};

// What arrives on fd until it closes, `text` has come or the time is up;
// closed tells whether it closed.
std::string ReadUntilClosed(int fd, std::chrono::milliseconds limit, bool& closed, const std::string& text = "") {
  std::string got;
  closed = false;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (text.empty() || got.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) return got;
    char buf[512];
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) {
      closed = true;
      return got;
    }
    got.append(buf, size_t(n));
  }
  return got;
}

size_t Count(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

// The host key's fingerprint as the log names it, once the line has come
// (it follows the port's line on standard output).
std::string HostKeyFingerprint(const FrontEnd& fe) {
  if (!fe.WaitLog("host key SHA256:")) return "";
  const std::string log = fe.LogText();
  const size_t at = log.find("host key SHA256:");
  return log.substr(at, log.find(' ', at + 9) - at);
}

// An SSH session's TERM chooses as a telnet caller's type does, but a type
// that says neither (or none) takes UTF-8: a client of today.
TEST(SshFrontEnd, TerminalTypes) {
  const server::Installation ssh = server::ForSsh(server::Installation{});
  const struct {
    const char* term;
    bool utf8;
  } cases[] = {{"ansi", false},  {"ANSI-BBS", false},      {"pc-ansi", false}, {"pcansi", false},
               {"syncterm", false}, {"xterm", true},       {"xterm-256color", true}, {"screen", true},
               {"linux", true},  {"vt100", true},          {"dumb", true},     {"", true}};
  for (const auto& c : cases)
    EXPECT_EQ(server::CharsetForTerminal(c.term, ssh.UnknownTerminal) == door::LineCharset::Utf8, c.utf8) << c.term;
}

TEST(SshFrontEnd, DebiansClientLogsInRegistersPlaysAndLeaves) {
  if (access(kSsh, X_OK) != 0) GTEST_SKIP() << "openssh-client is not installed";
  Installation inst(4, "ssh-play");
  ASSERT_TRUE(inst.Ok);
  std::string fingerprint, key;
  {
    FrontEnd fe(inst, {"--ssh", "127.0.0.1:0"});
    ASSERT_GT(fe.SshPort, 0) << fe.SshLine;
    // The host key, made at this first start for the owner alone.
    const fs::path keyFile = inst.Dir / "SSH" / "ssh_host_ed25519_key";
    struct stat st {};
    ASSERT_EQ(stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((inst.Dir / "SSH").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    key = inst.Read("SSH/ssh_host_ed25519_key");
    EXPECT_THAT(key, HasSubstr("BEGIN OPENSSH PRIVATE KEY"));
    EXPECT_THAT(inst.Read("SSH/ssh_host_ed25519_key.pub"), HasSubstr("ssh-ed25519 "));
    fingerprint = HostKeyFingerprint(fe);
    EXPECT_FALSE(fingerprint.empty()) << fe.LogText();
    // The doors' control file: a plain byte stream, in the character set
    // chosen for each caller.
    EXPECT_THAT(inst.Read("ZOX!ZUBW.CTL"), HasSubstr("BBSTYPE DOOR32\r\nLINE AUTO\r\nTELNET OFF\r\nCHARSET AUTO\r\n"));

    PtyProcess client(SshCommand(fe.SshPort, "karl", "xterm-256color"));
    // The user name is offered as the name: Enter takes it.
    ASSERT_TRUE(client.WaitFor("SSH Logon", 20s)) << client.Output();
    ASSERT_TRUE(client.WaitFor(std::string(kAskName) + "karl", 10s)) << client.Output();
    client.Send("\r");
    ASSERT_TRUE(client.WaitFor("Please enter your last name:", 10s)) << client.Output();
    client.Send("Klammer\r");
    ASSERT_TRUE(client.WaitFor("Node 1 ist deiner.", 10s)) << client.Output();
    ASSERT_TRUE(client.WaitFor(kTitle, 10s)) << client.Output();
    EXPECT_THAT(client.Output(), HasSubstr(kUtf8Block));
    // The game's password guards the character: a new one registers.
    client.Send("L");
    ASSERT_TRUE(client.WaitFor("ein ---> ", 10s)) << client.Output();
    client.Send("geheim\r");
    ASSERT_TRUE(client.WaitFor("Neuer User", 10s)) << client.Output();
    client.Send("j");
    ASSERT_TRUE(client.WaitFor("Geschlecht", 10s));
    client.Send("m");
    ASSERT_TRUE(client.WaitFor("Berufung", 10s));
    client.Send("Baecker\r");
    ASSERT_TRUE(client.WaitFor("Hilfetext.", 10s));
    client.Send("REIN\r");
    ASSERT_TRUE(client.WaitFor("Was willste nu? ", 10s)) << client.Output();
    // A new window size changes nothing for the game.
    client.Resize(40, 120);
    client.Send("STATUS\r");
    ASSERT_TRUE(client.WaitFor("ZOX Land", 10s)) << client.Output();
    client.Send("\r");
    ASSERT_TRUE(client.WaitFor("Was willste nu? ", 10s)) << client.Output();
    client.Send("EXIT\r");
    ASSERT_TRUE(client.WaitFor("Thanx for Playing ZOX!ZUB", 10s)) << client.Output();
    // The door's end ends the client's connection.
    EXPECT_EQ(client.Wait(20s), 0) << client.Output();
    EXPECT_TRUE(fe.WaitLog("ended on node 1 (exit code 0)")) << fe.LogText();
    const std::string log = fe.LogText();
    EXPECT_THAT(log, HasSubstr("connected over ssh"));
    EXPECT_THAT(log, HasSubstr("ssh user karl, terminal xterm-256color\n"));
    EXPECT_THAT(log, HasSubstr("node 1 for KARL KLAMMER (terminal XTERM-256COLOR, UTF-8)"));
    const std::string users = inst.Read("USERS.MUD");
    ASSERT_EQ(users.size(), 399u);
    EXPECT_EQ(users.substr(1, 12), "KARL KLAMMER");
  }
  // The next start keeps the key.
  FrontEnd again(inst, {"--ssh", "127.0.0.1:0"});
  ASSERT_GT(again.SshPort, 0);
  EXPECT_EQ(HostKeyFingerprint(again), fingerprint);
  EXPECT_EQ(inst.Read("SSH/ssh_host_ed25519_key"), key);
}

TEST(SshFrontEnd, TheTerminalTypeChoosesTheCharacterSet) {
  if (access(kSsh, X_OK) != 0) GTEST_SKIP() << "openssh-client is not installed";
  Installation inst(4, "ssh-term");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {"--ssh", "127.0.0.1:0"});
  ASSERT_GT(fe.SshPort, 0) << fe.SshLine;
  // A BBS terminal: code page 437 at the greeting and in the door; a
  // name of two words is taken whole with Enter.
  PtyProcess bbs(SshCommand(fe.SshPort, "Anna Lee", "ansi"));
  ASSERT_TRUE(bbs.WaitFor(std::string(kAskName) + "Anna Lee", 20s)) << bbs.Output();
  EXPECT_THAT(bbs.Output(), HasSubstr("\xda\xc4\xc4"));
  bbs.Send("\r");
  ASSERT_TRUE(bbs.WaitFor("Node 1 ist deiner.", 10s)) << bbs.Output();
  ASSERT_TRUE(bbs.WaitFor(kTitle, 10s)) << bbs.Output();
  EXPECT_THAT(bbs.Output(), HasSubstr("\xdb\xdb"));
  EXPECT_THAT(bbs.Output(), Not(HasSubstr("\xe2\x94")));
  EXPECT_THAT(bbs.Output(), Not(HasSubstr(kUtf8Block)));
  // An xterm: UTF-8. A user name that is no name is not offered.
  const std::string tooLong(40, 'x');
  PtyProcess xterm(SshCommand(fe.SshPort, tooLong, "xterm"));
  ASSERT_TRUE(xterm.WaitFor("\xe2\x94\x8c\xe2\x94\x80", 20s)) << xterm.Output();
  ASSERT_TRUE(xterm.WaitFor(kAskName, 10s)) << xterm.Output();
  xterm.Send("Bert Brot\r");
  ASSERT_TRUE(xterm.WaitFor("Node 2 ist deiner.", 10s)) << xterm.Output();
  EXPECT_THAT(xterm.Output(), Not(HasSubstr(">x")));
  ASSERT_TRUE(xterm.WaitFor(kTitle, 10s)) << xterm.Output();
  EXPECT_THAT(xterm.Output(), HasSubstr(kUtf8Block));
  const std::string log = fe.LogText();
  EXPECT_THAT(log, HasSubstr("ssh user Anna Lee, terminal ansi\n"));
  EXPECT_THAT(log, HasSubstr("node 1 for ANNA LEE (terminal ANSI, CP437)"));
  EXPECT_THAT(log, HasSubstr("node 2 for BERT BROT (terminal XTERM, UTF-8)"));
}

TEST(SshFrontEnd, RefusesAHostKeyOthersCanReadAndInetdMode) {
  Installation inst(2, "ssh-refuse");
  ASSERT_TRUE(inst.Ok);
  { FrontEnd first(inst, {"--ssh", "127.0.0.1:0"}); }
  const fs::path key = inst.Dir / "SSH" / "ssh_host_ed25519_key";
  ASSERT_TRUE(fs::exists(key));
  const std::string prog = (inst.Dir / "zoxzub-telnetd").string(), out = (inst.Dir / "refused.txt").string();
  const auto run = [&](const std::string& args) {
    const int st = std::system((prog + " " + args + " " + inst.Dir.string() + " >" + out + " 2>&1").c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  };
  chmod(key.c_str(), 0644);
  EXPECT_EQ(run("--listen 127.0.0.1:0 --ssh 127.0.0.1:0"), 1);
  EXPECT_THAT(inst.Read("refused.txt"), HasSubstr("may be read by others than its owner"));
  EXPECT_EQ(run("--inetd --ssh 127.0.0.1:0"), 2);
  EXPECT_THAT(inst.Read("refused.txt"), HasSubstr("--ssh needs the listening front end"));
}

// Both ways in without a secret, as a client library takes them: "none",
// and keyboard-interactive without a question.
TEST(SshFrontEnd, NoneAndKeyboardInteractiveLetInWithoutAQuestion) {
  Installation inst(4, "ssh-auth");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {"--ssh", "127.0.0.1:0"});
  ASSERT_GT(fe.SshPort, 0) << fe.SshLine;
  for (const bool kbdint : {false, true}) {
    SCOPED_TRACE(kbdint ? "keyboard-interactive" : "none");
    ssh_session s = ssh_new();
    ASSERT_NE(s, nullptr);
    const unsigned port = unsigned(fe.SshPort);
    const long timeout = 10;
    ssh_options_set(s, SSH_OPTIONS_HOST, "127.0.0.1");
    ssh_options_set(s, SSH_OPTIONS_PORT, &port);
    ssh_options_set(s, SSH_OPTIONS_USER, "karl");
    ssh_options_set(s, SSH_OPTIONS_TIMEOUT, &timeout);
    ASSERT_EQ(ssh_connect(s), SSH_OK) << ssh_get_error(s);
    EXPECT_EQ(kbdint ? ssh_userauth_kbdint(s, nullptr, nullptr) : ssh_userauth_none(s, nullptr), SSH_AUTH_SUCCESS)
        << ssh_get_error(s);
    ssh_channel ch = ssh_channel_new(s);
    ASSERT_EQ(ssh_channel_open_session(ch), SSH_OK) << ssh_get_error(s);
    ASSERT_EQ(ssh_channel_request_pty_size(ch, "ansi", 80, 25), SSH_OK);
    ASSERT_EQ(ssh_channel_request_shell(ch), SSH_OK);
    std::string seen;
    const std::string want = std::string(kAskName) + "karl";
    for (int i = 0; i < 100 && seen.find(want) == std::string::npos; ++i) {
      char buf[1024];
      const int n = ssh_channel_read_timeout(ch, buf, sizeof buf, 0, 100);
      if (n < 0) break;
      seen.append(buf, size_t(n));
    }
    EXPECT_THAT(seen, HasSubstr(want));
    EXPECT_THAT(seen, HasSubstr("\xda\xc4\xc4"));  // an ANSI terminal: code page 437
    ssh_channel_close(ch);
    ssh_channel_free(ch);
    ssh_disconnect(s);
    ssh_free(s);
  }
  EXPECT_EQ(Count(fe.LogText(), "ssh user karl, terminal ansi\n"), 2u) << fe.LogText();
}

// Past his handshake an SSH caller is admitted to the greeting as a telnet
// caller is: one place for his address, shared with its telnet callers.
TEST(SshFrontEnd, AnSshCallerAtTheGreetingHoldsAPlaceOfHisAddressAsATelnetCallerDoes) {
  Installation inst(4, "ssh-admit");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {"--ssh", "127.0.0.1:0", "--greetings-per-address", "1"});
  ASSERT_GT(fe.SshPort, 0) << fe.SshLine;
  LibsshCaller first;
  ASSERT_TRUE(first.Open(fe.SshPort, "127.0.0.2", "karl", "xterm")) << ssh_get_error(first.S);
  ASSERT_TRUE(first.WaitFor(std::string(kAskName) + "karl")) << first.Seen;
  // A telnet caller from his address is refused, one from another greeted.
  testing_zox::Caller telnet(fe.Port, "127.0.0.2");
  EXPECT_TRUE(telnet.WaitFor("(too many from your address)")) << telnet.Seen();
  EXPECT_TRUE(telnet.WaitClosed());
  testing_zox::Caller other(fe.Port, "127.0.0.3");
  ASSERT_TRUE(other.WaitFor(kAskName)) << other.Seen();
  // And that telnet caller's place counts against an SSH caller of his
  // address: told so on his screen, and closed.
  LibsshCaller second;
  ASSERT_TRUE(second.Open(fe.SshPort, "127.0.0.3", "anna", "xterm")) << ssh_get_error(second.S);
  EXPECT_TRUE(second.WaitFor("(too many from your address)")) << second.Seen;
  EXPECT_TRUE(second.WaitClosed());
  EXPECT_THAT(second.Seen, Not(HasSubstr("Namen ein")));
  EXPECT_TRUE(fe.WaitLog("refused: too many at the greeting from 127.0.0.3")) << fe.LogText();
  // The first caller's name gives his place back.
  first.Send("\rKlammer\r");
  ASSERT_TRUE(first.WaitFor("Node 1 ist deiner.")) << first.Seen;
  testing_zox::Caller again(fe.Port, "127.0.0.2");
  EXPECT_TRUE(again.WaitFor(kAskName)) << again.Seen();
}

TEST(SshFrontEnd, SilentAndCrowdedHandshakesAreClosed) {
  Installation inst(4, "ssh-silent");
  ASSERT_TRUE(inst.Ok);
  {
    // Four handshakes in progress from one address; a fifth is closed at
    // once, one from another address is served.
    FrontEnd fe(inst, {"--ssh", "127.0.0.1:0"});
    ASSERT_GT(fe.SshPort, 0) << fe.SshLine;
    std::vector<int> held;
    for (int i = 0; i < 4; ++i) {
      const int fd = testing_zox::ConnectFrom(fe.SshPort, "127.0.0.2");
      ASSERT_GE(fd, 0);
      held.push_back(fd);
      bool closed = false;
      EXPECT_THAT(ReadUntilClosed(fd, 10s, closed, "SSH-2.0-"), HasSubstr("SSH-2.0-"));
      EXPECT_FALSE(closed);
    }
    const int fifth = testing_zox::ConnectFrom(fe.SshPort, "127.0.0.2");
    ASSERT_GE(fifth, 0);
    bool closed = false;
    EXPECT_EQ(ReadUntilClosed(fifth, 10s, closed), "");
    EXPECT_TRUE(closed);
    close(fifth);
    EXPECT_TRUE(fe.WaitLog("127.0.0.2:")) << fe.LogText();
    EXPECT_TRUE(fe.WaitLog("refused: too many ssh handshakes from this address")) << fe.LogText();
    const int other = testing_zox::ConnectFrom(fe.SshPort, "127.0.0.3");
    ASSERT_GE(other, 0);
    EXPECT_THAT(ReadUntilClosed(other, 10s, closed, "SSH-2.0-"), HasSubstr("SSH-2.0-"));
    EXPECT_FALSE(closed);
    close(other);
    for (int fd : held) close(fd);
  }
  // A connection that says nothing is closed after the greeting's limit
  // (here 1 s, else 10 s).
  FrontEnd fe(inst, {"--ssh", "127.0.0.1:0", "--greeting-timeout", "1"});
  ASSERT_GT(fe.SshPort, 0) << fe.SshLine;
  const int silent = testing_zox::ConnectFrom(fe.SshPort, "127.0.0.1");
  ASSERT_GE(silent, 0);
  bool closed = false;
  EXPECT_THAT(ReadUntilClosed(silent, 10s, closed), HasSubstr("SSH-2.0-"));
  EXPECT_TRUE(closed);
  close(silent);
  EXPECT_TRUE(fe.WaitLog("timed out at the ssh handshake")) << fe.LogText();
  EXPECT_THAT(fe.LogText(), Not(HasSubstr("node 1")));
}

TEST(SshFrontEnd, EndOfInputHangUpAndStopEndCleanly) {
  if (access(kSsh, X_OK) != 0) GTEST_SKIP() << "openssh-client is not installed";
  Installation inst(4, "ssh-end");
  ASSERT_TRUE(inst.Ok);
  {
    FrontEnd fe(inst, {"--ssh", "127.0.0.1:0"});
    ASSERT_GT(fe.SshPort, 0) << fe.SshLine;
    // A command is refused: only the game is served.
    {
      std::vector<std::string> cmd = SshCommand(fe.SshPort, "karl", "xterm");
      cmd.erase(std::find(cmd.begin(), cmd.end(), "-tt"));
      cmd.push_back("ls");
      Piped run(cmd);
      EXPECT_EQ(run.Wait(20s), 255) << run.Seen();
    }
    EXPECT_TRUE(fe.WaitLog("refused: an ssh command (only the game is served)")) << fe.LogText();
    // Input from a pipe that ends: the door sees the caller gone.
    Piped piped(SshCommand(fe.SshPort, "Pipe Line", "xterm"));
    ASSERT_TRUE(piped.WaitFor(std::string(kAskName) + "Pipe Line", 20s)) << piped.Seen();
    piped.Send("\r");
    ASSERT_TRUE(piped.WaitFor(kTitle, 10s)) << piped.Seen();
    piped.CloseInput();
    EXPECT_TRUE(fe.WaitLog("ended on node 1")) << fe.LogText();
    EXPECT_GE(piped.Wait(20s), 0);
    // A client killed in play: his door ends.
    {
      PtyProcess killed(SshCommand(fe.SshPort, "Weg Da", "xterm"));
      ASSERT_TRUE(killed.WaitFor(kAskName, 20s)) << killed.Output();
      killed.Send("\r");
      ASSERT_TRUE(killed.WaitFor(kTitle, 10s)) << killed.Output();
      kill(killed.Pid(), SIGKILL);
    }
    for (int i = 0; i < 1000 && Count(fe.LogText(), "ended on node 1") < 2; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(Count(fe.LogText(), "ended on node 1"), 2u) << fe.LogText();
    // The front end stopped: a game in play goes on to its end, and then
    // nothing of the installation runs any more.
    PtyProcess stays(SshCommand(fe.SshPort, "Otto Neu", "xterm"));
    ASSERT_TRUE(stays.WaitFor(kAskName, 20s)) << stays.Output();
    stays.Send("\r");
    ASSERT_TRUE(stays.WaitFor(kTitle, 10s)) << stays.Output();
    fe.Signal(SIGTERM);
    EXPECT_EQ(fe.Wait(10s), 0);
    EXPECT_THAT(fe.LogText(), HasSubstr("stopped listening; doors run on to their end on nodes 1"));
    stays.Send("e");
    ASSERT_TRUE(stays.WaitFor("Thanx for Playing ZOX!ZUB", 10s)) << stays.Output();
    EXPECT_EQ(stays.Wait(20s), 0) << stays.Output();
  }
  EXPECT_TRUE(NoProcessesOf(inst.Dir)) << ProcessesOf(inst.Dir);
}

}  // namespace
