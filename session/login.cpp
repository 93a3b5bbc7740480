#include "session/login.h"

namespace session {

void Login() {}

}  // namespace session
