#include "server/login_guard.h"

#include <ctime>

#include "platform/dospath.h"
#include "session/login_guard.h"

namespace server {

bool RefusedByLoginGuard(const Installation& inst, const std::string& peer, Greeter::Admission& a) {
  const std::string address = session::AddressKey(peer);
  if (address.empty()) return false;
  const std::string path = platform::HostPath(inst.Dir + "/" + std::string(session::kGuardFile));
  const int64_t left =
      session::LockedOutFor(session::ReadGuardFile(path), address, int64_t(std::time(nullptr)), inst.Guard);
  if (left == 0) return false;
  a.Text = "\r\n" + session::LockedOutText(left) + "\r\n";
  a.Why = "locked out after failed logins (" + std::to_string((left + 59) / 60) + " more minutes)";
  return true;
}

}  // namespace server
