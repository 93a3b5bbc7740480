/*
 * Turns the login guard's stored record for a peer's address into a refusal: the words for him and
 * the log's reason.
 */
#include "server/login_guard.h"

#include <ctime>

#include "platform/dospath.h"
#include "players/login_guard.h"

namespace server {

bool RefusedByLoginGuard(const Installation& inst, const std::string& peer, Greeter::Admission& a) {
  const std::string address = players::AddressKey(peer);
  if (address.empty()) return false;
  const std::string path = platform::HostPath(inst.Dir + "/" + std::string(players::kGuardFile));
  const int64_t left =
      players::LockedOutFor(players::ReadGuardFile(path), address, int64_t(std::time(nullptr)), inst.Guard);
  if (left == 0) return false;
  a.Text = "\r\n" + players::LockedOutText(left) + "\r\n";
  // Seconds rounded up to minutes: 61 left give (61 + 59) / 60 = 2, and 1 left gives 1.
  a.Why = "locked out after failed logins (" + std::to_string((left + 59) / 60) + " more minutes)";
  return true;
}

}  // namespace server
