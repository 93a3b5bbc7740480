// Lays out a door installation: program, control file, node file, texts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace setup {

struct SetupOptions {
  std::string Dir;          // the installation directory
  std::string ProgramFile;  // the door program to copy in
  std::string Skeleton;     // folder with the control file, DOCS and lists
  uint32_t LastNode = 255;  // NODEINFO.MUD holds records for nodes 0 to LastNode
  bool FreeStaleNodes = false;  // free records left in use by ended doors
  // Programs installed beside the door when they exist (the telnet front
  // end, the sysop's viewer); replaced like the door.
  std::vector<std::string> Companions = {};
  // The front end's web page (a folder), installed as WEB when it exists;
  // its files are replaced like the programs.
  std::string WebPage = {};
};

// Creates or updates the installation. The program is always replaced;
// the sysop's control file, lists, texts and the data files are kept when
// present; NODEINFO.MUD only gains free records for missing nodes. Returns
// false with a message in err when something failed; `done` lists what was
// written.
bool SetupInstallation(const SetupOptions& opt, std::vector<std::string>& done, std::string& err);

}  // namespace setup
