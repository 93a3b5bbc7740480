// The command lines of the programs beside the door: --help on standard
// output, every mistake named on standard error with exit code 2 before
// anything is done, options before and after the operand, values joined
// with '='.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "nodes/node_record.h"

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// Code is -1 when the shell that ran the program did not exit normally, so that case cannot pass
// for an expected 0 or 2.
struct Result {
  int Code = -1;
  std::string Out, Err;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A folder of its own for the test, removed at its end.
struct Scratch {
  // The process id keeps test programs that run at the same time apart, and remove_all clears what
  // an earlier process with the same id left. Two Scratch objects in one process would share the
  // folder, so only one may live at a time.
  Scratch() : Path(fs::temp_directory_path() / ("zoxzub-command-lines-" + std::to_string(getpid()))) {
    fs::remove_all(Path);
    fs::create_directories(Path);
  }
  ~Scratch() {
    // With an error code remove_all does not throw for a file it cannot delete; an exception
    // leaving a destructor would end the test program.
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
  // Runs the built `program` with `args` (none may hold a quote).
  Result Run(const std::string& program, const std::string& args) const {
    const fs::path out = Path / "stdout", err = Path / "stderr";
    // args stays outside the quotes so that the shell splits it into words. Standard input is
    // /dev/null: a program that reads it meets the end at once instead of waiting.
    const std::string cmd = "'" + std::string(ZOX_BIN_DIR) + "/" + program + "' " + args + " >'" + out.string() +
                            "' 2>'" + err.string() + "' </dev/null";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
  }
  fs::path Path;
};

TEST(CommandLines, MistakesAreNamedAndEndWithExitCodeTwo) {
  Scratch d;
  // This directory is named but not created, so its absence after the loop shows that none of the
  // refused command lines began to set it up.
  const std::string dir = (d.Path / "inst").string();
  // Says is a piece of the error text: the full wording for one case of a kind, often just the
  // quoted value for its variants, as with 256, -1 and 7x for --nodes.
  const struct Case {
    const char* Program;
    std::string Args, Says;
  } cases[] = {
      {"zoxzub-setup", "", "which installation? Give its directory"},
      {"zoxzub-setup", dir + " " + dir + "2", "one directory only, not '" + dir + "2' too"},
      {"zoxzub-setup", "--nodes 256 " + dir, "--nodes takes a node number from 0 to 255, not '256'"},
      {"zoxzub-setup", "--nodes=-1 " + dir, "not '-1'"},
      {"zoxzub-setup", "--nodes 7x " + dir, "not '7x'"},
      {"zoxzub-setup", dir + " --nodes", "--nodes needs a value"},
      {"zoxzub-setup", "--free-stale-nodes=yes " + dir, "--free-stale-nodes takes no value"},
      {"zoxzub-setup", "--prog", "--program needs a value"},  // abbreviated
      {"zoxzub-setup", "--bogus " + dir, "unknown option --bogus"},
      {"zoxzub-setup", "-n 5 " + dir, "unknown option -n"},
      {"zoxzub-spy", "--dir", "--dir needs a value"},
      {"zoxzub-spy", "--dir " + dir + " 256", "NODE is a node number from 0 to 255, not '256'"},
      {"zoxzub-spy", "--dir " + dir + " one", "not 'one'"},
      {"zoxzub-spy", "--dir " + dir + " 1 2", "one node only, not '2' too"},
      {"zoxzub-spy", "--dir=" + dir + " -xh", "unknown option -x"},  // within a group of letters
      {"zoxzub-telnetd", "", "which installation? Give its directory"},
      {"zoxzub-telnetd", "--max-nodes 0 " + dir, "--max-nodes takes a number from 1 to 255"},
      {"zoxzub-telnetd", "--greeting-timeout=0 " + dir, "--greeting-timeout takes seconds from 1 to 86400"},
      {"zoxzub-telnetd", dir + " --web-idle 3601", "--web-idle takes seconds from 1 to 3600"},
      {"zoxzub-telnetd", "--inetd --ssh 127.0.0.1:0 " + dir, "--ssh needs the listening front end, not --inetd"},
      {"zoxzub-telnetd", dir + " --listen", "--listen needs a value"},
      {"zoxzub-telnetd", "--greeting 5 " + dir, "unknown option --greeting"},  // --greeting-timeout or -limit?
      {"zoxzub-telnetd", "--inetd=1 " + dir, "--inetd takes no value"},
      {"zoxzub-scores", "--tp 5 " + dir, "unknown option --tp"},
      {"zoxzub-scores", "-t", "-t needs a value"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.Program) + " " + c.Args;
    const Result r = d.Run(c.Program, c.Args);
    EXPECT_EQ(r.Code, 2) << what;
    EXPECT_THAT(r.Err, StartsWith(std::string(c.Program) + ": ")) << what;
    EXPECT_THAT(r.Err, HasSubstr(c.Says)) << what;
    EXPECT_THAT(r.Err, HasSubstr("Try '" + std::string(c.Program) + " --help'.")) << what;
    EXPECT_EQ(r.Out, "") << what;
  }
  EXPECT_FALSE(fs::exists(dir)) << "a bad command line set something up";
}

TEST(CommandLines, HelpGoesToStandardOutput) {
  Scratch d;
  for (const char* program : {"zoxzub-setup", "zoxzub-spy", "zoxzub-scores", "zoxzub-telnetd"}) {
    // --he works as a unique beginning of --help in these four programs; a new option that also
    // begins with --he would make it ambiguous, as --greeting is above, and fail here.
    for (const char* help : {"--help", "-h", "--he"}) {
      const Result r = d.Run(program, help);
      EXPECT_EQ(r.Code, 0) << program << " " << help;
      EXPECT_THAT(r.Out, StartsWith(std::string("usage: ") + program)) << program << " " << help;
      EXPECT_EQ(r.Err, "") << program << " " << help;
    }
  }
}

TEST(CommandLines, OptionsStandBeforeOrAfterTheDirectory) {
  Scratch d;
  const fs::path dir = d.Path / "inst";
  Result r = d.Run("zoxzub-setup", dir.string() + " --nodes=3");
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_EQ(fs::file_size(dir / "NODEINFO.MUD"), 4 * nodes::kNodeRecordSize);  // nodes 0 to 3
  // The second run works on the directory the first one set up: the node file must grow from 4
  // records to 6, because numbers count from 0 and --nodes 5 means nodes 0 to 5.
  r = d.Run("zoxzub-setup", "--nodes 5 " + dir.string());
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_EQ(fs::file_size(dir / "NODEINFO.MUD"), 6 * nodes::kNodeRecordSize);
}

}  // namespace
