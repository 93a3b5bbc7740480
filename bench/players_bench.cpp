// The player file at its largest: 65,535 records (about 26 MB). The login
// finds the last record, beside a plain read of the file in the blocks the
// scan reads, with no other node and with 255 doors holding the file open
// (each holds its session lock, and with claims the hold on the character
// it plays: 1 in the claims beside the file, 2 in USERS.MUD itself as
// before); a save beside a plain write of a record, the same ways; the
// user list writes its first screen of 21 names and asks "Mehr? J/N".
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "door/door.h"
#include "platform/args.h"
#include "platform/clock.h"
#include "platform/datafile.h"
#include "platform/console.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "players/player_record.h"
#include "session/state.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kRecords = 65535;

// The keyboard notes when the list first waits for a key, then answers
// N and Enter.
struct TimingKeyboard : platform::Keyboard {
  // Only the first call after Reset takes the time; later polls must not move it, or the answering
  // of the question would be measured too.
  bool KeyPressed() override {
    if (!Asked) {
      Asked = true;
      FirstAsk = Clock::now();
    }
    return Pos < Keys.size();
  }
  // Gives 0 once both keys are used up; from then on Closed reports true.
  uint8_t ReadKey() override { return Pos < Keys.size() ? static_cast<uint8_t>(Keys[Pos++]) : 0; }
  bool Closed() const override { return Pos >= Keys.size(); }
  // FirstAsk may stay stale, because the next KeyPressed overwrites it while Asked is false.
  void Reset() {
    Asked = false;
    Pos = 0;
  }
  std::string Keys = "N\r";
  size_t Pos = 0;
  bool Asked = false;
  Clock::time_point FirstAsk;
};

