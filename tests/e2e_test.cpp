// The real program, started from an installation made by the setup tool,
// in a pseudo-terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support_pty.h"
#include "support_wait.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_zox::PtyProcess;

namespace {

struct Installation {
  Installation() {
    Dir = fs::temp_directory_path() / ("zoxzub-e2e-" + std::to_string(getpid()));
    fs::remove_all(Dir);
    const std::string cmd = std::string(ZOX_BIN_DIR) + "/zoxzub-setup " + Dir.string() + " >/dev/null";
    Ok = std::system(cmd.c_str()) == 0;
  }
  ~Installation() { fs::remove_all(Dir); }
  fs::path Dir;
  bool Ok = false;
};

TEST(EndToEnd, LocalLogonShowsTheTitleAndEQuitsWithTheFarewell) {
  Installation inst;
  ASSERT_TRUE(inst.Ok);
  ASSERT_TRUE(fs::exists(inst.Dir / "zoxzub"));
  ASSERT_EQ(fs::file_size(inst.Dir / "NODEINFO.MUD"), 256u * 533u);

  PtyProcess door({(inst.Dir / "zoxzub").string(), "/L"}, inst.Dir.string());
  ASSERT_TRUE(door.WaitFor("Logon", testing_zox::kPatience)) << door.Output();
  door.Send("\r");  // Enter at the local logon: the sysop plays
  ASSERT_TRUE(door.WaitFor("Adventure", testing_zox::kPatience)) << door.Output();
  ASSERT_TRUE(door.WaitFor("Weilchen", testing_zox::kPatience)) << door.Output();  // the title after the banner's second
  door.Send("E");
  EXPECT_EQ(door.Wait(20s), 0);
  // The renderer draws changed cells only, so words stand apart.
  const std::string& out = door.Output();
  size_t at = 0;
  for (const char* word : {"Thanx", "Playing", "CARRIER", "<Reingelegt>", "ZOX!ZUB"}) {
    at = out.find(word, at);
    ASSERT_NE(at, std::string::npos) << word;
  }
  // the terminal was left usable: cursor shown again, attributes reset
  EXPECT_NE(door.Output().rfind("\x1b[?25h"), std::string::npos);
}

TEST(EndToEnd, SignalsEndTheSessionAndRestoreTheTerminal) {
  struct Case {
    int Signal;
    int Exit;
  } cases[] = {{SIGTERM, 128 + SIGTERM}, {SIGINT, 128 + SIGINT}, {SIGHUP, 0}};
  Installation inst;
  ASSERT_TRUE(inst.Ok);
  for (const auto& c : cases) {
    PtyProcess door({(inst.Dir / "zoxzub").string(), "/L"}, inst.Dir.string());
    ASSERT_TRUE(door.WaitFor("Logon", testing_zox::kPatience)) << door.Output();
    door.Send("\r");  // Enter at the local logon
    ASSERT_TRUE(door.WaitFor("Adventure", testing_zox::kPatience)) << door.Output();
    ASSERT_TRUE(door.WaitFor("Weilchen", testing_zox::kPatience)) << door.Output();  // at the title's key wait
    kill(door.Pid(), c.Signal);
    EXPECT_EQ(door.Wait(10s), c.Exit) << c.Signal;
    EXPECT_NE(door.Output().rfind("\x1b[?25h"), std::string::npos) << c.Signal;
  }
}

}  // namespace
