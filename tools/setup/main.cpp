// zoxzub-setup DIR: lays out a complete door installation in DIR.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/setup/setup.h"

#ifndef ZOX_INSTALL_SKELETON
#define ZOX_INSTALL_SKELETON "install"
#endif

namespace {
std::string SelfDir() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  return std::filesystem::path(buf).parent_path().string();
}

void Usage() {
  std::fprintf(stderr,
               "usage: zoxzub-setup [--program FILE] [--skeleton DIR] DIR\n"
               "Lays out a ZOX!ZUB installation in DIR: the door program, the control\n"
               "file ZOX!ZUB.CTL, NODEINFO.MUD with free nodes 0-255, the DOCS texts and\n"
               "DONTUSE.LST. Existing control file, texts and data files are kept.\n");
}
}  // namespace

int main(int argc, char** argv) {
  setup::SetupOptions opt;
  opt.ProgramFile = SelfDir() + "/zoxzub";
  opt.Skeleton = ZOX_INSTALL_SKELETON;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--program" || a == "--skeleton") && i + 1 < argc) {
      (a == "--program" ? opt.ProgramFile : opt.Skeleton) = argv[++i];
    } else if (a == "-h" || a == "--help") {
      Usage();
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      Usage();
      return 2;
    } else if (opt.Dir.empty()) {
      opt.Dir = a;
    } else {
      Usage();
      return 2;
    }
  }
  if (opt.Dir.empty()) {
    Usage();
    return 2;
  }
  std::vector<std::string> done;
  std::string err;
  if (!setup::SetupInstallation(opt, done, err)) {
    std::fprintf(stderr, "zoxzub-setup: %s\n", err.c_str());
    return 1;
  }
  for (const auto& f : done) std::printf("  %s\n", f.c_str());
  std::printf("Installation ready in %s. Start a local game with: %s/zoxzub /L\n", opt.Dir.c_str(),
              opt.Dir.c_str());
  return 0;
}
