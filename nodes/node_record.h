// NODEINFO.MUD: who plays on which node, node messages, who is online.
#pragma once
#include <cstdint>
#include <string>

namespace nodes {

// Marks this node's presence record in use by the player (RoomDispatch).
void NodeLogin();
// Marks this node's presence record free ("Ausgelogged.").
void NodeLogout();
// Shows and clears a message waiting for this node (every room loop pass).
void CheckNewMessages();
// The SAY command: text to every node in use.
void SayToAll(const std::string& text);
// The TALKTO command with its whole (normalised) command line.
void TalkTo(const std::string& commandLine);
// The player menu's message to a node number.
void SendNodeMessage();
// The player menu's who-is-online list.
void WhoIsOn();
// A frame of code page 437 line characters.
void DrawBox(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fore, uint8_t back);

}  // namespace nodes
