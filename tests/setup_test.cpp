// The setup tool's installation: the sysop's own files, failed copies and
// unusable directories.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/scenario.h"
#include "nodes/node_record.h"
#include "nodes_support.h"
#include "tools/setup/setup.h"

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing_zox::ReadNodes;
using testing_zox::Scenario;
using testing_zox::WriteNodes;

namespace {

struct Install {
  Scenario S;
  fs::path Dir = S.Dir / "inst";
  fs::path Skel = S.Dir / "skel";
  setup::SetupOptions Options() {
    const fs::path prog = S.Dir / "prog.stub";
    std::ofstream(prog) << "#!/bin/sh\n";
    return setup::SetupOptions{Dir.string(), prog.string(), Skel.string()};
  }
  void Skeleton(const std::string& rel, const std::string& text) {
    fs::create_directories((Skel / rel).parent_path());
    std::ofstream(Skel / rel, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Files the sysop copied from DOS media in lower case are the door's files
// (it matches names without regard to case): setup keeps them and adds no
// second set beside them.
TEST(Setup, KeepsTheSysopsFilesWhateverTheirCase) {
  Install in;
  in.Skeleton("ZOX!ZUB.CTL", "SYSOPHANDLE Default\r\n");
  in.Skeleton("DOCS/TELHILFE.TXT", "default help\r\n");
  fs::create_directories(in.Dir / "docs");
  std::ofstream(in.Dir / "zox!zub.ctl") << "SYSOPHANDLE Mine\r\n";
  std::ofstream(in.Dir / "docs" / "telhilfe.txt") << "my help\r\n";
  WriteNodes(in.Dir / "nodeinfo.mud", {nodes::NodeRecord{"Karl", "", "Bank"}});
  setup::SetupOptions opt = in.Options();
  opt.LastNode = 3;
  std::vector<std::string> done;
  std::string err;
  ASSERT_TRUE(setup::SetupInstallation(opt, done, err)) << err;
  EXPECT_FALSE(fs::exists(in.Dir / "ZOX!ZUB.CTL"));
  EXPECT_FALSE(fs::exists(in.Dir / "DOCS"));
  EXPECT_FALSE(fs::exists(in.Dir / "NODEINFO.MUD"));
  EXPECT_EQ(Install::Read(in.Dir / "zox!zub.ctl"), "SYSOPHANDLE Mine\r\n");
  EXPECT_EQ(Install::Read(in.Dir / "docs" / "telhilfe.txt"), "my help\r\n");
  const auto recs = ReadNodes(in.Dir / "nodeinfo.mud");
  ASSERT_EQ(recs.size(), 4u);
  EXPECT_EQ(recs[0].NodeName, "Karl");
}

// A copy that fails half-way (here: the file size limit) leaves nothing
// behind, so the next run copies the whole file instead of keeping a cut
// one.
TEST(Setup, AFailedCopyLeavesNoCutFile) {
  Install in;
  const std::string big = "; " + std::string(8000, 'x') + "\r\nSYSOPHANDLE Default\r\n";
  in.Skeleton("ZOX!ZUB.CTL", big);
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit small{2048, 2048};
    setrlimit(RLIMIT_FSIZE, &small);
    std::vector<std::string> done;
    std::string err;
    _exit(setup::SetupInstallation(in.Options(), done, err) ? 0 : 1);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 1);
  EXPECT_FALSE(fs::exists(in.Dir / "ZOX!ZUB.CTL"));
  EXPECT_FALSE(fs::exists(in.Dir / "ZOX!ZUB.CTL.new"));
  std::vector<std::string> done;
  std::string err;
  ASSERT_TRUE(setup::SetupInstallation(in.Options(), done, err)) << err;
  EXPECT_EQ(Install::Read(in.Dir / "ZOX!ZUB.CTL"), big);
}

TEST(Setup, RefusesWhatCouldNotWork) {
  {
    // The door would read a backslash in the directory's name as a
    // separator and never find its files.
    Install in;
    in.Skeleton("ZOX!ZUB.CTL", "x\r\n");
    in.Dir = in.S.Dir / "a\\b";
    std::vector<std::string> done;
    std::string err;
    EXPECT_FALSE(setup::SetupInstallation(in.Options(), done, err));
    EXPECT_THAT(err, HasSubstr("backslash"));
  }
  if (geteuid() != 0) {  // root reads anyway
    // An unreadable part of the skeleton is an incomplete installation.
    Install in;
    in.Skeleton("ZOX!ZUB.CTL", "x\r\n");
    in.Skeleton("DOCS/TELHILFE.TXT", "help\r\n");
    chmod((in.Skel / "DOCS").c_str(), 0);
    std::vector<std::string> done;
    std::string err;
    EXPECT_FALSE(setup::SetupInstallation(in.Options(), done, err));
    EXPECT_THAT(err, HasSubstr("skeleton"));
    chmod((in.Skel / "DOCS").c_str(), 0755);
  }
}

// The programs beside the door come along when they were built, and are
// replaced like the door; one that is missing is no error.
TEST(Setup, InstallsTheFrontEndAndTheViewerBesideTheDoor) {
  Install in;
  in.Skeleton("ZOX!ZUB.CTL", "SYSOPHANDLE Default\r\n");
  setup::SetupOptions opt = in.Options();
  const fs::path telnetd = in.S.Dir / "zoxzub-telnetd";
  std::ofstream(telnetd) << "new front end\n";
  opt.Companions = {telnetd.string(), (in.S.Dir / "zoxzub-spy").string()};
  fs::create_directories(in.Dir);
  std::ofstream(in.Dir / "zoxzub-telnetd") << "old front end\n";
  std::vector<std::string> done;
  std::string err;
  ASSERT_TRUE(setup::SetupInstallation(opt, done, err)) << err;
  EXPECT_EQ(Install::Read(in.Dir / "zoxzub-telnetd"), "new front end\n");
  EXPECT_EQ(fs::status(in.Dir / "zoxzub-telnetd").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_FALSE(fs::exists(in.Dir / "zoxzub-spy"));
  EXPECT_THAT(done, ::testing::Contains((in.Dir / "zoxzub-telnetd").string()));
}

TEST(Setup, InstallsTheWebPageAsWebAndReplacesItsFiles) {
  Install in;
  in.Skeleton("ZOX!ZUB.CTL", "SYSOPHANDLE Default\r\n");
  setup::SetupOptions opt = in.Options();
  const fs::path page = in.S.Dir / "web";
  fs::create_directories(page);
  std::ofstream(page / "index.html") << "new page\n";
  std::ofstream(page / "zoxzub.js") << "new script\n";
  // A sysop's folder of another case keeps its name; its files are replaced.
  fs::create_directories(in.Dir / "web");
  std::ofstream(in.Dir / "web" / "index.html") << "old page\n";
  opt.WebPage = page.string();
  std::vector<std::string> done;
  std::string err;
  ASSERT_TRUE(setup::SetupInstallation(opt, done, err)) << err;
  EXPECT_EQ(Install::Read(in.Dir / "web" / "index.html"), "new page\n");
  EXPECT_EQ(Install::Read(in.Dir / "web" / "zoxzub.js"), "new script\n");
  EXPECT_FALSE(fs::exists(in.Dir / "WEB"));
  EXPECT_EQ(fs::status(in.Dir / "web" / "zoxzub.js").permissions() & fs::perms::others_read, fs::perms::others_read);
  // Without a built page there is none to install.
  fs::remove_all(page);
  ASSERT_TRUE(setup::SetupInstallation(opt, done, err)) << err;
  EXPECT_EQ(Install::Read(in.Dir / "web" / "index.html"), "new page\n");
}
}  // namespace
