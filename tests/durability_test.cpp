// Nothing lost when doors die: real door processes killed at random
// moments (SIGKILL) while they register, save and send node messages,
// and maintenance runs killed while they rewrite the player file. The
// seed of each run is printed, so a failing schedule can be replayed
// (ZOX_KILL_SEED=n).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "nodes/node_record.h"
#include "players/player_record.h"
#include "support_door.h"
#include "base/text.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_zox::DoorInstallation;
using testing_zox::PipeDoor;
using testing_zox::ReadWhole;
using testing_zox::WriteWhole;
using Clock = std::chrono::steady_clock;

namespace {

uint32_t Seed() {
  if (const char* s = std::getenv("ZOX_KILL_SEED")) return static_cast<uint32_t>(std::strtoul(s, nullptr, 10));
  return static_cast<uint32_t>(std::random_device{}());
}

fs::path TempDir(const std::string& what) {
  return fs::temp_directory_path() / ("zoxzub-" + what + "-" + std::to_string(getpid()));
}

// What the test knows of one player, from what his doors showed him.
struct Player {
  std::string Name;  // as the BBS hands it over
  uint8_t Node = 0;
  bool Registered = false;  // the game was entered after the registration
  int AckedMark = -1;       // the calling "C<n>" of the last save he saw done
  int NextMark = 0;         // every save sets a new calling
};

// One door process of one player, driven by what it shows.
struct Life {
  Player* Who = nullptr;
  std::unique_ptr<PipeDoor> Door;
  size_t Scan = 0;
  Clock::time_point KillAt;
  enum class Doing { Nothing, Registering, Saving } Pending = Doing::Nothing;
  int PendingMark = -1;
  int Round = 0;
};

std::string Mark(int n) { return "C" + std::to_string(n); }

// Answers the prompt that appears next in the output; false when nothing
// new is there.
bool Step(Life& l, std::mt19937& rng, std::set<std::string>& sentTexts, const std::vector<Player>& all) {
  static const char* kTriggers[] = {"Gib dein PW", "Neuer User ? (J/N/Q)", "(M)aennlich", "Deine gewuenschte Rasse",
                                    "Neue Nachricht:", "Name [", "Node: ", "Nahricht [", "nen Preview",
                                    "Was willste nu? "};
  const std::string& out = l.Door->Output();
  size_t best = std::string::npos;
  int which = -1;
  for (int i = 0; i < int(std::size(kTriggers)); ++i) {
    const size_t at = out.find(kTriggers[i], l.Scan);
    if (at < best) best = at, which = i;
  }
  if (which < 0) return false;
  l.Scan = best + std::strlen(kTriggers[which]);
  Player& p = *l.Who;
  if (std::getenv("ZOX_KILL_TRACE")) std::printf("node %d: %s\n", p.Node, kTriggers[which]);
  switch (which) {
    case 0: l.Door->Send("GEHEIM\r"); break;
    case 1: l.Door->Send("J"); break;
    case 2: l.Door->Send("M"); break;
    case 3:
      l.Pending = Life::Doing::Registering;
      l.PendingMark = p.NextMark++;
      l.Door->Send(Mark(l.PendingMark) + "\r");
      break;
    case 4: l.Door->Send("\r"); break;
    case 5:
      l.Pending = Life::Doing::Saving;
      l.PendingMark = p.NextMark++;
      l.Door->Send(p.Name + "\r" + Mark(l.PendingMark) + "\r");
      break;
    case 6: l.Door->Send(std::to_string(all[rng() % all.size()].Node) + "\r"); break;
    case 7: {
      const std::string text = p.Name + " NR " + std::to_string(l.Round++);
      sentTexts.insert(text);
      l.Door->Send(text + "\r");
      break;
    }
    case 8: l.Door->Send("REIN\r"); break;  // the town gate: into the game
    default:
      // In the room: what was asked for before is done.
      if (l.Pending == Life::Doing::Registering) p.Registered = true;
      if (l.Pending != Life::Doing::Nothing) p.AckedMark = l.PendingMark;
      l.Pending = Life::Doing::Nothing;
      l.Door->Send(rng() % 2 ? "MENU\r10\r" : "MENU\r11\r");
      break;
  }
  return true;
}

void CheckUsers(const fs::path& file, const std::vector<Player>& players, uint32_t seed) {
  const std::string bytes = ReadWhole(file);
  ASSERT_EQ(bytes.size() % players::kRecordSize, 0u) << "a cut record, seed " << seed;
  std::map<std::string, players::PlayerRecord> byName;
  for (size_t at = 0; at < bytes.size(); at += players::kRecordSize) {
    const players::PlayerRecord r = players::DecodeRecord(reinterpret_cast<const uint8_t*>(bytes.data() + at));
    EXPECT_TRUE(byName.emplace(r.Name, r).second) << "twice: " << r.Name << ", seed " << seed;
    EXPECT_EQ(r.Password, "GEHEIM") << r.Name << ", seed " << seed;
  }
  for (const Player& p : players) {
    const auto it = byName.find(p.Name);
    if (p.Registered) {
      ASSERT_NE(it, byName.end()) << "registration lost: " << p.Name << ", seed " << seed;
    }
    if (it == byName.end()) continue;
    const std::string& calling = it->second.Calling;
    ASSERT_EQ(calling[0], 'C') << calling;
    const int stored = std::atoi(calling.c_str() + 1);
    // The last save the player saw done, or one he asked for after it.
    EXPECT_GE(stored, p.AckedMark) << "save lost: " << p.Name << ", seed " << seed;
    EXPECT_LT(stored, p.NextMark) << p.Name << ", seed " << seed;
  }
}

void CheckNodes(const fs::path& file, const std::vector<Player>& players, const std::set<std::string>& texts,
                uint32_t seed) {
  const std::string bytes = ReadWhole(file);
  ASSERT_EQ(bytes.size(), 256u * nodes::kNodeRecordSize) << "seed " << seed;
  std::set<std::string> names{std::string(nodes::kLoggedOut)};
  for (const Player& p : players) names.insert(base::NameCase(p.Name));
  for (size_t at = 0; at < bytes.size(); at += nodes::kNodeRecordSize) {
    const nodes::NodeRecord r = nodes::DecodeNode(reinterpret_cast<const uint8_t*>(bytes.data() + at));
    EXPECT_TRUE(names.count(r.NodeName)) << "node " << at / nodes::kNodeRecordSize << ": " << r.NodeName
                                         << ", seed " << seed;
    EXPECT_TRUE(r.NodeMessage.empty() || texts.count(r.NodeMessage))
        << "node " << at / nodes::kNodeRecordSize << ": " << r.NodeMessage << ", seed " << seed;
  }
}

TEST(KillMidWrite, DataFilesHoldWholeRecordsAndEverySaveThePlayerSaw) {
  const uint32_t seed = Seed();
  std::printf("kill schedule seed %u (ZOX_KILL_SEED=%u replays it)\n", seed, seed);
  std::mt19937 rng(seed);
  DoorInstallation inst(TempDir("kill"));
  ASSERT_TRUE(inst.Ok);
  // The players answer each prompt once, as it appears: nothing may come
  // to a waiting prompt unasked (that is tried on its own).
  inst.Control({"BBSTYPE DOORSYS", "LINE STDIO", "NOTIFY OFF"});

  std::vector<Player> players;
  for (char c : std::string("ABCD")) {
    Player p;
    p.Name = std::string("KILL") + c + " TEST";
    p.Node = static_cast<uint8_t>(players.size() + 1);
    players.push_back(p);
  }
  std::set<std::string> texts;
  std::vector<Life> lives(players.size());
  constexpr int kKills = 28;
  int kills = 0, started = 0;
  const auto deadline = Clock::now() + 90s;
  while (kills < kKills && Clock::now() < deadline) {
    for (size_t i = 0; i < lives.size(); ++i) {
      Life& l = lives[i];
      if (!l.Door && started < kKills) {
        l = Life{};
        l.Who = &players[i];
        const std::string drop = inst.DropFor("node" + std::to_string(l.Who->Node), l.Who->Name);
        l.Door = std::make_unique<PipeDoor>(
            std::vector<std::string>{inst.Program(), drop, "/N" + std::to_string(l.Who->Node)}, inst.Dir.string());
        ASSERT_TRUE(l.Door->Started());
        l.Door->Send("L");  // the title's key, read once the banner has gone
        // The banner takes a second; after it the door logs in, registers,
        // saves and sends messages as fast as it is answered.
        l.KillAt = Clock::now() + std::chrono::milliseconds(900 + rng() % 2200);
        ++started;
      }
      if (!l.Door) continue;
      l.Door->Poll(1);
      while (Step(l, rng, texts, players)) {
      }
      if (Clock::now() >= l.KillAt) {
        l.Door->Kill();
        l.Door.reset();
        ++kills;
      }
    }
  }
  for (Life& l : lives)
    if (l.Door) l.Door->Kill();
  ASSERT_EQ(kills, kKills) << "seed " << seed;

  CheckUsers(inst.Dir / "USERS.MUD", players, seed);
  CheckNodes(inst.Dir / "NODEINFO.MUD", players, texts, seed);
  int saves = 0;
  for (const Player& p : players) saves += p.AckedMark + 1;
  // The schedule must have reached the writes it is about.
  EXPECT_GT(saves, int(players.size())) << "seed " << seed;
  EXPECT_FALSE(texts.empty()) << "seed " << seed;
}

// A file of `n` records, every third one killed (to be purged).
std::string PlayerFile(int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) {
    players::PlayerRecord r = players::NewCharacter("SPIELER " + std::to_string(i), "GEHEIM", "Zwerg", false);
    r.Flags[4] = i % 3 == 0;
    const players::RecordBytes b = players::EncodeRecord(r);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

std::string Survivors(const std::string& bytes) {
  std::string out;
  for (size_t at = 0; at < bytes.size(); at += players::kRecordSize)
    if (bytes[at + players::offs::Flags + 4] == 0) out.append(bytes, at, players::kRecordSize);
  return out;
}

TEST(KillMidWrite, AnInterruptedPurgeLeavesTheOldFileOrTheNewOne) {
  const uint32_t seed = Seed();
  std::printf("kill schedule seed %u (ZOX_KILL_SEED=%u replays it)\n", seed, seed);
  std::mt19937 rng(seed);
  DoorInstallation inst(TempDir("purgekill"));
  ASSERT_TRUE(inst.Ok);
  const fs::path users = inst.Dir / "USERS.MUD", fresh = inst.Dir / "NUSERS.MUD";
  const std::string before = PlayerFile(8000);
  const std::string after = Survivors(before);
  auto purge = [&] {
    return std::make_unique<PipeDoor>(std::vector<std::string>{inst.Program(), "/F"}, inst.Dir.string());
  };
  // How long an uninterrupted rewrite takes, from NUSERS.MUD's creation.
  WriteWhole(users, before);
  fs::remove(fresh);
  auto whole = purge();
  while (!fs::exists(fresh) && !whole->Ended()) whole->Poll(0);
  const auto began = Clock::now();
  ASSERT_EQ(whole->Wait(30s), 0);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began).count();
  ASSERT_EQ(ReadWhole(users), after);

  int replaced = 0, kept = 0;
  for (int round = 0; round < 12; ++round) {
    WriteWhole(users, before);
    auto door = purge();
    // A purge may run to its end before this process looks (a loaded
    // machine): then it has ended, and the new file is there.
    while (!fs::exists(fresh) && !door->Ended()) door->Poll(0);
    // Anywhere from the copy's start to a little after the rewrite's end.
    const auto at = Clock::now() + std::chrono::microseconds(rng() % (span + span / 4 + 1));
    while (Clock::now() < at) door->Poll(0);
    door->Kill();
    const std::string now = ReadWhole(users);
    ASSERT_TRUE(now == before || now == after) << "round " << round << ": " << now.size() << " bytes, seed " << seed;
    (now == after ? replaced : kept)++;
    fs::remove(fresh);  // what an interrupted run leaves; the next one overwrites it anyway
  }
  std::printf("%d interrupted purges left the old file, %d the new one\n", kept, replaced);
}

}  // namespace
