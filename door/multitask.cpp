#include "door/multitask.h"

#include "platform/pc.h"

namespace door {

void GiveUpSlice() { platform::WaitForInput(kSliceMs); }

}  // namespace door
