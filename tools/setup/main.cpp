// zoxzub-setup [options] DIR: lays out a complete door installation in DIR
// (Help below lists the options).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/options.h"
#include "tools/setup/setup.h"

#ifndef ZOX_INSTALL_SKELETON
// As a relative path this is looked up from the directory the user starts the program in, not from
// the program's own folder; main falls back on it when InstalledData finds no skeleton.
#define ZOX_INSTALL_SKELETON "install"
#endif
// Where an installed zoxzub-setup finds the others, relative to its own
// folder: the folders of the programs (':' between them) and the data
// folder with the skeleton and the web page. The build sets both from its
// install directories; in the build tree everything lies beside it.
#ifndef ZOX_INSTALLED_PROGRAM_DIRS
#define ZOX_INSTALLED_PROGRAM_DIRS ""
#endif
#ifndef ZOX_INSTALLED_DATA_DIR
#define ZOX_INSTALLED_DATA_DIR ""
#endif

namespace {
namespace fs = std::filesystem;

// Reads the running program's path from /proc/self/exe, since argv[0] may be a bare name found
// through PATH. If the link cannot be read the result is ".", so the searches below start in the
// current directory.
std::string SelfDir() {
  char buf[4096];
  // readlink writes no terminating zero, so one byte is held back for the one set below; n is at
  // most 4095.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  return fs::path(buf).parent_path().string();
}

// A program beside this one (the build tree), else in an installed
// program folder; beside this one when it is nowhere, for the message.
std::string FindProgram(const std::string& self, const std::string& name) {
  std::error_code ec;
  if (fs::exists(fs::path(self) / name, ec)) return self + "/" + name;
  const std::string dirs = ZOX_INSTALLED_PROGRAM_DIRS;
  // The first listed folder that holds the program wins. With "../bin:../sbin" the first pass has
  // at 0 and end 6, the second starts at 7; after the last folder at is one past the size, which
  // ends the loop.
  for (size_t at = 0; at < dirs.size();) {
    size_t end = dirs.find(':', at);
    if (end == std::string::npos) end = dirs.size();
    // An absolute entry replaces self here, as operator/ does; a relative one is tidied as text,
    // so /opt/z/bin with ../lib becomes /opt/z/lib.
    const fs::path p = (fs::path(self) / dirs.substr(at, end - at) / name).lexically_normal();
    if (fs::exists(p, ec)) return p.string();
    at = end + 1;
  }
  return self + "/" + name;
}

// The installed data folder's `what`, when there is one.
std::string InstalledData(const std::string& self, const std::string& what) {
  std::error_code ec;
  // A missing setting and a missing folder both give an empty string: main then takes the fallback
  // skeleton, and SetupInstallation leaves out the web page.
  if (std::string(ZOX_INSTALLED_DATA_DIR).empty()) return "";
  const fs::path p = (fs::path(self) / ZOX_INSTALLED_DATA_DIR / what).lexically_normal();
  return fs::is_directory(p, ec) ? p.string() : "";
}

// The range and default of --nodes are repeated from the check in take and from
// SetupOptions::LastNode; change them together.
void Help() {
  std::printf(
      "usage: zoxzub-setup [--program FILE] [--skeleton DIR] [--nodes N]\n"
      "                    [--free-stale-nodes] DIR\n"
      "Lays out a ZOX!ZUB installation in DIR: the door program, the control\n"
      "file ZOX!ZUB.CTL, NODEINFO.MUD with free records for nodes 0 to N\n"
      "(default 255), the DOCS texts and DONTUSE.LST. Existing control file,\n"
      "texts and USERS.MUD are kept; an existing NODEINFO.MUD only gains the\n"
      "records of nodes it lacks.\n"
      "  --nodes N            highest node number of the board (0 to 255)\n"
      "  --free-stale-nodes   mark free the nodes whose door has ended without\n"
      "                       logging out (hang-up, crash); running doors keep\n"
      "                       theirs\n"
      "  --program FILE       the door program to install (default: the one\n"
      "                       built or installed with this program)\n"
      "  --skeleton DIR       the control file, texts and lists to start from\n"
      "                       (default: the ones installed with this program)\n"
      "  -h, --help           this text\n");
}

int Usage(const std::string& what) { return base::UsageError("zoxzub-setup", what); }
}  // namespace

