#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "harness/scenario.h"
#include "nodes/node_file_io.h"
#include "nodes/node_record.h"
#include "platform/args.h"
#include "players/player_record.h"
#include "players_support.h"
#include "support_wait.h"

using players::PlayerRecord;
using testing::HasSubstr;
using testing::Not;
using testing_zox::Character;
using testing_zox::ReadUsers;
using testing_zox::Scenario;
using testing_zox::WriteRaw;
using testing_zox::WriteUsers;

namespace {

// A character carrying the mark the purge looks for; its other fields are those of an ordinary
// one.
PlayerRecord Killed(const std::string& name) {
  PlayerRecord r = Character(name);
  r.Flags[4] = 1;
  return r;
}

// Builds the file image expected for these records: they are encoded one after another with no
// header and nothing between them.
std::string Bytes(const std::vector<PlayerRecord>& recs) {
  std::string s;
  for (const auto& r : recs) {
    const auto b = players::EncodeRecord(r);
    s.append(b.begin(), b.end());
  }
  return s;
}

// The local screen's rows without their trailing blanks, joined by "\n".
std::string Screen(const Scenario& s) {
  std::string out;
  for (int r = 1; r <= 24; ++r) {
    std::string row = s.Row(r);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out += row + "\n";
  }
  return out;
}

// A maintenance run: the drop file names the caller SYSTEM MAINTENANCE.
int Maintenance(Scenario& s) {
  s.Caller("SYSTEM", "MAINTENANCE");
  return s.Run();
}

// The purge alone, with `beforeReplace` run before NUSERS.MUD replaces
// USERS.MUD.
int PurgeWith(Scenario& s, void (*beforeReplace)()) {
  s.Caller("SYSTEM", "MAINTENANCE");
  return s.Call([&] { players::MaintenancePurge(beforeReplace); });
}

bool Exists(const Scenario& s, const char* name) { return std::filesystem::exists(s.File(name)); }

TEST(Purge, DropsTheKilledAndRenumbersTheRest) {
  Scenario s;
  WriteUsers(s, {Killed("A"), Character("B"), Killed("C"), Character("D")});
  EXPECT_EQ(Maintenance(s), 0);
  EXPECT_THAT(Screen(s), HasSubstr("SYSTEM MAINTENANCE ... HOLD ON ...\n"
                                   "Name ------> A<------ Wird gekillt\n"
                                   "Name ------> B\n"
                                   "Name ------> C<------ Wird gekillt\n"
                                   "Name ------> D\n"
                                   "READY ... Exiting\n"));
  // The survivors close the gaps, so B moves from index 1 to 0 and D from 3 to 1. An index
  // remembered from before a purge no longer fits the file.
  EXPECT_EQ(s.ReadFile("USERS.MUD"), Bytes({Character("B"), Character("D")}));
  EXPECT_FALSE(Exists(s, "NUSERS.MUD"));
  EXPECT_THAT(Screen(s), Not(HasSubstr("Login")));
  // The run has no caller, so nothing may go out on the line; its messages appear on the local
  // screen.
  EXPECT_EQ(s.Sent(), "");
  struct stat st {};
  ASSERT_EQ(stat(s.File("USERS.MUD").c_str(), &st), 0);
  // The purged file is a newly created one, so its mode has to be set again. Without group write
  // access, nodes under another user of the group could not open it.
  EXPECT_EQ(st.st_mode & 0777, 0660u);
}

TEST(Purge, StartedByTheSwitchesFAndH) {
  for (const char* sw : {"/F", "-h"}) {
    Scenario s;
    WriteUsers(s, {Killed("A"), Character("B")});
    s.Args({sw});
    EXPECT_EQ(s.Run(), 0) << sw;
    EXPECT_EQ(s.ReadFile("USERS.MUD"), Bytes({Character("B")})) << sw;
    EXPECT_THAT(Screen(s), HasSubstr("READY ... Exiting\n")) << sw;
  }
}

// Only a run without a caller purges: a caller on the line who carries the
// name gets the title like anybody else, and the file stays as it is.
TEST(Purge, NotForACallerOnTheLine) {
  Scenario s;
  WriteUsers(s, {Killed("A"), Character("B")});
  const std::string before = s.ReadFile("USERS.MUD");
  s.Remote();
  s.Keys("E");
  EXPECT_EQ(Maintenance(s), 0);
  EXPECT_EQ(s.ReadFile("USERS.MUD"), before);
  EXPECT_THAT(Screen(s), Not(HasSubstr("SYSTEM MAINTENANCE ... HOLD ON")));
  EXPECT_THAT(s.Sent(), HasSubstr("gehen?"));
}

TEST(Purge, CopiesSurvivorsByteForByteAndHandlesAnEmptyFile) {
  Scenario s;
  std::string file = Bytes({Character("B"), Character("D")});
  // The name "B" takes bytes 0 and 1, so byte 5 is unused filling. It would be lost if the purge
  // decoded and re-encoded the survivors instead of copying them.
  file[5] = 'x';  // behind the name: kept as it is
  file += "short";  // a torn last record is not copied
  WriteRaw(s, "USERS.MUD", file);
  EXPECT_EQ(Maintenance(s), 0);
  // 798 is two records of 399 bytes; the 5 bytes of the torn one are gone.
  EXPECT_EQ(s.ReadFile("USERS.MUD"), file.substr(0, 798));

  Scenario e;
  WriteUsers(e, {});
  EXPECT_EQ(Maintenance(e), 0);
  EXPECT_THAT(Screen(e), HasSubstr("SYSTEM MAINTENANCE ... HOLD ON ...\nREADY ... Exiting\n"));
  EXPECT_EQ(e.ReadFile("USERS.MUD"), "");
}

TEST(Purge, AMissingPlayerFileEndsWithFileNotFound) {
  Scenario s;
  // The purge must not create the file it misses, although opening the player file in a normal
  // start does.
  EXPECT_EQ(Maintenance(s), 2);
  EXPECT_FALSE(Exists(s, "USERS.MUD"));
}

TEST(Purge, RefusesWhileNodeInfoShowsAPlayer) {
  Scenario s;
  WriteUsers(s, {Killed("A"), Character("B")});
  const std::string before = s.ReadFile("USERS.MUD");
  std::string nodes = s.ReadFile("NODEINFO.MUD");
  for (size_t node : {3, 5}) {
    const std::string name = node == 3 ? "John smith" : "Hung\x1b[2Jup";
    nodes[node * 533] = static_cast<char>(name.size());
    nodes.replace(node * 533 + 1, name.size(), name);
  }
  WriteRaw(s, "NODEINFO.MUD", nodes);
  // The door on node 3 runs (holds its presence lock); node 5's has ended.
  int up[2], down[2];
  ASSERT_EQ(pipe(up), 0);
  ASSERT_EQ(pipe(down), 0);
  const pid_t door = fork();
  if (door == 0) {
    const int fd = nodes::OpenNodeLock(nodes::NodeLockDir(s.File("NODEINFO.MUD").string()), 3, true);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(nodes::kPresenceByte);
    fl.l_len = 1;
    char c = fcntl(fd, F_SETLK, &fl) == 0 ? 1 : 0;
    (void)!write(up[1], &c, 1);
    (void)!read(down[0], &c, 1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(up[0], &c, 1), 1);
  ASSERT_EQ(c, 1);
  EXPECT_EQ(Maintenance(s), players::kPurgeRefused);
  (void)!write(down[1], &c, 1);
  waitpid(door, nullptr, 0);
  for (int fd : {up[0], up[1], down[0], down[1]}) close(fd);
  EXPECT_THAT(Screen(s), HasSubstr("Node 3: John smith is in the game\n"
                                   "Node 5: Hung[2Jup has no door running (zoxzub-setup --free-stale-nodes frees it)\n"));
  EXPECT_EQ(s.ReadFile("USERS.MUD"), before);
  EXPECT_FALSE(Exists(s, "NUSERS.MUD"));
}

TEST(Purge, RefusesWhileANodeHasThePlayerFileOpen) {
  Scenario s;
  WriteUsers(s, {Killed("A"), Character("B")});
  const std::string before = s.ReadFile("USERS.MUD");
  int up[2], down[2];
  ASSERT_EQ(pipe(up), 0);
  ASSERT_EQ(pipe(down), 0);
  const pid_t node = fork();
  if (node == 0) {  // a node sitting at the title screen
    platform::SetArgs({(s.Dir / "zoxzub").string()});
    // Opening the file is enough to hold off the purge, even though this node has neither read nor
    // written a record.
    players::OpenPlayerFile();
    char c = 1;
    (void)!write(up[1], &c, 1);
    (void)!read(down[0], &c, 1);
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(up[0], &c, 1), 1);
  EXPECT_EQ(Maintenance(s), players::kPurgeRefused);
  EXPECT_THAT(Screen(s), HasSubstr("USERS.MUD is in use on a running node\n"));
  EXPECT_EQ(s.ReadFile("USERS.MUD"), before);
  (void)!write(down[1], &c, 1);
  int status = 0;
  waitpid(node, &status, 0);
  // The same purge succeeds once the child has ended and been waited for, so a finished node
  // leaves nothing behind that blocks later runs.
  EXPECT_EQ(Maintenance(s), 0);  // the node is gone
  EXPECT_EQ(ReadUsers(s).size(), 1u);
  for (int fd : {up[0], up[1], down[0], down[1]}) close(fd);
}

TEST(Purge, InterruptedBeforeTheRenameLeavesUsersUntouched) {
  Scenario s;
  WriteUsers(s, {Killed("A"), Character("B"), Character("C")});
  const std::string before = s.ReadFile("USERS.MUD");
  const pid_t pid = fork();
  if (pid == 0) {
    PurgeWith(s, [] { raise(SIGKILL); });
    _exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(s.ReadFile("USERS.MUD"), before);
  EXPECT_EQ(s.ReadFile("NUSERS.MUD"), Bytes({Character("B"), Character("C")}));
  // The next run starts over.
  EXPECT_EQ(Maintenance(s), 0);
  EXPECT_EQ(s.ReadFile("USERS.MUD"), Bytes({Character("B"), Character("C")}));
  EXPECT_FALSE(Exists(s, "NUSERS.MUD"));
}

// True when some process waits for a lock on the file with this inode
// (the kernel lists a blocked request with "->" in /proc/locks).
bool SomebodyWaitsForALockOn(ino_t inode) {
  std::ifstream locks("/proc/locks");
  // A lock line names its file as major:minor:inode. Comparing the end of the word including the
  // colon keeps inode 234 from matching 1234.
  const std::string device = ":" + std::to_string(inode);
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") == std::string::npos) continue;
    std::istringstream words(line);
    for (std::string w; words >> w;)
      if (w.size() > device.size() && w.compare(w.size() - device.size(), device.size(), device) == 0) return true;
  }
  return false;
}

// The hook below captures nothing, so the paths and the child's pid are passed through these
// globals.
std::string gHome;
std::string gUsers;
pid_t gLateNode = -1;

TEST(Purge, ANodeStartingMeanwhileWaitsAndAppendsToTheNewFile) {
  Scenario s;
  WriteUsers(s, {Killed("A"), Character("B"), Killed("C"), Character("D")});
  gHome = (s.Dir / "zoxzub").string();
  gUsers = s.File("USERS.MUD").string();
  EXPECT_EQ(PurgeWith(s, [] {
    gLateNode = fork();
    if (gLateNode == 0) {
      // A real node is a program of its own: it holds none of the purge's
      // open files (their locks belong to those files).
      for (int fd = 3; fd < 1024; ++fd) close(fd);
      platform::SetArgs({gHome});
      try {
        players::OpenPlayerFile();  // waits for the purge
        _exit(players::AppendPlayer(Character("E")) == 2 ? 0 : 1);
      } catch (...) {
        _exit(3);
      }
    }
    // The file is replaced only once the late node waits for the purge.
    struct stat st {};
    stat(gUsers.c_str(), &st);
    EXPECT_TRUE(testing_zox::WaitUntil([&] { return SomebodyWaitsForALockOn(st.st_ino); }));
  }), 0);
  int status = 0;
  ASSERT_GT(gLateNode, 0);
  waitpid(gLateNode, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(s.ReadFile("USERS.MUD"), Bytes({Character("B"), Character("D"), Character("E")}));
}

}  // namespace
