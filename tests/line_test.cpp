// The real lines behind the drivers: line keywords, telnet and raw
// sockets, serial devices (a pseudo-terminal here) and the UTF-8 edge.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "door/serial/line_config.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/tty.h"
#include "platform/pc.h"
#include "platform/pipe_keyboard.h"
#include "door/door.h"
#include "platform/line.h"
#include "support_wait.h"

namespace {
using ::testing::HasSubstr;

using testing_zox::kPatience;
using testing_zox::Queued;
using testing_zox::WaitUntil;

// What has come on fd within timeoutMs (and while more keeps coming).
std::string ReadSome(int fd, int timeoutMs) {
  std::string s;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, s.empty() ? timeoutMs : 50) <= 0) break;
    char buf[512];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    s.append(buf, static_cast<size_t>(n));
  }
  return s;
}

// Reads from fd until at least n bytes have come, then what else is there
// already.
std::string ReadAtLeast(int fd, size_t n) {
  std::string s;
  char buf[512];
  WaitUntil([&] {
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 0) > 0) {
      const ssize_t got = read(fd, buf, sizeof buf);
      if (got <= 0) return true;
      s.append(buf, static_cast<size_t>(got));
    }
    return s.size() >= n;
  });
  return s;
}

void WriteAll(int fd, const std::string& s) { ASSERT_EQ(write(fd, s.data(), s.size()), static_cast<ssize_t>(s.size())); }

// What the line has received, until at least n bytes have come.
std::string Receive(platform::Line& line, size_t n) {
  std::string s;
  auto take = [&] {
    platform::NewInputEpoch();  // as the door's wait would
    while (line.ByteReady()) s.push_back(static_cast<char>(line.ReadByte()));
  };
  WaitUntil([&] {
    take();
    return s.size() >= n;
  });
  take();
  return s;
}

// True once the line has noticed that its far end is gone.
bool CarrierGoes(platform::Line& line) {
  return WaitUntil([&] {
    platform::NewInputEpoch();
    while (line.ByteReady()) line.ReadByte();
    return !line.Carrier();
  });
}