int main(int argc, char** argv) {
  setup::SetupOptions opt;
  const std::string self = SelfDir();
  opt.ProgramFile = FindProgram(self, "zoxzub");
  for (const char* companion : {"zoxzub-telnetd", "zoxzub-spy", "zoxzub-scores"})
    opt.Companions.push_back(FindProgram(self, companion));
  std::error_code ec;
  opt.WebPage = fs::is_directory(self + "/web", ec) ? self + "/web" : InstalledData(self, "web");
  opt.Skeleton = InstalledData(self, "install");
  if (opt.Skeleton.empty()) opt.Skeleton = ZOX_INSTALL_SKELETON;
  // Values from 256 up lie above every character code, so an option with only a long name cannot
  // be mistaken for the 'h' of --help.
  enum { kProgram = 256, kSkeleton, kNodes, kFreeStaleNodes };
  static const option kOptions[] = {
      {"program", required_argument, nullptr, kProgram},
      {"skeleton", required_argument, nullptr, kSkeleton},
      {"nodes", required_argument, nullptr, kNodes},
      {"free-stale-nodes", no_argument, nullptr, kFreeStaleNodes},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  // Overwrites the defaults set above, so those must be filled in before the options are read. An
  // empty result means the option was accepted; other text is the complaint.
  auto take = [&](int c, const char* value) -> std::string {
    long n = 0;
    switch (c) {
      case kProgram:
        opt.ProgramFile = value;
        break;
      case kSkeleton:
        opt.Skeleton = value;
        break;
      case kNodes:
        if (!base::ParseNumber(value, 0, 255, n))
          return "--nodes takes a node number from 0 to 255, not '" + std::string(value) + "'";
        opt.LastNode = static_cast<uint32_t>(n);
        break;
      case kFreeStaleNodes:
        opt.FreeStaleNodes = true;
        break;
    }
    return "";
  };
  // A code of 0 or more ends the program with that exit code; a negative one lets it go on.
  if (const int code = base::ReadOptions(argc, argv, "zoxzub-setup", kOptions, "h", Help, take); code >= 0)
    return code;
  // The test against argc comes first because argv[argc] is null and must not be dereferenced. An
  // empty argument, as from an unset shell variable in quotes, is refused too.
  if (optind == argc || !*argv[optind]) return Usage("which installation? Give its directory");
  if (optind + 1 < argc) return Usage("one directory only, not '" + std::string(argv[optind + 1]) + "' too");
  opt.Dir = argv[optind];
  std::vector<std::string> done;
  std::string err;
  if (!setup::SetupInstallation(opt, done, err)) {
    std::fprintf(stderr, "zoxzub-setup: %s\n", err.c_str());
    return 1;
  }
  for (const auto& f : done) std::printf("  %s\n", f.c_str());
  std::printf("Installation ready in %s. Start a local game with: %s/zoxzub /L\n", opt.Dir.c_str(),
              opt.Dir.c_str());
  // Looks at the disk rather than at done, because SetupInstallation skips companions it cannot
  // find; a copy left by an earlier run counts as well.
  if (fs::exists(opt.Dir + "/zoxzub-telnetd"))
    std::printf("Let callers in over telnet with: %s/zoxzub-telnetd %s\n", opt.Dir.c_str(), opt.Dir.c_str());
  if (fs::exists(opt.Dir + "/zoxzub-telnetd") && fs::exists(opt.Dir + "/WEB/index.html"))
    std::printf("and in a browser with: %s/zoxzub-telnetd --web 127.0.0.1:8080 %s\n", opt.Dir.c_str(),
                opt.Dir.c_str());
  return 0;
}
