#include "nodes/node_record.h"

namespace nodes {

// Presence is announced by the room dispatcher; a session that never
// entered the game has nothing to log out.
void NodeLogout() {}

}  // namespace nodes