TEST(LineKeywords, EachKeywordAndItsValues) {
  using door::LineKind;
  const door::LineConfig& line = door::gDoor.LineSettings;
  door::ResetLineConfig();
  struct Case {
    const char *Key, *W2, *W3, *Rest;
    bool Taken;
  };
  const Case cases[] = {
      {"LINE", "SOCKET", "", "socket", true},   {"LINE", "SOCKET", "7", "socket 7", true},
      {"LINE", "SOCKET", "X", "socket x", false}, {"LINE", "STDIO", "", "stdio", true},
      {"LINE", "MODEM", "", "modem", false},     {"CHARSET", "UTF8", "", "utf8", true},
      {"CHARSET", "LATIN1", "", "latin1", false}, {"TELNET", "OFF", "", "off", true},
      {"TELNET", "MAYBE", "", "maybe", false},   {"CARRIER", "IGNORE", "", "ignore", true},
      {"COMDEVICE", "2", "/DEV/TTYUSB0", "2 /dev/ttyUSB0", true},
      {"COMDEVICE", "0", "/DEV/X", "0 /dev/x", false}, {"COMDEVICE", "3", "", "3", false},
      {"BAUDRATE", "", "", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(door::ApplyLineKeyword(c.Key, c.W2, c.W3, c.Rest), c.Taken) << c.Key << " " << c.Rest;
  EXPECT_EQ(line.Kind, LineKind::Stdio);
  EXPECT_EQ(line.SocketFd, 7);
  EXPECT_EQ(line.Charset, door::LineCharset::Utf8);
  EXPECT_FALSE(line.Telnet);
  EXPECT_TRUE(line.IgnoreDcd);
  EXPECT_EQ(door::ComDevice(2), "/dev/ttyUSB0");  // the path keeps its case
  EXPECT_EQ(door::ComDevice(1), "/dev/ttyS0");
  EXPECT_EQ(door::ComDevice(4), "/dev/ttyS3");
  door::ResetLineConfig();
}

TEST(LineKeywords, CharsetAutoTakesWhatTheFrontEndChoseElseCp437) {
  const struct {
    const char* chosen;  // the front end's choice in the environment, nullptr: none (a board)
    door::LineCharset charset;
  } cases[] = {{"UTF8", door::LineCharset::Utf8}, {"CP437", door::LineCharset::Cp437}, {nullptr, door::LineCharset::Cp437},
               {"KOI8-R", door::LineCharset::Cp437}};
  for (const auto& c : cases) {
    door::ResetLineConfig();
    door::gDoor.LineSettings.Charset = door::LineCharset::Utf8;  // AUTO decides, whatever came before
    if (c.chosen)
      setenv(door::kCharsetEnv, c.chosen, 1);
    else
      unsetenv(door::kCharsetEnv);
    EXPECT_TRUE(door::ApplyLineKeyword("CHARSET", "AUTO", "", "auto"));
    EXPECT_EQ(door::gDoor.LineSettings.Charset, c.charset) << (c.chosen ? c.chosen : "none");
  }
  unsetenv(door::kCharsetEnv);
  door::ResetLineConfig();
}

TEST(OpenLine, DropFileCommTypeChoosesSocketOrSerialUnlessTheSysopSaid) {
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  door::LineConfig cfg;
  std::string err;
  auto line = door::OpenLine(cfg, 2, sv[0], 1, err);  // DOOR32.SYS telnet with handle
  ASSERT_TRUE(line) << err;
  EXPECT_NE(dynamic_cast<platform::SocketLine*>(line.get()), nullptr);
  line.reset();  // closes sv[0]
  close(sv[1]);

  // A serial comm type takes its handle as a terminal.
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  line = door::OpenLine(cfg, 1, slave, 1, err);
  ASSERT_TRUE(line) << err;
  EXPECT_NE(dynamic_cast<platform::SerialLine*>(line.get()), nullptr);
  line.reset();  // closes the slave
  close(master);

  // A handle that is no socket is refused with the reason.
  const int fd = open("/dev/null", O_RDWR);
  EXPECT_FALSE(door::OpenLine(cfg, 2, fd, 1, err));
  EXPECT_THAT(err, HasSubstr("kein Socket"));
  close(fd);

  // COM port to device; a missing one names the path.
  cfg.Devices[3] = "/nonexistent/ttyZ9";
  EXPECT_FALSE(door::OpenLine(cfg, -1, -1, 3, err));
  EXPECT_THAT(err, HasSubstr("/nonexistent/ttyZ9"));

  // The sysop's LINE STDIO wins over the drop file's socket.
  cfg.Kind = door::LineKind::Stdio;
  line = door::OpenLine(cfg, 2, 99, 1, err);
  EXPECT_NE(dynamic_cast<platform::StdioLine*>(line.get()), nullptr);
}

TEST(TelnetLine, OffersOptionsStripsNegotiationAndEscapesIac) {
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  {
    platform::SocketLine line(sv[0], true);
    const std::string offer = ReadAtLeast(sv[1], 12);
    EXPECT_THAT(offer, HasSubstr("\xff\xfb\x01"));  // WILL ECHO
    EXPECT_THAT(offer, HasSubstr("\xff\xfb\x03"));  // WILL SUPPRESS-GO-AHEAD
    EXPECT_THAT(offer, HasSubstr("\xff\xfb\x00"));  // WILL BINARY
    EXPECT_THAT(offer, HasSubstr(std::string("\xff\xfd\x00", 3)));  // DO BINARY

    // The client's answers and its own requests never reach the door; its
    // line ends become CR; IAC IAC is the byte 255.
    WriteAll(sv[1], std::string("\xff\xfd\x01\xff\xfd\x03" "ab\r\n" "c\r\0" "d\xff\xff" "e\xff\xfb\x1f" "f", 21));
    EXPECT_EQ(Receive(line, 8), "ab\rc\rd\xff" "ef");
    // An option nobody offered is refused.
    EXPECT_THAT(ReadAtLeast(sv[1], 3), HasSubstr("\xff\xfe\x1f"));  // DONT NAWS

    for (uint8_t b : std::string("x\xffy")) line.WriteByte(b);
    line.Flush();
    EXPECT_EQ(ReadAtLeast(sv[1], 4), "x\xff\xffy");
    line.Write("\xff\xffp");  // a run as well; and one without IAC as it is
    line.Flush();
    line.Write("qr");
    line.Flush();
    EXPECT_EQ(ReadAtLeast(sv[1], 7), "\xff\xff\xff\xffpqr");
    EXPECT_TRUE(line.Carrier());
    close(sv[1]);
    EXPECT_TRUE(CarrierGoes(line));
    line.WriteByte('z');
    line.Flush();  // no SIGPIPE, no hang
    EXPECT_FALSE(line.Carrier());
  }
}

TEST(RawSocketLine, BytesPassUnchanged) {
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  platform::SocketLine line(sv[0], false);
  EXPECT_EQ(Queued(sv[1]), 0);  // no negotiation
  const std::string all = std::string("\xff\r\n\0", 4) + "z";
  WriteAll(sv[1], all);
  EXPECT_EQ(Receive(line, 4), std::string("\xff\r\0z", 4));  // the caller's CR LF is one Enter
  for (char c : all) line.WriteByte(static_cast<uint8_t>(c));
  line.Flush();
  EXPECT_EQ(ReadAtLeast(sv[1], all.size()), all);
  close(sv[1]);
}

// A read that took all there was: until the door's next wait the line
// does not look again (the look could only find nothing). What comes
// meanwhile is there at the wait, and the wait wakes for it.
TEST(RawSocketLine, AfterAReadThatTookAllThereWasTheRestComesAtTheNextWait) {
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  platform::SocketLine line(sv[0], false);
  platform::Console screen;
  platform::PipeKeyboard keys(-1);
  platform::WirePc(&screen, &keys, &line);
  platform::NewInputEpoch();
  WriteAll(sv[1], "a");
  ASSERT_TRUE(line.ByteReady());
  EXPECT_EQ(line.ReadByte(), 'a');
  WriteAll(sv[1], "b");
  EXPECT_FALSE(line.ByteReady());
  const auto t0 = std::chrono::steady_clock::now();
  platform::WaitForInput(10000);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  ASSERT_TRUE(line.ByteReady());
  EXPECT_EQ(line.ReadByte(), 'b');
  platform::WirePc(nullptr, nullptr, nullptr);
  close(sv[1]);
}

// A wait's poll that found the keyboard quiet while the line woke it: the
// keyboard is not asked again before the next wait, which wakes at once
// for the key that came meanwhile.
TEST(KeyWait, AKeyboardThePollFoundQuietWaitsForTheNextWait) {
  int sv[2], p[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  ASSERT_EQ(pipe(p), 0);
  platform::SocketLine line(sv[0], false);
  platform::Console screen;
  platform::PipeKeyboard keys(p[0]);
  platform::WirePc(&screen, &keys, &line);
  platform::NewInputEpoch();
  EXPECT_FALSE(keys.KeyPressed());
  EXPECT_FALSE(line.ByteReady());
  WriteAll(sv[1], "x");
  platform::WaitForInput(10000);  // the line wakes it
  ASSERT_TRUE(line.ByteReady());
  EXPECT_EQ(line.ReadByte(), 'x');
  WriteAll(p[1], "k");
  EXPECT_FALSE(keys.KeyPressed());
  const auto t0 = std::chrono::steady_clock::now();
  platform::WaitForInput(10000);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  ASSERT_TRUE(keys.KeyPressed());
  EXPECT_EQ(keys.ReadKey(), 'k');
  platform::WirePc(nullptr, nullptr, nullptr);
  close(sv[1]);
  close(p[0]);
  close(p[1]);
}

// A TCP connection from the BBS: the door's small pieces of output leave
// at once instead of waiting for the caller's acknowledgements, and a
// long screen leaves in pieces while the door still writes it.
TEST(RawSocketLine, TcpWithoutDelayAndLongOutputInPieces) {
  const int lsn = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ASSERT_EQ(bind(lsn, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(lsn, 1), 0);
  getsockname(lsn, reinterpret_cast<sockaddr*>(&a), &len);
  const int caller = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(connect(caller, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  const int door = accept(lsn, nullptr, nullptr);
  close(lsn);
  platform::SocketLine line(door, false);
  int on = 0;
  socklen_t onLen = sizeof on;
  ASSERT_EQ(getsockopt(door, IPPROTO_TCP, TCP_NODELAY, &on, &onLen), 0);
  EXPECT_NE(on, 0);
  for (size_t i = 0; i < platform::kLineChunk; ++i) line.WriteByte('x');  // no Flush
  EXPECT_EQ(ReadAtLeast(caller, platform::kLineChunk).size(), platform::kLineChunk);
  // A run leaves in the same pieces: what fills one goes, the rest waits.
  line.Write(std::string(platform::kLineChunk + 10, 'y'));
  EXPECT_EQ(ReadAtLeast(caller, platform::kLineChunk), std::string(platform::kLineChunk, 'y'));
  line.Flush();
  EXPECT_EQ(ReadAtLeast(caller, 10), std::string(10, 'y'));
  close(caller);
}

// A getty-style board: the caller's serial line, named in COMDEVICE, is
// the very terminal the door was started on. Its keys are the caller's:
// no sysop function keys (F4 would give him a shell), and the local
// screen is not drawn into his line.
TEST(ConnectLine, ACallerOnTheDoorsOwnTerminalHasNoSysopKeys) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const std::string path = ttyname(slave);
  {
    platform::TtyKeyboard keys(slave);
    platform::Console screen;
    struct NullRenderer : platform::ConsoleRenderer {
      void Present(const platform::ScreenCells&, int, int, bool) override {}
      void Bell() override {}
    } renderer;
    screen.AttachRenderer(&renderer);
    platform::WirePc(&screen, &keys, nullptr);
    door::ResetLineConfig();
    ASSERT_TRUE(door::ApplyLineKeyword("LINE", "SERIAL", "", "SERIAL"));
    ASSERT_TRUE(door::ApplyLineKeyword("COMDEVICE", "1", path, "1 " + path));
    door::gDoor.Config.ComPort = 1;
    ASSERT_NE(door::ConnectLine(), nullptr) << door::LineError();
    EXPECT_NE(platform::ThePc().Keys, &keys);
    EXPECT_FALSE(platform::ThePc().Keys->KeyPressed());
    door::DisconnectLine();
    door::ResetLineConfig();
    platform::WirePc(nullptr, nullptr, nullptr);
  }
  close(slave);
  close(master);
}

TEST(Utf8Line, GraphicsAndUmlautsBothWays) {
  platform::TestLine raw;
  raw.DropWhenEmpty = false;
  platform::Utf8Line line(&raw);
  for (uint8_t b : std::string("\x1b[1m\xdb\x84\xe1" "A\r\n")) line.WriteByte(b);
  EXPECT_EQ(raw.Output, "\x1b[1m\u2588\u00e4\u00df" "A\r\n");
  // A run gives what its bytes one by one give.
  for (const std::string run : {"\x1b[1m\xdb\x84\xe1" "A\r\n", "\xdb", "plain", "a\xdb\xdbz"}) {
    platform::TestLine byBytes;
    platform::Utf8Line each(&byBytes);
    for (char c : run) each.WriteByte(static_cast<uint8_t>(c));
    raw.Output.clear();
    line.Write(run);
    EXPECT_EQ(raw.Output, byBytes.Output);
  }
  // Typed umlauts arrive as code page 437; what the code page lacks, a
  // broken sequence and a picture glyph of a control byte become '?'.
  raw.Feed("\u00fc\u00d6x\u20ac\xc3(\u263a\x1b");
  std::string got;
  while (line.ByteReady()) got.push_back(static_cast<char>(line.ReadByte()));
  EXPECT_EQ(got, "\x81\x99x?" "?(?\x1b");
}

TEST(SerialLine, RawPseudoTerminalWithSpeedAndHangUp) {
  int master = -1, slave = -1;
  char name[128];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  {
    platform::SerialLine line(name, false);
    ASSERT_TRUE(line.Ok()) << line.Error();
    line.SetFormat(9600, 8, 'N', 1);
    termios t{};
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(t.c_cflag & HUPCL, 0u);  // DTR stays on after the door

    WriteAll(master, "hi\r\xff");
    EXPECT_EQ(Receive(line, 4), "hi\r\xff");
    for (uint8_t b : std::string("\r\n\xdb")) line.WriteByte(b);
    line.Flush();
    EXPECT_EQ(ReadAtLeast(master, 3), "\r\n\xdb");  // no output translation
    EXPECT_TRUE(line.Carrier());  // a pseudo-terminal has no DCD: only the hang-up counts
    close(slave);
    close(master);
    EXPECT_TRUE(CarrierGoes(line));
  }
  platform::SerialLine missing("/nonexistent/tty", false);
  EXPECT_FALSE(missing.Ok());
  EXPECT_FALSE(missing.Carrier());
}

// Every line reads the caller's line ends alike: CR LF and CR NUL are one
// Enter (also when the LF comes in a later piece), a lone LF is Enter too.
TEST(LineEnds, EveryLineTypeReadsCrLfCrNulAndALoneLfAsOneCr) {
  const std::vector<std::string> pieces = {"a\r", std::string("\nb\r\0c\n", 6), "\n",
                                           "d\r\r\ne\n\r", std::string("x\0\xe4", 3)};
  const size_t read[] = {2, 4, 1, 6, 3};  // what the door reads of each piece
  const std::string want = std::string("a\rb\rc\r\rd\r\re\r\rx\0\xe4", 16);
  struct Rig {
    const char* Name;
    std::unique_ptr<platform::Line> Line;
    int Far = -1;  // where the caller's bytes go in
    std::vector<int> Close;
  };
  std::vector<Rig> rigs;
  for (bool telnet : {false, true}) {
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    rigs.push_back({telnet ? "telnet" : "raw socket", std::make_unique<platform::SocketLine>(sv[0], telnet), sv[1],
                    {sv[1]}});
  }
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  rigs.push_back({"stdio", std::make_unique<platform::StdioLine>(in[0], out[1]), in[1], {in[0], in[1], out[0], out[1]}});
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  rigs.push_back({"serial", std::make_unique<platform::SerialLine>(slave, false), master, {master}});
  rigs.push_back({"test line", std::make_unique<platform::TestLine>(), -1, {}});
  for (Rig& r : rigs) {
    std::string got;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (r.Far >= 0)
        WriteAll(r.Far, pieces[i]);
      else
        static_cast<platform::TestLine*>(r.Line.get())->Feed(pieces[i]);
      got += Receive(*r.Line, read[i]);
    }
    EXPECT_EQ(got, want) << r.Name;
  }
  for (Rig& r : rigs) {
    r.Line.reset();
    for (int fd : r.Close) close(fd);
  }
}

// What a program run on the line reads is the caller's bytes as sent.
TEST(LineEnds, AProgramOnTheLineGetsCrLfUnchanged) {
  char tmpl[] = "/tmp/zoxzub-lineends-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string file = std::string(tmpl) + "/got";
  const std::string sent = std::string("a\r\nb\r\0c\n", 8);
  for (bool telnet : {false, true}) {
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    platform::SocketLine line(sv[0], telnet);
    WriteAll(sv[1], sent);
    int status = -1;
    ASSERT_TRUE(line.RunProgram({"/bin/sh", "-c", "head -c 8 >" + file}, status));
    EXPECT_EQ(status, 0);
    char buf[32] = {};
    const int fd = open(file.c_str(), O_RDONLY);
    const ssize_t n = read(fd, buf, sizeof buf);
    close(fd);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), sent) << (telnet ? "telnet" : "raw");
    WriteAll(sv[1], "\nz");  // after the program: a lone LF again
    EXPECT_EQ(Receive(line, 2), "\rz") << (telnet ? "telnet" : "raw");
    close(sv[1]);
  }
  unlink(file.c_str());
  rmdir(tmpl);
}

// Runs `work` in a thread; when it has not ended after `ms`, runs `unblock`
// until it does. True when it ended in time by itself.
bool EndsWithin(long ms, const std::function<void()>& work, const std::function<void()>& unblock) {
  std::atomic<bool> done{false};
  std::thread t([&] {
    work();
    done = true;
  });
  const bool inTime = WaitUntil([&] { return done.load(); }, std::chrono::milliseconds(ms));
  while (!done) unblock();
  t.join();
  return inTime;
}

// A far end that takes no output (a pseudo-terminal nobody reads, which has
// no DCD to say so; a full pipe or socket) ends the call after the stall
// limit instead of leaving the door waiting for ever.
TEST(OutputStall, OutputNobodyTakesIsLostCarrierAfterTheLimit) {
  constexpr int kLimit = 300;
  const std::string screen(200000, 'x');
  auto send = [&](platform::Line& line) {
    for (char c : screen) line.WriteByte(static_cast<uint8_t>(c));
    line.Flush();
  };
  {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    platform::SerialLine line(slave, false);
    line.StallLimitMs = kLimit;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_TRUE(EndsWithin(kPatience.count(), [&] { send(line); }, [&] { ReadSome(master, 10); })) << "serial";
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(kLimit));
    EXPECT_FALSE(line.Carrier()) << "serial";
    close(master);
  }
  {
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe2(out, O_NONBLOCK), 0);
    platform::StdioLine line(in[0], out[1]);
    line.StallLimitMs = kLimit;
    EXPECT_TRUE(EndsWithin(kPatience.count(), [&] { send(line); }, [&] { ReadSome(out[0], 10); })) << "stdio";
    EXPECT_FALSE(line.Carrier()) << "stdio";
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
  }
  {
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    platform::SocketLine line(sv[0], false);
    line.StallLimitMs = kLimit;
    EXPECT_TRUE(EndsWithin(kPatience.count(), [&] { send(line); }, [&] { ReadSome(sv[1], 10); })) << "socket";
    EXPECT_FALSE(line.Carrier()) << "socket";
    close(sv[1]);
  }
  EXPECT_EQ(platform::kStallLimitMs, 60000);  // a real far end gets a minute
}

