/*
 * Resolves a DOS-style name by walking it component by component, looking each one up in the
 * directory resolved so far. Both existence checks go through the same walk before asking the
 * host. Nothing is cached, so every call sees the directories as they are then.
 */
#include "platform/dospath.h"

#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {
bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool Exists(const std::string& p) {
  struct stat st {};
  // lstat does not follow links, so a dangling symbolic link still counts as a taken name.
  return lstat(p.c_str(), &st) == 0;
}

// The entry of dir matching name, exact spelling first; "" when none.
std::string Match(const std::string& dir, const std::string& name) {
  std::string base = dir.empty() ? "." : dir;
  // Trying the exact spelling first keeps a sibling differing only in case from winning by its
  // place in the directory.
  if (Exists((dir.empty() ? "" : dir + (dir == "/" ? "" : "/")) + name)) return name;
  DIR* d = opendir(base.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = readdir(d)) {
    if (SameNoCase(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}
}  // namespace

std::string HostPath(std::string_view dosPath) {
  std::string p(dosPath);
  for (char& c : p)
    if (c == '\\') c = '/';
  bool absolute = !p.empty() && p[0] == '/';
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    // Empty pieces are skipped, so "A\\B\" yields just "A" and "B".
    if (end > start) parts.push_back(p.substr(start, end - start));
    start = end + 1;
  }
  std::string out = absolute ? "/" : "";
  bool missing = false;  // below a missing component nothing can match
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string name = parts[i];
    if (!missing && name != "." && name != "..") {
      // A non-empty out ends in "/" here; "/home/" is looked up as "/home", while the root stays
      // "/".
      std::string dir = out.empty() ? "" : (out == "/" ? "/" : out.substr(0, out.size() - 1));
      std::string m = Match(dir, name);
      if (m.empty())
        missing = true;
      else
        name = m;
    }
    out += name;
    if (i + 1 < parts.size()) out += "/";
  }
  if (out.empty()) out.push_back(absolute ? '/' : '.');
  return out;
}

bool FileExists(const std::string& dosPath) {
  if (dosPath.empty()) return false;
  int fd = open(HostPath(dosPath).c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat st {};
  // fstat examines the very object that was opened.
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  close(fd);
  return ok;
}

bool DirExists(const std::string& dosPath) {
  // Without this, an empty name would resolve to "." and pass as a directory.
  if (dosPath.empty()) return false;
  struct stat st {};
  return stat(HostPath(dosPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
