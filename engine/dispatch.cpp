#include "engine/dispatch.h"

namespace engine {

// The rooms arrive with the adventure engine.
void RoomDispatch() {}

}  // namespace engine