// A clock that moves only when the test moves it, from any thread.
struct SteppedClock : platform::Clock {
  int64_t NowMs() override { return Now.load(); }
  void SleepMs(int64_t ms) override { Now += ms; }
  std::atomic<int64_t> Now{0};
};

// Output that keeps moving, however slowly, is no stall: the far end
// reads a piece every 50 ms of the line's clock, well within the limit
// between two reads and far beyond it in all.
TEST(OutputStall, SlowButSteadyOutputKeepsTheCall) {
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  const int small = 4096;
  setsockopt(sv[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  platform::SocketLine line(sv[0], false);
  SteppedClock clock;
  line.StallClock = &clock;
  line.StallLimitMs = 1000;
  const std::string screen(200000, 'y');
  std::string got;
  std::thread reader([&] {
    char buf[2048];
    for (;;) {
      const ssize_t n = recv(sv[1], buf, sizeof buf, 0);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
      clock.SleepMs(50);
    }
  });
  for (char c : screen) line.WriteByte(static_cast<uint8_t>(c));
  line.Flush();
  EXPECT_TRUE(line.Carrier());
  shutdown(sv[0], SHUT_WR);  // the reader sees the end
  reader.join();
  EXPECT_EQ(got, screen);
  // at least one read for every 2048 bytes: 98 reads, 4.9 s in all
  EXPECT_GT(clock.NowMs(), 4 * line.StallLimitMs);
  close(sv[1]);
}

}  // namespace
