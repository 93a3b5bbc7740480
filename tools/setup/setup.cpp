#include "tools/setup/setup.h"

#include "nodes/node_record.h"
#include "platform/dospath.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace setup {
namespace fs = std::filesystem;

namespace {
// The file the door would find under `to`: names are matched without
// regard to case, as the door does (a copy from DOS media may be lower
// case), so the sysop's own file is never shadowed by a second one.
fs::path AsTheDoorFindsIt(const fs::path& to) { return platform::HostPath(to.string()); }

// Copies under a temporary name and renames, so a failed copy (a full
// disk) leaves no cut-off file for the next run to keep.
bool CopyIfMissing(const fs::path& from, const fs::path& wanted, std::vector<std::string>& done,
                   std::string& err) {
  std::error_code ec;
  const fs::path to = AsTheDoorFindsIt(wanted);
  if (fs::exists(to, ec)) return true;
  fs::create_directories(to.parent_path(), ec);
  fs::path tmp = to;
  tmp += ".new";
  fs::remove(tmp, ec);
  const bool copied = fs::copy_file(from, tmp, ec);
  if (copied) fs::rename(tmp, to, ec);
  if (!copied || ec) {
    err = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  done.push_back(to.string());
  return true;
}

// Copies a file in under a temporary name and renames it over the old.
bool Replace(const fs::path& from, const fs::path& to, fs::perms perms, std::vector<std::string>& done,
             std::string& err) {
  std::error_code ec;
  fs::path tmp = to;
  tmp += ".new";
  fs::remove(tmp, ec);
  if (!fs::copy_file(from, tmp, ec)) {
    err = "cannot copy " + from.string() + ": " + ec.message();
    return false;
  }
  fs::permissions(tmp, perms, ec);
  fs::rename(tmp, to, ec);
  if (ec) {
    err = "cannot install " + to.string() + ": " + ec.message();
    return false;
  }
  done.push_back(to.string());
  return true;
}

bool InstallProgram(const fs::path& from, const fs::path& prog, std::vector<std::string>& done, std::string& err) {
  return Replace(from, prog,
                 fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                     fs::perms::others_exec,
                 done, err);
}

// The web page's files, each replaced like the programs.
bool InstallWebPage(const fs::path& from, const fs::path& to, std::vector<std::string>& done, std::string& err) {
  std::error_code ec;
  fs::create_directories(to, ec);
  for (auto it = fs::directory_iterator(from, ec);; it.increment(ec)) {
    if (ec) {
      err = "cannot read the web page " + from.string() + ": " + ec.message();
      return false;
    }
    if (it == fs::directory_iterator()) break;
    if (!it->is_regular_file()) continue;
    if (!Replace(it->path(), to / it->path().filename(),
                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                 done, err))
      return false;
  }
  return true;
}
}  // namespace

bool SetupInstallation(const SetupOptions& opt, std::vector<std::string>& done, std::string& err) {
  std::error_code ec;
  const fs::path dir = opt.Dir;
  // The door builds its paths the DOS way: a backslash in the directory's
  // own name would read as a separator, and the door would not start.
  if (opt.Dir.find('\\') != std::string::npos) {
    err = "the installation directory's name must not contain a backslash: " + opt.Dir;
    return false;
  }
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    err = "cannot create directory " + opt.Dir;
    return false;
  }
  // The programs: replaced by a fresh copy so that a running node keeps
  // its old file (rename over it, never write into it).
  if (!InstallProgram(opt.ProgramFile, dir / "zoxzub", done, err)) return false;
  for (const std::string& companion : opt.Companions) {
    if (!fs::exists(companion, ec)) continue;
    if (!InstallProgram(companion, dir / fs::path(companion).filename(), done, err)) return false;
  }
  if (!opt.WebPage.empty() && fs::is_directory(opt.WebPage, ec) &&
      !InstallWebPage(opt.WebPage, AsTheDoorFindsIt(dir / "WEB"), done, err))
    return false;

  // The skeleton: control file, texts, lists; the sysop's own copies stay.
  const fs::path skel = opt.Skeleton;
  if (!fs::is_directory(skel, ec)) {
    err = "installation skeleton not found: " + opt.Skeleton;
    return false;
  }
  for (auto it = fs::recursive_directory_iterator(skel, ec);; it.increment(ec)) {
    if (ec) {  // an unreadable skeleton is no complete installation
      err = "cannot read the installation skeleton " + opt.Skeleton + ": " + ec.message();
      return false;
    }
    if (it == fs::recursive_directory_iterator()) break;
    if (!it->is_regular_file()) continue;
    const fs::path rel = fs::relative(it->path(), skel, ec);
    if (!CopyIfMissing(it->path(), dir / rel, done, err)) return false;
  }

  // The node file: free records for nodes not yet in it; records already
  // there stay as they are, whether free or in use.
  const fs::path nodeFile = AsTheDoorFindsIt(dir / "NODEINFO.MUD");
  const int added = nodes::AddFreeNodeRecords(nodeFile.string(), opt.LastNode, err);
  if (added < 0) return false;
  if (added > 0) done.push_back(nodeFile.string() + " (" + std::to_string(added) + " free node records added)");
  if (opt.FreeStaleNodes) {
    std::vector<uint32_t> freed;
    if (!nodes::FreeStaleNodes(nodeFile.string(), freed, err)) return false;
    for (uint32_t n : freed) done.push_back(nodeFile.string() + " (node " + std::to_string(n) + " freed)");
  }
  fs::create_directories(dir / "TEMP", ec);
  return true;
}

}  // namespace setup
