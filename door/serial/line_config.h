// How the sysop connects the door's line to a real byte stream: control
// file keywords of our own (older copies of the door ignore them).
//
//   LINE AUTO | SERIAL | SOCKET [fd] | STDIO
//   COMDEVICE n path      COM n is the device at path (default /dev/ttyS<n-1>)
//   CHARSET CP437 | UTF8 | AUTO   AUTO: as the front end that started the
//                         door chose for its caller (kCharsetEnv), else CP437
//   TELNET ON | OFF       telnet on a socket line (default ON)
//   CARRIER DCD | IGNORE  watch DCD of a serial device (default DCD)
#pragma once
#include <memory>
#include <string>

#include "door/serial/serial_state.h"
#include "platform/line.h"

namespace door {

// The environment variable in which zoxzub-telnetd tells its door the
// caller's character set (UTF8 or CP437), for CHARSET AUTO.
constexpr const char* kCharsetEnv = "ZOXZUB_CHARSET";

// The door's line keywords back to their defaults (gDoor.LineSettings).
void ResetLineConfig();

// Applies one control-file line whose keyword the classic table does not
// know. Words are upper-cased, rest is the rest of the line as written.
// Returns true when the keyword was one of the line keywords and its
// value was understood (other lines are ignored like unknown keywords).
bool ApplyLineKeyword(const std::string& keyword, const std::string& word2,
                      const std::string& word3, const std::string& rest);

// The device of COM port n (in the given or the door's configuration).
std::string ComDevice(const LineConfig& cfg, int port);
std::string ComDevice(int port);

// The PC's line: the one already wired, else a new one from the line
// configuration, the drop file's comm type and handle (DOOR32.SYS) and
// the COM port, wired into the PC. nullptr when it cannot be opened
// (LineError says why).
platform::Line* ConnectLine();
const std::string& LineError();
// Drops the line ConnectLine opened (and unwires it).
void DisconnectLine();

// Opens the line a configuration describes (no wiring, no console
// changes); error says why when it returns nullptr.
std::unique_ptr<platform::Line> OpenLine(const LineConfig& cfg, int commType, int commHandle,
                                         int comPort, std::string& error);

}  // namespace door
