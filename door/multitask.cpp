#include "door/multitask.h"

#include "platform/pc.h"

namespace door {

void DetectMultitasker() {}
void ShowMultitaskerReport() {}

void GiveUpSlice() { platform::WaitForInput(kSliceMs); }

}  // namespace door
