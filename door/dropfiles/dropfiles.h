// The drop files the BBS leaves for the door, one reader per format, and
// the local logon. Each Parse function takes the file as the BBS wrote it
// and fills the caller values of `door` (names, COM port, speed,
// LocalMode, graphics mode, minutes left, and for some formats the node,
// the locked speed or the board's names); the rest of the state stays.
// The Read functions find the file in the drop-file directory, show the
// format's notice and end the program through the configuration error
// display when the file cannot be opened.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "door/door.h"

namespace door {

// Split name: up to the first blank the first name; every later character
// that is not a blank goes to the last name.
void SplitName(std::string_view s, std::string& first, std::string& last);

// Minutes left as a drop file states them, kept to 0..32767: a count past
// 16 bits stays long instead of wrapping into an at once ended session,
// a negative one means no time left.
int16_t ClampMinutes(int32_t minutes);

// Microsoft binary format single precision, 4 bytes as stored.
double MbfToDouble(const uint8_t bytes[4]);

// PCBOARD.SYS, binary; a file shorter than 128 bytes reads as if padded
// with zero bytes.
void ParsePcb12(std::string_view bytes, DoorState& door);
void ParsePcb1415(std::string_view bytes, bool pcb15, DoorState& door);
// DORINFO<n>.DEF; `extraStep` adds one to the graphics mode.
void ParseDorinfo(std::string_view text, bool extraStep, DoorState& door);
// The <n> of DORINFO<n>.DEF for node n.
std::string DorinfoSuffix(uint8_t node);
void ParseInfoBbs(std::string_view text, DoorState& door);
void ParseChainTxt(std::string_view text, DoorState& door);
void ParseDoorSys(std::string_view text, DoorState& door);
void ParseSfDoors(std::string_view text, DoorState& door);
void ParseJumper(std::string_view text, DoorState& door);
void ParseTriBbs(std::string_view text, DoorState& door);
void ParseDoor32(std::string_view text, DoorState& door);

void ReadPcb12();
void ReadPcb1415(bool pcb15);
void ReadDorinfo();
void ReadInfoBbs();
void ReadChainTxt();
void ReadDoorSys();
void ReadSfDoors();
void ReadJumper();
void ReadTriBbs();
void ReadDoor32();

// Asks the sysop for a name on the local keyboard (type 1, or /L).
void LocalLogon();
// Maintenance run (type 0): the caller is SYSTEM MAINTENANCE.
void MaintenanceCaller();

// The reader for gDoor.Config.DropFileType; long names are cut to 31.
void ReadDropFile();

// The drop file `name` in the drop-file directory; false when it cannot
// be read.
bool LoadDropFile(std::string_view name, std::string& bytes);

}  // namespace door
