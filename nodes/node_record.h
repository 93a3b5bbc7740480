// NODEINFO.MUD: who plays on which node.
#pragma once

namespace nodes {

// Marks this node's presence record free ("Ausgelogged.").
void NodeLogout();

}  // namespace nodes
