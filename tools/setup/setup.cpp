#include "tools/setup/setup.h"

#include "nodes/node_record.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace setup {
namespace fs = std::filesystem;

namespace {
bool CopyIfMissing(const fs::path& from, const fs::path& to, std::vector<std::string>& done,
                   std::string& err) {
  std::error_code ec;
  if (fs::exists(to, ec)) return true;
  fs::create_directories(to.parent_path(), ec);
  if (!fs::copy_file(from, to, ec)) {
    err = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
    return false;
  }
  done.push_back(to.string());
  return true;
}
}  // namespace

bool SetupInstallation(const SetupOptions& opt, std::vector<std::string>& done, std::string& err) {
  std::error_code ec;
  const fs::path dir = opt.Dir;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    err = "cannot create directory " + opt.Dir;
    return false;
  }
  // The program: replaced by a fresh copy so that a running node keeps its
  // old file (rename over it, never write into it).
  const fs::path prog = dir / "zoxzub";
  const fs::path tmp = dir / "zoxzub.new";
  fs::remove(tmp, ec);
  if (!fs::copy_file(opt.ProgramFile, tmp, ec)) {
    err = "cannot copy the program " + opt.ProgramFile + ": " + ec.message();
    return false;
  }
  fs::permissions(tmp, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec, ec);
  fs::rename(tmp, prog, ec);
  if (ec) {
    err = "cannot install the program: " + ec.message();
    return false;
  }
  done.push_back(prog.string());

  // The skeleton: control file, texts, lists; the sysop's own copies stay.
  const fs::path skel = opt.Skeleton;
  if (!fs::is_directory(skel, ec)) {
    err = "installation skeleton not found: " + opt.Skeleton;
    return false;
  }
  for (auto it = fs::recursive_directory_iterator(skel, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file()) continue;
    const fs::path rel = fs::relative(it->path(), skel, ec);
    if (!CopyIfMissing(it->path(), dir / rel, done, err)) return false;
  }

  // The node file: free records for nodes not yet in it; records already
  // there stay as they are, whether free or in use.
  const fs::path nodeFile = dir / "NODEINFO.MUD";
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
