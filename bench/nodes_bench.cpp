// The node file at its fullest: SAY with all 256 records in use beside the
// plain reads and writes it makes, the liveness of 255 doors, and 255 real
// door processes idling at a key wait on one machine.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "door/door.h"
#include "nodes/node_file_io.h"
#include "nodes/node_record.h"
#include "platform/datafile.h"
#include "platform/pc.h"
#include "platform/args.h"
#include "session/state.h"

namespace {
namespace fs = std::filesystem;

// The process number keeps parallel runs apart; clearing first drops what an earlier run with the
// same number left behind.
fs::path TempDir(const std::string& what) {
  const fs::path dir = fs::temp_directory_path() / ("zoxzub-bench-" + what + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Taken from the running executable, so the setup program is found whatever the working directory
// is.
fs::path BinDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// NODEINFO.MUD with 256 records in use, each named, none with a message.
std::string FullNodeFile() {
  std::string bytes;
  for (uint32_t i = 0; i < nodes::kMaxNodes; ++i) {
    const auto b = nodes::EncodeNode({"Player " + std::to_string(i), "", "Mainstreet"});
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// This door on node 1 of a board whose other doors are in the game: each
// holds its node's presence lock, and with `bells` its doorbell is open.
struct Board {
  Board(const std::string& what, int doors, bool bells) : Dir(TempDir(what)) {
    WriteFile(Dir / "NODEINFO.MUD", FullNodeFile());
    fs::create_directories(Dir / "TEMP");
    const std::string lockDir = (Dir / "TEMP").string();
    for (int n = 2; n < 2 + doors && n < int(nodes::kMaxNodes); ++n) {
      const int fd = nodes::OpenNodeLock(lockDir, uint32_t(n), true);
      if (fd >= 0 && platform::LockRange(fd, F_WRLCK, nodes::kPresenceByte, 1, false)) Held.push_back(fd);
      if (!bells) continue;
      const int bell = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      sockaddr_un a{};
      a.sun_family = AF_UNIX;
      const std::string path = lockDir + "/" + nodes::DoorbellName(uint32_t(n));
      std::memcpy(a.sun_path, path.data(), std::min(path.size(), sizeof a.sun_path - 1));
      if (bind(bell, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) Bells.push_back(bell);
    }
    platform::SetArgs({(Dir / "zoxzub").string()});
    door::gDoor.Config.NodeNumber = 1;
    session::gSession.PlayerName = "JOHN SMITH";
    session::gSession.Player.Location = "Mainstreet";
    nodes::NodeLogin();
  }
  ~Board() {
    nodes::CloseNodeFile();
    for (int fd : Held) close(fd);
    for (int fd : Bells) close(fd);
    fs::remove_all(Dir);
  }
  // Takes what the bells got, and the doors look: their bells may ring again.
  void Drain() {
    char buf[64];
    for (int fd : Bells)
      while (recv(fd, buf, sizeof buf, MSG_DONTWAIT) >= 0) {
      }
    const std::string clear(nodes::kMaxNodes, '\0');
    WriteFile(Dir / "TEMP" / nodes::kBellBoardName, clear);
  }
  fs::path Dir;
  std::vector<int> Held, Bells;
};

bool Arrived(benchmark::State& state) {
  if (nodes::ReadNode(255) && nodes::gNode.NodeMessage == "John smith said HALLO AN ALLE") return true;
  state.SkipWithError("the message did not arrive");
  return false;
}

// SAY into records whose messages wait already (so no door is rung), with
// no other door and with 255 doors in the game.
void BM_SayWith256NodesInUse(benchmark::State& state) {
  Board board("say", int(state.range(0)), false);
  for (auto _ : state) nodes::SayToAll("HALLO AN ALLE");
  Arrived(state);
  state.counters["doors"] = double(board.Held.size());
}
BENCHMARK(BM_SayWith256NodesInUse)->Arg(0)->Arg(255)->Unit(benchmark::kMicrosecond);

// SAY into records without a message, to 255 doors in the game: each is
// rung, at a wait of the door a moment later (here a wait of that moment,
// whose sleep the figure includes).
void BM_SayRingingEveryDoor(benchmark::State& state) {
  Board board("ring", 255, true);
  const std::string empty = FullNodeFile();
  const int fd = open((board.Dir / "NODEINFO.MUD").c_str(), O_WRONLY | O_CLOEXEC);
  for (auto _ : state) {
    state.PauseTiming();
    if (pwrite(fd, empty.data(), empty.size(), 0) != ssize_t(empty.size())) state.SkipWithError("reset failed");
    board.Drain();
    state.ResumeTiming();
    nodes::SayToAll("HALLO AN ALLE");
    platform::Delay(50);
  }
  close(fd);
  Arrived(state);
  state.counters["bells"] = double(board.Bells.size());
}
BENCHMARK(BM_SayRingingEveryDoor)->Unit(benchmark::kMicrosecond);

// The floors, in plain C on the same file: the reads and writes of SAY
// record by record, and as SAY makes them now, in runs of 32 records.
void PlainLoop(benchmark::State& state, size_t records) {
  const fs::path dir = TempDir("plain");
  WriteFile(dir / "NODEINFO.MUD", FullNodeFile());
  const int fd = open((dir / "NODEINFO.MUD").c_str(), O_RDWR | O_CLOEXEC);
  const size_t size = records * nodes::kNodeRecordSize;
  std::vector<uint8_t> buf(size);
  for (auto _ : state) {
    for (uint32_t i = 0; i < nodes::kMaxNodes; i += uint32_t(records)) {
      const off_t at = off_t(i) * off_t(nodes::kNodeRecordSize);
      if (pread(fd, buf.data(), size, at) != ssize_t(size)) state.SkipWithError("read failed");
      buf[nodes::offs::NodeMessage] = 5;
      if (pwrite(fd, buf.data(), size, at) != ssize_t(size)) state.SkipWithError("write failed");
    }
  }
  close(fd);
  fs::remove_all(dir);
}
void BM_PlainLoopRecordByRecord(benchmark::State& state) { PlainLoop(state, 1); }
BENCHMARK(BM_PlainLoopRecordByRecord)->Unit(benchmark::kMicrosecond);
void BM_PlainLoopInRunsOf32(benchmark::State& state) { PlainLoop(state, 32); }
BENCHMARK(BM_PlainLoopInRunsOf32)->Unit(benchmark::kMicrosecond);

// The who-is-online list's look at the file and at each door: 256 records
// in use, 255 doors in the game.
void BM_WhoIsRunning256(benchmark::State& state) {
  Board board("who", 255, false);
  for (auto _ : state) {
    int running = 0;
    nodes::ForEachRecord(false, [](uint32_t, uint8_t*) { return false; });
    for (uint32_t i = 0; i < nodes::kMaxNodes; ++i) running += nodes::NodeDoorRunning(i);
    benchmark::DoNotOptimize(running);
  }
}
BENCHMARK(BM_WhoIsRunning256)->Unit(benchmark::kMicrosecond);

using bench_support::CpuSeconds;

// 255 local sessions, one per node, each past the local logon and waiting
// for a key at the title; processor time summed over all of them.
void BM_IdleSessions255(benchmark::State& state) {
  constexpr int kSessions = 255;
  const double idleSeconds = 10;
  const fs::path dir = TempDir("idle");
  const std::string setup = (BinDir() / "zoxzub-setup").string() + " " + dir.string() + " >/dev/null";
  if (std::system(setup.c_str()) != 0) {
    state.SkipWithError("setup failed");
    return;
  }
  for (auto _ : state) {
    std::vector<pid_t> pids;
    std::vector<int> keys;
    // Node numbers run from 1 to 255, passed to each door as its first argument.
    for (int n = 1; n <= kSessions; ++n) {
      int in[2];
      if (pipe(in) != 0) break;
      const pid_t pid = fork();
      if (pid == 0) {
        dup2(in[0], 0);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // The child has inherited the write ends of the earlier sessions' pipes. Kept open, they
        // would hold those sessions' input open after the parent closes its own end.
        for (int fd = 3; fd < 1024; ++fd) close(fd);
        const std::string prog = (dir / "zoxzub").string(), node = std::to_string(n);
        chdir(dir.c_str());
        execl(prog.c_str(), prog.c_str(), node.c_str(), "/L", static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit leaves without running the parent's exit handlers or
        // flushing its copied buffers.
        _exit(127);
      }
      close(in[0]);
      // The byte waits in the pipe until the door reads it, so it can be sent before the door is
      // up.
      if (write(in[1], "\r", 1) != 1) break;  // the sysop's name at the local logon
      pids.push_back(pid);
      keys.push_back(in[1]);
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));  // banner pause, then the title's key wait
    double cpu0 = 0;
    // Start-up has already cost processor time, so the sum taken here is subtracted from the one
    // after the pause.
    for (pid_t p : pids) cpu0 += CpuSeconds(p);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    double cpu = 0;
    for (pid_t p : pids) cpu += CpuSeconds(p);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(wall);
    state.counters["sessions"] = double(pids.size());
    // Summed over all sessions: 0.5 s of processor time in 10 s of wall time gives 5.
    state.counters["cpu_pct_of_one_core"] = 100.0 * (cpu - cpu0) / wall;
    int alive = 0;
    for (pid_t p : pids) alive += kill(p, 0) == 0;
    state.counters["alive"] = alive;
    for (int k : keys) {
      if (write(k, "E", 1) != 1) {
      }
      close(k);
    }
    for (pid_t p : pids) {
      int status = 0;
      // Each child is reaped before the directory they run in is removed.
      waitpid(p, &status, 0);
    }
  }
  fs::remove_all(dir);
}
// One iteration is enough, since it already spans the whole idle pause; the manual time leaves out
// starting and ending the sessions.
BENCHMARK(BM_IdleSessions255)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