// Writes the player file, then points the platform at its own screen, keyboard and clock. The
// platform holds pointers to these members, so the object must stay in place until the destructor
// has unhooked them.
struct Installation {
  Installation() {
    Dir = fs::temp_directory_path() / ("zoxzub-bench-" + std::to_string(getpid()));
    fs::create_directories(Dir);
    std::ofstream out(Dir / "USERS.MUD", std::ios::binary | std::ios::trunc);
    for (uint32_t i = 0; i < kRecords; ++i) {
      // Only the last record, index 65534, carries the name and password that the login looks for,
      // so a search from the front has to pass all the others.
      const bool last = i + 1 == kRecords;
      const players::PlayerRecord r =
          players::NewCharacter(last ? "JOHN SMITH" : "PLAYER NUMBER " + std::to_string(i), last ? "pw" : "x",
                                "Zwerg", i % 2 == 0);
      const auto b = players::EncodeRecord(r);
      out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // Closed by hand, as the stream would otherwise live to the end of the constructor and
    // OpenPlayerFile could meet a file with bytes still unflushed.
    out.close();
    platform::SetArgs({(Dir / "zoxzub").string()});
    platform::WirePc(&Screen, &Keys, nullptr);
    platform::SetSystemClock(&Time);
    players::OpenPlayerFile();
  }
  ~Installation() {
    players::ClosePlayerFile();
    platform::WirePc(nullptr, nullptr, nullptr);
    platform::SetSystemClock(nullptr);
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    fs::remove_all(Dir, ec);
  }
  fs::path Dir;
  platform::Console Screen;
  TimingKeyboard Keys;
  platform::VirtualClock Time;
};

// Built on the first call and shared by both benchmarks, so the big file is written once, before
// the timed loops start.
Installation& Install() {
  static Installation inst;
  return inst;
}

// How the other doors hold the characters they play (records 1 to n).
enum Claims { kNoClaims = 0, kClaimsBeside = 1, kClaimsInUsersMud = 2 };

// Open files of USERS.MUD holding the session lock, as running doors do;
// each holds its character in the claims beside the file, or, as doors
// did before, on a byte far behind the end of USERS.MUD itself
// (0x7FFE0000 + index).
struct OtherDoors {
  explicit OtherDoors(const fs::path& users, int n, int64_t claims = kNoClaims) {
    if (claims == kClaimsBeside) fs::create_directories(users.parent_path() / "TEMP");
    for (int i = 0; i < n; ++i) {
      const int fd = open(users.c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0 || !platform::LockRange(fd, F_RDLCK, players::kSessionLockByte, 1, false)) continue;
      Fds.push_back(fd);
      ++Doors;
      if (claims == kNoClaims) continue;
      if (claims == kClaimsInUsersMud) {
        Claims += platform::LockRange(fd, F_WRLCK, 0x7FFE0000 + i + 1, 1, false);
        continue;
      }
      const int claim = open((users.parent_path() / "TEMP" / players::kClaimFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
      if (claim < 0) continue;
      Fds.push_back(claim);
      Claims += platform::LockRange(claim, F_WRLCK, i + 1, 1, false);
    }
  }
  ~OtherDoors() {
    for (int fd : Fds) close(fd);
  }
  std::vector<int> Fds;
  int Doors = 0, Claims = 0;
};

void BM_LoginFindsTheLastOf65535(benchmark::State& state) {
  Installation& inst = Install();
  OtherDoors others(inst.Dir / "USERS.MUD", int(state.range(0)), state.range(1));
  for (auto _ : state) {
    const int64_t index = players::FindPlayer("JOHN SMITH", "pw");
    if (index != kRecords - 1) state.SkipWithError("last record not found");
    benchmark::DoNotOptimize(index);
  }
  state.counters["other_doors"] = double(others.Doors);
  state.counters["claims"] = double(others.Claims);
}
BENCHMARK(BM_LoginFindsTheLastOf65535)
    ->Args({0, 0})
    ->Args({255, 0})
    ->Args({255, kClaimsBeside})
    ->Args({255, kClaimsInUsersMud})
    ->ArgNames({"doors", "claims"})
    ->Unit(benchmark::kMillisecond);

// A save of the player's record (the one in the middle of the file).
void BM_SavePlayer(benchmark::State& state) {
  Installation& inst = Install();
  OtherDoors others(inst.Dir / "USERS.MUD", int(state.range(0)), state.range(1));
  session::gSession.RecordIndex = int32_t(kRecords / 2);
  players::ReloadPlayer();
  for (auto _ : state) players::SavePlayer();
  state.counters["other_doors"] = double(others.Doors);
  state.counters["claims"] = double(others.Claims);
}
BENCHMARK(BM_SavePlayer)
    ->Args({0, 0})
    ->Args({255, 0})
    ->Args({255, kClaimsBeside})
    ->Args({255, kClaimsInUsersMud})
    ->ArgNames({"doors", "claims"})
    ->Unit(benchmark::kMicrosecond);

// Its floor: the same record read and written, without locks.
void BM_PlainRecordReadAndWrite(benchmark::State& state) {
  Installation& inst = Install();
  const int fd = open((inst.Dir / "USERS.MUD").c_str(), O_RDWR | O_CLOEXEC);
  players::RecordBytes b{};
  const off_t at = off_t(kRecords / 2) * off_t(players::kRecordSize);
  for (auto _ : state) {
    if (pread(fd, b.data(), b.size(), at) != ssize_t(b.size()) || pwrite(fd, b.data(), b.size(), at) != ssize_t(b.size()))
      state.SkipWithError("read or write failed");
  }
  close(fd);
}
BENCHMARK(BM_PlainRecordReadAndWrite)->Unit(benchmark::kMicrosecond);

// The floor of the login: the same file read in blocks of 16 records, the
// scan's blocks, without locks or a look at the records.
void BM_PlainBlockReadOf65535(benchmark::State& state) {
  Installation& inst = Install();
  const int fd = open((inst.Dir / "USERS.MUD").c_str(), O_RDONLY | O_CLOEXEC);
  std::vector<uint8_t> block(16 * players::kRecordSize);
  for (auto _ : state) {
    size_t total = 0;
    for (off_t at = 0;; at += off_t(block.size())) {
      const ssize_t got = pread(fd, block.data(), block.size(), at);
      if (got <= 0) break;
      total += size_t(got);
    }
    benchmark::DoNotOptimize(total);
  }
  close(fd);
}
BENCHMARK(BM_PlainBlockReadOf65535)->Unit(benchmark::kMillisecond);

void BM_UserListFirstScreenOf65535(benchmark::State& state) {
  Installation& inst = Install();
  for (auto _ : state) {
    // Rewinds the keys and clears Asked; without it the second iteration would find no answers and
    // an old time.
    inst.Keys.Reset();
    const auto start = Clock::now();
    try {
      players::UserList();
    } catch (const platform::HaltRequest&) {
    }
    if (!inst.Keys.Asked) state.SkipWithError("the list never asked");
    // Counts from the call to the first poll for a key, so the answers and the way out of the list
    // are left out.
    state.SetIterationTime(std::chrono::duration<double>(inst.Keys.FirstAsk - start).count());
  }
}
BENCHMARK(BM_UserListFirstScreenOf65535)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
