/*
 * Holds the process's arguments in gArgs and derives the absolute program path and the home
 * directory from its first element. HomeDir cuts down what ProgramPath returns, and DebugMode
 * scans the rest through ParamStr.
 */
#include "platform/args.h"

#include <cstdlib>
#include <unistd.h>

namespace platform {
namespace {
std::vector<std::string> gArgs{"zoxzub"};

std::string Cwd() {
  char buf[4096];
  if (getcwd(buf, sizeof buf)) return buf;
  return ".";
}

std::string Join(std::string dir, const std::string& name) {
  dir += '/';
  dir += name;
  return dir;
}
}  // namespace

void SetArgs(std::vector<std::string> args) {
  // ProgramPath reads gArgs[0] unchecked, so the vector must never become empty.
  if (args.empty()) args.push_back("zoxzub");
  gArgs = std::move(args);
}

int ParamCount() { return static_cast<int>(gArgs.size()) - 1; }

std::string ParamStr(int i) {
  if (i < 0 || i >= static_cast<int>(gArgs.size())) return "";
  return gArgs[i];
}

std::string ProgramPath() {
  const std::string& p = gArgs[0];
  if (!p.empty() && p[0] == '/') return p;
  if (p.find('/') != std::string::npos) return Join(Cwd(), p);
  // A bare name was found on PATH.
  if (const char* path = std::getenv("PATH")) {
    std::string dirs = path;
    size_t start = 0;
    // The <= gives an empty entry behind a trailing colon its own pass; start then becomes size +
    // 1 and ends the loop.
    while (start <= dirs.size()) {
      size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      // An empty PATH entry means the current directory.
      const std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
      std::string cand = Join(dir, p);
      if (access(cand.c_str(), X_OK) == 0) return cand[0] == '/' ? cand : Join(Cwd(), cand);
      start = end + 1;
    }
  }
  return Join(Cwd(), p);
}

std::string HomeDir() {
  std::string path = ProgramPath();
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "./";
  // "/opt/game/zoxzub" gives "/opt/game/".
  return path.substr(0, slash + 1);
}

bool DebugMode() {
  for (int i = 1; i <= ParamCount() && i <= 255; ++i)
    if (ParamStr(i) == "DEBUG") return true;
  return false;
}

}  // namespace platform
