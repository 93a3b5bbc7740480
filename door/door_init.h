// Door start-up and the exit procedure.
#pragma once
#include <string>

namespace door {

// Reads how the door was started and opens the line; ends the program
// itself on every configuration or line error.
void DoorInit(const std::string& controlFile);
// Drains and closes the line and puts the local screen back.
void DoorExit();

}  // namespace door
