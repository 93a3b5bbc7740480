// Save, registration and purge when the disk is full: a small tmpfs that
// is filled up where the machine lets us mount one, and a file-size limit
// for the door (as a BBS's ulimit gives it) on every machine. The door
// says so on the local screen, ends with exit code 101 and leaves the
// data as it was.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "players/player_record.h"
#include "support_door.h"
#include "support_pty.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_zox::DoorInstallation;
using testing_zox::PtyProcess;
using testing_zox::ReadWhole;
using testing_zox::WriteWhole;

namespace {

enum class Full { Tmpfs, FileSizeLimit };

std::string Name(const testing::TestParamInfo<Full>& p) {
  return p.param == Full::Tmpfs ? "FilledTmpfs" : "FileSizeLimit";
}

// Ten characters, the first three killed (for the purge); 3990 bytes, so
// that one more record does not fit into the file's last page.
std::string TenCharacters() {
  std::string bytes;
  for (int i = 0; i < 10; ++i) {
    players::PlayerRecord r =
        players::NewCharacter(i == 9 ? "JOHN SMITH" : "SPIELER " + std::to_string(i), "GEHEIM", "Zwerg", false);
    r.Flags[4] = i < 3;
    const players::RecordBytes b = players::EncodeRecord(r);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

// An installation with TenCharacters on a full file system: the data files
// on a filled tmpfs (the program is linked there, not copied), or in a
// plain directory when the door is to be started under a file-size limit.
class FullDisk : public testing::TestWithParam<Full> {
 protected:
  void SetUp() override {
    Root = fs::temp_directory_path() / ("zoxzub-full-" + std::to_string(getpid()));
    fs::remove_all(Root);
    fs::create_directories(Root / "fs");
    Made = std::make_unique<DoorInstallation>(Root / "made");
    ASSERT_TRUE(Made->Ok);
    WriteWhole(Made->Dir / "USERS.MUD", TenCharacters());
    if (GetParam() == Full::Tmpfs) {
      if (mount("zoxzub-test", (Root / "fs").c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << "); the file-size limit runs";
      Mounted = true;
      Dir = Root / "fs" / "door";
    } else {
      Dir = Root / "door";
    }
    fs::create_directories(Dir);
    // The programs (the door, the front end, the viewer) stay out of the
    // small file system.
    for (const auto& e : fs::directory_iterator(Made->Dir))
      if (e.path().filename().string().rfind("zoxzub", 0) != 0)
        fs::copy(e.path(), Dir / e.path().filename(), fs::copy_options::recursive);
    fs::create_symlink(fs::path(ZOX_BIN_DIR) / "zoxzub", Dir / "zoxzub");
    if (Mounted) Fill();
    Before = ReadWhole(Dir / "USERS.MUD");
  }

  void TearDown() override {
    if (Mounted) umount2((Root / "fs").c_str(), MNT_DETACH);
    Made.reset();
    std::error_code ec;
    fs::remove_all(Root, ec);
  }

  // Takes every free byte of the tmpfs.
  void Fill() {
    std::ofstream filler(Root / "fs" / "FILLER", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }

  // The door in a pseudo-terminal (its local screen), with the file-size
  // limit `limit` when the disk is not really full.
  std::unique_ptr<PtyProcess> Start(const std::vector<std::string>& args, rlim_t limit) {
    std::vector<std::string> argv{(Dir / "zoxzub").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    if (!Mounted) {
      const rlimit lim{limit, old.rlim_max};
      setrlimit(RLIMIT_FSIZE, &lim);
    }
    auto door = std::make_unique<PtyProcess>(argv, Dir.string());
    setrlimit(RLIMIT_FSIZE, &old);
    return door;
  }

  // The local screen said what failed and why (the terminal gets only the
  // cells that changed, so the words stand apart).
  void ExpectMessage(const PtyProcess& door, const std::string& file) {
    const std::string text = "FATAL ERROR Kann nicht " + file + " Lesen/Schreiben - " +
                             (Mounted ? "Platte voll (101)" : "Datei zu gross (101)");
    size_t at = 0, from = 0;
    while (from < text.size()) {
      const size_t blank = std::min(text.find(' ', from), text.size());
      const std::string word = text.substr(from, blank - from);
      at = door.Output().find(word, at);
      ASSERT_NE(at, std::string::npos) << word << " of " << text << " in " << door.Output();
      from = blank + 1;
    }
    EXPECT_NE(door.Output().rfind("\x1b[?25h"), std::string::npos);  // the terminal is restored
  }

  fs::path Root, Dir;
  std::unique_ptr<DoorInstallation> Made;
  bool Mounted = false;
  std::string Before;
};

TEST_P(FullDisk, RegistrationEndsWithAMessageAndLeavesThePlayerFileAsItWas) {
  // Under the limit: the new record's first bytes fit, the rest does not.
  auto door = Start({"/L"}, 4096);
  ASSERT_TRUE(door->WaitFor("Logon", 10s)) << door->Output();
  door->Send("NEU LING\rLGEHEIM\rJMZwerg\r");
  EXPECT_EQ(door->Wait(30s), 101) << door->Output();
  ExpectMessage(*door, "USERS.MUD");
  EXPECT_EQ(ReadWhole(Dir / "USERS.MUD"), Before);
}

TEST_P(FullDisk, ASaveKeepsTheRecordWholeEitherWay) {
  // JOHN SMITH is the last record (bytes 3591 to 3989); the limit cuts it.
  auto door = Start({"/L"}, 3700);
  ASSERT_TRUE(door->WaitFor("Logon", 10s)) << door->Output();
  // Log in, into the game, a new character form (which saves), then EXIT.
  door->Send("JOHN SMITH\rLGEHEIM\rREIN\rMENU\r10\rJOHN SMITH\rBaecker\rEXIT\r");
  const int code = door->Wait(30s);
  const std::string after = ReadWhole(Dir / "USERS.MUD");
  ASSERT_EQ(after.size(), Before.size());
  EXPECT_EQ(after.substr(0, 9 * players::kRecordSize), Before.substr(0, 9 * players::kRecordSize));
  const players::PlayerRecord john =
      players::DecodeRecord(reinterpret_cast<const uint8_t*>(after.data() + 9 * players::kRecordSize));
  if (Mounted) {
    // A full disk still takes a record written over in place.
    EXPECT_EQ(code, 0) << door->Output();
    EXPECT_EQ(john.Calling, "Baecker");
  } else {
    EXPECT_EQ(code, 101) << door->Output();
    ExpectMessage(*door, "USERS.MUD");
    EXPECT_EQ(after, Before);
  }
}

TEST_P(FullDisk, APurgeEndsWithAMessageAndLeavesTheOldFileAndNoCopy) {
  auto door = Start({"/F"}, 1000);
  EXPECT_EQ(door->Wait(30s), 101) << door->Output();
  ExpectMessage(*door, "NUSERS.MUD");
  EXPECT_EQ(ReadWhole(Dir / "USERS.MUD"), Before);
  EXPECT_FALSE(fs::exists(Dir / "NUSERS.MUD"));
}

INSTANTIATE_TEST_SUITE_P(Full, FullDisk, testing::Values(Full::Tmpfs, Full::FileSizeLimit), Name);

}  // namespace
