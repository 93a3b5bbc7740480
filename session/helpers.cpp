// The small shared routines of session control.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/args.h"
#include "platform/dos.h"
#include "platform/dospath.h"
#include "session/session.h"

namespace session {

// Keeps the slash so that a file name can be appended directly: "/a/b/door" gives "/a/b/", and a
// path without a slash gives "./".
std::string HomeDir() {
  // The directory of the program file, with its trailing separator.
  std::string path = platform::ProgramPath();
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "./";
  return path.substr(0, slash + 1);
}

// Strips blanks only, tabs stay; in an all-blank text b runs up to e and the result is empty.
std::string TrimSpaces(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

// Centres on 80 columns: 12 characters get 40 - 6 = 34 blanks in front, 80 or more get none.
std::string CenterText(std::string_view s) {
  int pad = 40 - static_cast<int>(s.size() / 2);
  std::string r = pad > 0 ? std::string(static_cast<size_t>(pad), ' ') + std::string(s) : std::string(s);
  if (r.size() > 255) r.resize(255);
  return r;
}

std::string PadRight(std::string_view s, size_t width) {
  std::string r(s);
  if (r.size() < width) r.append(width - r.size(), ' ');
  return r;
}

std::string IntToStr(int32_t n) { return std::to_string(n); }

bool ShareInstalled() { return platform::MultiplexInt2F(0x1000) == 0xFF; }

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  // Opened, not just looked up: a file this process cannot read counts as missing. A folder can be
  // opened too, so S_ISREG has to rule it out.
  int fd = open(platform::HostPath(path).c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  close(fd);
  return ok;
}

bool DirExists(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  return stat(platform::HostPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Only the exact word in capitals counts, among the first 255 arguments.
bool DebugMode() {
  for (int i = 1; i <= platform::ParamCount() && i <= 255; ++i)
    if (platform::ParamStr(i) == "DEBUG") return true;
  return false;
}

}  // namespace session
