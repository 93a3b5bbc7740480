// The login guard at the front end: a caller whose address failed too
// often at the doors' password question is refused when he connects
// (session/login_guard.h keeps the record the doors write).
#pragma once
#include "server/greeting.h"

namespace server {

// Refuses the caller when his address is locked out now: tells him for
// how long, logs it and starts closing. True when he was refused.
bool RefusedByLoginGuard(const Installation& inst, Caller& c);

}  // namespace server
