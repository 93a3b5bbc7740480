#include "door/sysop.h"

namespace door {

void StatusUpdate() {}

bool SysopFunctionKey(int) { return false; }

}  // namespace door
