// The local logon: the sysop plays at the PC's own keyboard.
#include "base/ascii.h"
#include "door/config.h"
#include "door/dropfiles/dropfiles.h"
#include "door/sysop.h"
#include "platform/args.h"

namespace door {
namespace {
// One line from the local keyboard (LocalMode is on, so the door's key
// reads take only local keys), echoed on the local screen.
std::string LocalReadLn() {
  std::string line;
  for (;;) {
    const uint8_t key = DoorReadKey();
    if (key == base::kEnter) break;
    if (key == base::kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        LocalWrite("\b \b");
      }
      continue;
    }
    const char c = static_cast<char>(key);
    if (line.size() < 255) line.push_back(c);
    LocalWrite(std::string_view(&c, 1));
  }
  LocalWriteLn("");
  return line;
}
}  // namespace

void LocalLogon() {
  if (const int32_t node = DoorStrToLong(platform::ParamStr(1)); node > 0)
    gDoor.Config.NodeNumber = static_cast<uint8_t>(node);
  gDoor.LocalMode = true;
  CallerInfo& c = gDoor.Caller;
  // Set before the name is read: the key reads keep the status line and
  // the time limit up to date meanwhile.
  c.GraphicsMode = 3;
  c.MinutesLeft = 120;
  LocalWriteLn("");
  LocalWriteLn("\xda" + std::string(31, '\xc4') + "\xbf");
  LocalWriteLn("\xb3          Local Logon          \xb3");
  LocalWriteLn("\xc0" + std::string(31, '\xc4') + "\xd9");
  LocalWriteLn("");
  LocalWriteLn("Bittae gib deinen Namen ein (oda drueck Enter fuer " + gDoor.Config.SysopName + "):");
  LocalWrite(">");
  const std::string name = LocalReadLn();
  if (name.empty()) {
    c.FirstName = UpCase(gDoor.Config.SysopName);
    c.LastName.clear();
  } else {
    SplitName(UpCase(name), c.FirstName, c.LastName);
    if (c.LastName.empty()) {
      LocalWriteLn("Please enter your last name:");
      LocalWrite(">");
      c.LastName = UpCase(LocalReadLn());
    }
  }
  RequestFullStatusLine();  // drawn while the name was typed: now with it
}

}  // namespace door
