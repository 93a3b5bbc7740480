// The three serial drivers behind the Com* operations. Their state is the
// door state's (gDoor.Serial, gDoor.Uart: serial_state.h); the drivers are
// constants.
#pragma once
#include "door/door.h"
#include "door/serial/com.h"
#include "platform/machine.h"

namespace door {

// The drivers (each one constant). Select runs the driver's "select" step
// (the identification text; FOSSIL: the BNU flag).
struct SerialDriver : ComDriver {
  virtual void Select() const {}
};
const SerialDriver* InternalDriver();
const SerialDriver* FossilDriver();
const SerialDriver* DigiDriver();

// The internal driver's interrupt handler (tests call it as the vector
// would).
void UartInterrupt();

}  // namespace door
