#include "nodes/node_record.h"

namespace nodes {

// The presence file arrives with its own unit; until then a session is
// alone on the board.
void NodeLogin() {}
void NodeLogout() {}
void CheckNewMessages() {}
void SayToAll(const std::string&) {}
void TalkTo(const std::string&) {}
void SendNodeMessage() {}
void WhoIsOn() {}
void DrawBox(uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) {}

}  // namespace nodes
