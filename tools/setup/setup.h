// Lays out a door installation: program, control file, node file, texts.
#pragma once
#include <string>
#include <vector>

namespace setup {

struct SetupOptions {
  std::string Dir;          // the installation directory
  std::string ProgramFile;  // the door program to copy in
  std::string Skeleton;     // folder with the control file, DOCS and lists
};

// Creates or updates the installation. The program is always replaced;
// the sysop's control file, lists, texts and the data files are kept when
// present. Returns false with a message in err when something failed;
// `done` lists what was written.
bool SetupInstallation(const SetupOptions& opt, std::vector<std::string>& done, std::string& err);

// Writes NODEINFO.MUD with free records for nodes 0 to 255.
bool WriteFreeNodeFile(const std::string& path, std::string& err);

}  // namespace setup
