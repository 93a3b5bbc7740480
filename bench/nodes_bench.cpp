// The node file at its fullest: SAY with all 256 records in use, and 255
// real door processes idling at a key wait on one machine.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "door/door.h"
#include "nodes/node_record.h"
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

// Fills every record before logging in, so that each SAY meets a full node file. Only the SayToAll
// loop is timed; building the file and logging in come before it.
void BM_SayWith256NodesInUse(benchmark::State& state) {
  const fs::path dir = TempDir("say");
  {
    // The stream lives in its own block: its end flushes and closes the file before NodeLogin
    // needs the records.
    std::ofstream out(dir / "NODEINFO.MUD", std::ios::binary | std::ios::trunc);
    for (uint32_t i = 0; i < nodes::kMaxNodes; ++i) {
      const auto b = nodes::EncodeNode({"Player " + std::to_string(i), "", "Mainstreet"});
      out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
  }
  platform::SetArgs({(dir / "zoxzub").string()});
  door::gDoor.Config.NodeNumber = 1;
  session::gSession.PlayerName = "JOHN SMITH";
  session::gSession.Player.Location = "Mainstreet";
  nodes::NodeLogin();
  for (auto _ : state) nodes::SayToAll("HALLO AN ALLE");
  // Record 255 is the last of the 256, so finding the text there shows that the message got to the
  // end of the file. The sender's name is expected in the form NameCase gives, John smith from
  // JOHN SMITH.
  if (!nodes::ReadNode(255) || nodes::gNode.NodeMessage != "John smith said HALLO AN ALLE")
    state.SkipWithError("the message did not arrive");
  nodes::CloseNodeFile();
  fs::remove_all(dir);
}
BENCHMARK(BM_SayWith256NodesInUse)->Unit(benchmark::kMillisecond);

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
