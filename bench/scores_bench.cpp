// The score bulletins of the largest player file, 65,535 records (about
// 26 MB): the ranking read and drawn as the board's ANSI bulletin and as
// the web page, the ten best and everyone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "players/player_record.h"
#include "players/scores.h"

namespace {
namespace fs = std::filesystem;

constexpr uint32_t kRecords = 65535;

struct PlayerFile {
  PlayerFile() {
    // The process id in the name keeps two runs at the same time out of each other's files.
    Dir = fs::temp_directory_path() / ("zoxzub-bench-scores-" + std::to_string(getpid()));
    fs::create_directories(Dir);
    // The stream is local to the constructor, so its end flushes and closes the file before a
    // benchmark reads it.
    std::ofstream out(Dir / "USERS.MUD", std::ios::binary | std::ios::trunc);
    for (uint32_t i = 0; i < kRecords; ++i) {
      players::PlayerRecord r = players::NewCharacter("PLAYER NUMBER " + std::to_string(i), "x", "Zwerg", i % 2);
      // The unsigned product wraps at 2^32 before the remainder is taken, so it stays in 0 to
      // 99999: i = 1 gives 35761, i = 2 gives 4226.
      r.Experience = int32_t((i * 2654435761u) % 100000);  // scattered, with ties
      r.Money = int32_t(i % 977);
      r.Mission = uint8_t(i % 14);
      const auto b = players::EncodeRecord(r);
      out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
  }
  ~PlayerFile() {
    // With an error code remove_all reports a failure there instead of throwing, which would
    // terminate the program from a destructor.
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  fs::path Dir;
};

// The first call writes the file; later calls share it, and it goes at program exit.
const std::string& Dir() {
  static PlayerFile file;
  static const std::string dir = file.Dir.string();
  return dir;
}

void BM_ScoresAnsiTop10Of65535(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(players::RenderAnsi(players::ReadRanking(Dir(), 10)));
}
BENCHMARK(BM_ScoresAnsiTop10Of65535)->Unit(benchmark::kMillisecond);

void BM_ScoresHtmlTop10Of65535(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(players::RenderHtml(players::ReadRanking(Dir(), 10)));
}
BENCHMARK(BM_ScoresHtmlTop10Of65535)->Unit(benchmark::kMillisecond);

void BM_ScoresHtmlAllOf65535(benchmark::State& state) {
  // The limit 0 stands for everyone, so the page gets a row for each record.
  for (auto _ : state) benchmark::DoNotOptimize(players::RenderHtml(players::ReadRanking(Dir(), 0)));
}
BENCHMARK(BM_ScoresHtmlAllOf65535)->Unit(benchmark::kMillisecond);

}  // namespace
