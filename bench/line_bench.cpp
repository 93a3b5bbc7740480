// The door's line path on a loopback TCP connection: telnet line, UART
// model and the internal driver's interrupt handler and rings.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_support.h"
#include "door/door.h"
#include "door/serial/com.h"
#include "door/serial/drivers.h"
#include "platform/line.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "platform/poll_gate.h"
#include "platform/int14.h"
#include "platform/uart.h"

namespace {

// A connected loopback TCP pair: [0] the door's end, [1] the caller's.
void TcpPair(int fds[2]) { bench_support::TcpPair(fds[0], fds[1], true); }

// Reads until `want` bytes of data (telnet commands from the door's
// offer are skipped by counting only after the first call).
size_t ReadAtLeast(int fd, size_t want) {
  size_t got = 0;
  char buf[65536];
  while (got < want) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

// Reads until the byte `last` has come; the number of bytes read.
size_t ReadUntil(int fd, char last) {
  size_t got = 0;
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return got;
    got += static_cast<size_t>(n);
    if (buf[n - 1] == last) return got;
  }
}

struct DoorLine {
  // kind -1: no port hardware at all, the driver writes to the line.
  explicit DoorLine(bool telnet, int kind = static_cast<int>(door::DriverKind::Internal)) {
    TcpPair(Fds);
    door::ComSelect(nullptr);
    Line = std::make_unique<platform::SocketLine>(Fds[0], telnet);
    if (kind < 0) {
      static door::DirectLineDriver direct;
      platform::WirePc(nullptr, nullptr, Line.get());
      door::ComSelect(&direct);
      return;
    }
    switch (static_cast<door::DriverKind>(kind)) {
      case door::DriverKind::Internal:
        Uart = std::make_unique<platform::UartModel>(0x3F8, 4, Line.get());
        door::ComSelect(door::InternalDriver());
        break;
      case door::DriverKind::Fossil:
        Fossil = std::make_unique<platform::FossilService>(Line.get(), 0, "bench FOSSIL");
        door::ComSelect(door::FossilDriver());
        break;
      case door::DriverKind::Digi:
        Digi = std::make_unique<platform::DigiService>(Line.get(), 0, "BENCH", 1, 0, 4);
        door::ComSelect(door::DigiDriver());
        break;
    }
    static_cast<const door::SerialDriver*>(door::ComSelected())->Select();
    door::ComOpen(1);
    door::ComSetBaud(115200);
    // The door's telnet offer.
    pollfd p{Fds[1], POLLIN, 0};
    if (telnet && poll(&p, 1, 1000) > 0) {
      char buf[64];
      (void)!read(Fds[1], buf, sizeof buf);
    }
  }
  ~DoorLine() {
    door::ComClose(1);
    Uart.reset();
    Fossil.reset();
    Digi.reset();
    Line.reset();  // closes the door's end
    close(Fds[1]);
    door::ComSelect(nullptr);
  }
  int Fds[2];
  std::unique_ptr<platform::SocketLine> Line;
  std::unique_ptr<platform::UartModel> Uart;
  std::unique_ptr<platform::FossilService> Fossil;
  std::unique_ptr<platform::DigiService> Digi;
};

// One key from the caller, its echo back: the door polls as WaitForKey does.
void BM_KeystrokeEchoTelnet(benchmark::State& state) {
  DoorLine d(true);
  for (auto _ : state) {
    (void)!write(d.Fds[1], "k", 1);
    while (!door::ComCharReady()) platform::NewInputEpoch();  // as the door's wait does
    door::ComSendChar(door::ComReadChar());
    door::ComCharReady();  // the next poll hands the echo to the socket
    ReadAtLeast(d.Fds[1], 1);
  }
}
BENCHMARK(BM_KeystrokeEchoTelnet)->UseRealTime()->Unit(benchmark::kMicrosecond);

// 22 rows of text and block graphics with a colour change every 13
// columns, as the pictures and room texts have.
std::string RoomScreen() {
  std::string s = "\x1b[2J\x1b[1;33m";
  for (int row = 0; row < 22; ++row) {
    for (int col = 0; col < 78; ++col) {
      if (col % 13 == 0) s += (row + col) % 2 ? "\x1b[0;36m" : "\x1b[1;33;44m";
      s.push_back(static_cast<char>(col % 3 ? 'a' + (row + col) % 26 : '\xdb'));
    }
    s += "\r\n";
  }
  return s;
}

// A full room screen through the driver and the telnet line.
void BM_RoomScreenTelnet(benchmark::State& state) {
  DoorLine d(true);
  const std::string screen = RoomScreen();
  for (auto _ : state) {
    for (char c : screen) door::ComSendChar(static_cast<uint8_t>(c));
    door::ComDrain();
    ReadAtLeast(d.Fds[1], screen.size());  // no byte 255: nothing is doubled
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * screen.size()));
}
BENCHMARK(BM_RoomScreenTelnet)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A door on a telnet line that sends through a driver (argument: 0
// internal UART, 1 FOSSIL, 2 DigiBoard, 3 none: straight to the line, the
// floor under every driver) and mirrors what it writes on the local screen
// through the ANSI interpreter.
struct ScreenDoor {
  explicit ScreenDoor(int64_t driver) : D(true, Kind(driver)) {
    platform::WirePc(&Screen, &Keys, D.Line.get());
    door::ResetDoorState();
    door::gDoor.LocalMode = false;
    door::gDoor.LocalAnsi = true;
  }
  ~ScreenDoor() { platform::WirePc(nullptr, nullptr, nullptr); }
  static int Kind(int64_t driver) {
    static constexpr int kKinds[] = {static_cast<int>(door::DriverKind::Internal),
                                     static_cast<int>(door::DriverKind::Fossil),
                                     static_cast<int>(door::DriverKind::Digi), -1};
    return kKinds[driver];
  }
  DoorLine D;
  platform::Console Screen;
  platform::NullKeyboard Keys;
};

// What a room screen costs the door as a whole: one DoorWrite sends it
// through the driver and mirrors it; the wait for the next key hands it
// to the socket and then draws the local screen.
void BM_DoorWriteScreen(benchmark::State& state) {
  ScreenDoor door(state.range(0));
  const std::string text = RoomScreen();
  for (auto _ : state) {
    door::DoorWrite(text);
    door.D.Line->Flush();
    door.Screen.Present();
    ReadAtLeast(door.D.Fds[1], text.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DoorWriteScreen)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same screen as a room writes it: a DoorWriteLn for each row and a
// colour change between pieces, each a run of its own through the driver
// (argument as above).
void BM_RoomScreenByPieces(benchmark::State& state) {
  ScreenDoor door(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    door::DoorSetColor(7, 0);
    door::DoorClrScr();
    for (int row = 0; row < 22; ++row) {
      for (int piece = 0; piece < 6; ++piece) {
        door::DoorSetColor(static_cast<uint8_t>(row % 2 ? 14 : 3), static_cast<uint8_t>(piece % 2));
        door::DoorWrite("abcdefghijkl\xdb");
      }
      door::DoorWriteLn("");
    }
    door::DoorWrite("\x01");  // the end
    door.D.Line->Flush();
    door.Screen.Present();
    bytes = ReadUntil(door.D.Fds[1], '\x01');
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_RoomScreenByPieces)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The local mirror alone: the ANSI interpreter drawing into the console.
void BM_LocalMirror(benchmark::State& state) {
  platform::Console screen;
  platform::NullKeyboard keys;
  platform::WirePc(&screen, &keys, nullptr);
  door::ResetDoorState();
  const std::string text = RoomScreen();
  for (auto _ : state) door::LocalAnsiWrite(text);
  platform::WirePc(nullptr, nullptr, nullptr);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LocalMirror)->Unit(benchmark::kMicrosecond);

// The same bytes written straight into the socket: what the socket allows.
void BM_RoomScreenSocketOnly(benchmark::State& state) {
  int fds[2];
  TcpPair(fds);
  const std::string screen = RoomScreen();
  for (auto _ : state) {
    (void)!write(fds[0], screen.data(), screen.size());
    ReadAtLeast(fds[1], screen.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * screen.size()));
  close(fds[0]);
  close(fds[1]);
}
BENCHMARK(BM_RoomScreenSocketOnly)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One idle pass of the key wait on a telnet line: the carrier, the
// driver's receive ring and the keyboard asked, within one epoch of the
// door's waits (argument: 0 internal UART, 1 FOSSIL, 2 DigiBoard).
void BM_IdleKeyWaitPass(benchmark::State& state) {
  static constexpr int kKinds[] = {static_cast<int>(door::DriverKind::Internal),
                                   static_cast<int>(door::DriverKind::Fossil),
                                   static_cast<int>(door::DriverKind::Digi)};
  DoorLine d(true, kKinds[state.range(0)]);
  platform::NullKeyboard keys;
  platform::Keyboard& k = keys;
  platform::NewInputEpoch();
  for (auto _ : state) {
    benchmark::DoNotOptimize(door::ComCarrier());
    benchmark::DoNotOptimize(door::ComCharReady());
    benchmark::DoNotOptimize(k.KeyPressed());
  }
}
BENCHMARK(BM_IdleKeyWaitPass)->DenseRange(0, 2);

}  // namespace
