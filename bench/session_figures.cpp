// Measures a real local session in a pseudo-terminal: time from exec to
// the first byte on the terminal, beside bsdgames' adventure
// (/usr/games/adventure, when it is there) started in turns with it; time
// from exec to the start-up banner, processor time while idling at the
// title's key wait, and peak resident memory.
//
//   build/bin/zoxzub-figures [--idle SECONDS] [--runs N]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/options.h"
#include "bench_support.h"
#include "support_pty.h"

namespace fs = std::filesystem;
using namespace std::chrono;
using testing_zox::PtyProcess;

namespace {
constexpr const char* kBanner = "Adventure";
constexpr const char* kAdventure = "/usr/games/adventure";

using bench_support::CpuSeconds;

// Milliseconds from the start of `cmd` to its first byte on the terminal.
double FirstByteMs(const std::vector<std::string>& cmd, const std::string& dir) {
  auto t0 = steady_clock::now();
  PtyProcess p(cmd, dir);
  if (!p.WaitForOutput(seconds(10))) return -1;
  return duration<double, std::milli>(steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

long PeakRssKb(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

void Help() {
  std::printf(
      "usage: zoxzub-figures [--idle SECONDS] [--runs N]\n"
      "Starts a local door in a pseudo-terminal: exec to the first byte (beside\n"
      "/usr/games/adventure when it is there), exec to the banner, the processor\n"
      "time while it idles at the title's key wait, its peak resident memory.\n"
      "  --idle SECONDS  how long it idles (default 10)\n"
      "  --runs N        starts timed to the first byte and to the banner (default 20)\n"
      "  -h, --help      this text\n");
}

int Usage(const std::string& what) { return base::UsageError("zoxzub-figures", what); }
}  // namespace

int main(int argc, char** argv) {
  enum { kIdle = 256, kRuns };
  static const option kOptions[] = {
      {"idle", required_argument, nullptr, kIdle},
      {"runs", required_argument, nullptr, kRuns},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  long idleSeconds = 10, runs = 20;
  auto take = [&](int c, const char* value) -> std::string {
    if (c == kIdle && !base::ParseNumber(value, 0, 3600, idleSeconds)) return "--idle takes seconds from 0 to 3600";
    if (c == kRuns && !base::ParseNumber(value, 1, 10000, runs)) return "--runs takes a number from 1 to 10000";
    return "";
  };
  if (const int code = base::ReadOptions(argc, argv, "zoxzub-figures", kOptions, "h", Help, take); code >= 0)
    return code;
  if (optind < argc) return Usage("no operand expected, not '" + std::string(argv[optind]) + "'");
  const fs::path dir = fs::temp_directory_path() / ("zoxzub-figures-" + std::to_string(getpid()));
  const std::string setup = std::string(ZOX_BIN_DIR) + "/zoxzub-setup " + dir.string() + " >/dev/null";
  if (std::system(setup.c_str()) != 0) {
    std::fprintf(stderr, "setup failed\n");
    return 1;
  }
  const std::vector<std::string> cmd{(dir / "zoxzub").string(), "/L"};

  // The door and the adventure in turns, so that both see the machine
  // alike.
  const bool adventure = fs::exists(kAdventure);
  std::vector<double> doorFirst, adventureFirst;
  for (long i = 0; i < runs; ++i) {
    doorFirst.push_back(FirstByteMs(cmd, dir.string()));
    if (adventure) adventureFirst.push_back(FirstByteMs({kAdventure}, dir.string()));
  }

  std::vector<double> startMs;
  for (int i = 0; i < runs; ++i) {
    auto t0 = steady_clock::now();
    PtyProcess door(cmd, dir.string());
    door.Send("\r");  // typed ahead: Enter at the local logon box
    if (!door.WaitFor(kBanner, seconds(10))) {
      std::fprintf(stderr, "no banner\n");
      return 1;
    }
    startMs.push_back(duration<double, std::milli>(steady_clock::now() - t0).count());
  }
  std::sort(startMs.begin(), startMs.end());

  PtyProcess door(cmd, dir.string());
  door.Send("\r");
  door.WaitFor(kBanner, seconds(10));
  door.Drain(milliseconds(1500));  // banner pause, then the title's key wait
  const double cpu0 = CpuSeconds(door.Pid());
  auto t0 = steady_clock::now();
  door.Drain(seconds(idleSeconds));
  const double wall = duration<double>(steady_clock::now() - t0).count();
  const double cpu = CpuSeconds(door.Pid()) - cpu0;
  const long rss = PeakRssKb(door.Pid());
  door.Send("E");
  const int rc = door.Wait(seconds(20));
  fs::remove_all(dir);

  std::printf("exec to first byte: door median %.2f ms", Median(doorFirst));
  if (adventure) std::printf(", adventure median %.2f ms", Median(adventureFirst));
  std::printf(" over %ld runs each\n", runs);
  std::printf("exec to banner: median %.2f ms, max %.2f ms over %ld runs\n", startMs[startMs.size() / 2],
              startMs.back(), runs);
  std::printf("idle at key wait: %.3f s processor in %.1f s = %.2f%% of one core\n", cpu, wall,
              100.0 * cpu / wall);
  std::printf("peak resident memory: %ld KiB (%.2f MiB)\n", rss, rss / 1024.0);
  std::printf("exit code after E: %d\n", rc);
  return rc == 0 ? 0 : 1;
}
