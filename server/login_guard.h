// The login guard at the front end: a caller whose address failed too
// often at the doors' password question is refused when he connects
// (players/login_guard.h keeps the record the doors write).
#pragma once
#include <string>

#include "server/greeting.h"

namespace server {

// Whether the caller from peer is locked out of inst now: then a has the
// words for him (for how long) and the reason for the log.
bool RefusedByLoginGuard(const Installation& inst, const std::string& peer, Greeter::Admission& a);

}  // namespace server
