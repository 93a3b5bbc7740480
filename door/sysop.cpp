#include "door/sysop.h"

#include "platform/pc.h"

namespace door {

void StatusUpdate() {}
void RequestFullStatusLine() {}
void ResetTimeLimit() {}
void CursorOff() { platform::ThePc().Screen->SetCursorVisible(false); }
void CursorOn() { platform::ThePc().Screen->SetCursorVisible(true); }

bool SysopFunctionKey(int) { return false; }

}  // namespace door
