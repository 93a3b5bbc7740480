/*
 * Turns the sysop's line keywords into settings and opens, wires and drops the byte stream they
 * describe. ApplyLineKeyword fills gDoor.LineSettings; ConnectLine passes these to OpenLine
 * together with the caller's comm type, handle and COM port, then wires the result into the PC.
 * gDoor.Line owns the opened line and its optional UTF-8 wrapper, while the PC holds only a plain
 * pointer, so DisconnectLine unwires before it destroys. Failures come back as nullptr, with the
 * reason kept for LineError.
 */
#include "door/serial/line_config.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "door/door.h"
#include "platform/pc.h"
#include "platform/tty.h"

namespace door {

OpenedLine::OpenedLine() = default;
OpenedLine::OpenedLine(OpenedLine&&) noexcept = default;
OpenedLine& OpenedLine::operator=(OpenedLine&&) noexcept = default;
OpenedLine::~OpenedLine() = default;

namespace {
bool ParseFd(const std::string& s, int& fd) {
  // Six digits at most keep v at or below 999999, so the sum cannot overflow. On failure fd is
  // left untouched.
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  fd = v;
  return true;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool IsSocket(int fd) {
  // A descriptor that is not open makes fstat fail and so counts as no socket.
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}
}  // namespace

void ResetLineConfig() { gDoor.LineSettings = LineConfig{}; }

bool ApplyLineKeyword(const std::string& keyword, const std::string& word2, const std::string& word3,
                      const std::string& rest) {
  LineConfig& c = gDoor.LineSettings;
  if (keyword == "LINE") {
    if (word2 == "AUTO") {
      c.Kind = LineKind::Auto;
    } else if (word2 == "SERIAL") {
      c.Kind = LineKind::Serial;
    } else if (word2 == "STDIO") {
      c.Kind = LineKind::Stdio;
    } else if (word2 == "SOCKET") {
      int fd = -1;
      // Without a number fd stays -1, which lets OpenLine choose the handle. A bad number returns
      // before anything is stored, so the earlier setting survives.
      if (!word3.empty() && !ParseFd(word3, fd)) return false;
      c.Kind = LineKind::Socket;
      c.SocketFd = fd;
    } else {
      return false;
    }
    return true;
  }
  if (keyword == "COMDEVICE") {
    // Parsed from rest because the other words are upper-cased and a path must keep its case. "3
    // /dev/ttyUSB0" splits at index 1 into port 3 and the path; a second line for the same port
    // replaces the first.
    const std::string r = Trim(rest);
    const size_t sp = r.find_first_of(" \t");
    int port = 0;
    if (sp == std::string::npos || !ParseFd(r.substr(0, sp), port) || port < 1 || port > 255)
      return false;
    const std::string path = Trim(r.substr(sp));
    if (path.empty()) return false;
    c.Devices[port] = path;
    return true;
  }
  if (keyword == "CHARSET") {
    // Matters for AUTO only: exactly "UTF8" selects UTF-8, while an unset variable or any other
    // text gives CP437.
    const char* chosen = std::getenv(kCharsetEnv);
    if (word2 == "CP437")
      c.Charset = LineCharset::Cp437;
    else if (word2 == "UTF8" || word2 == "UTF-8")
      c.Charset = LineCharset::Utf8;
    else if (word2 == "AUTO")
      c.Charset = chosen && std::strcmp(chosen, "UTF8") == 0 ? LineCharset::Utf8 : LineCharset::Cp437;
    else
      return false;
    return true;
  }
  if (keyword == "TELNET") {
    if (word2 != "ON" && word2 != "OFF") return false;
    c.Telnet = word2 == "ON";
    return true;
  }
  if (keyword == "CARRIER") {
    if (word2 != "DCD" && word2 != "IGNORE") return false;
    c.IgnoreDcd = word2 == "IGNORE";
    return true;
  }
  return false;
}

std::string ComDevice(const LineConfig& cfg, int port) {
  auto it = cfg.Devices.find(port);
  if (it != cfg.Devices.end()) return it->second;
  // Port 3 gives the prefix followed by 2; port 0 or below gives the same device as port 1.
  return cfg.DevicePrefix + std::to_string(port > 0 ? port - 1 : 0);
}

std::string ComDevice(int port) { return ComDevice(gDoor.LineSettings, port); }

std::unique_ptr<platform::Line> OpenLine(const LineConfig& cfg, int commType, int commHandle,
                                         int comPort, std::string& error) {
  LineKind kind = cfg.Kind;
  bool useHandle = false;
  // Auto is settled here: comm type 2 means a socket, type 1 with a valid handle means that open
  // serial handle, and anything else the COM port's device. An explicit SERIAL leaves useHandle
  // false and so opens the device by name even if a handle was passed.
  if (kind == LineKind::Auto) {
    if (commType == 2) {
      kind = LineKind::Socket;
    } else if (commType == 1 && commHandle >= 0) {
      kind = LineKind::Serial;
      useHandle = true;
    } else {
      kind = LineKind::Serial;
    }
  }
  switch (kind) {
    case LineKind::Socket: {
      // A descriptor from the LINE keyword comes first, then the caller's handle, then 0, standard
      // input.
      const int fd = cfg.SocketFd >= 0 ? cfg.SocketFd : (commHandle >= 0 ? commHandle : 0);
      if (!IsSocket(fd)) {
        error = "Handle " + std::to_string(fd) + " ist kein Socket";
        return nullptr;
      }
      return std::make_unique<platform::SocketLine>(fd, cfg.Telnet);
    }
    case LineKind::Stdio:
      return std::make_unique<platform::StdioLine>(0, 1);
    case LineKind::Serial:
    case LineKind::Auto: {
      std::unique_ptr<platform::SerialLine> line;
      std::string what;
      if (useHandle) {
        line = std::make_unique<platform::SerialLine>(commHandle, cfg.IgnoreDcd);
        what = "Handle " + std::to_string(commHandle);
      } else {
        what = ComDevice(cfg, comPort);
        line = std::make_unique<platform::SerialLine>(what, cfg.IgnoreDcd);
      }
      // The line reports a failed open through Ok(); its error text is copied before the return
      // destroys it.
      if (!line->Ok()) {
        error = what + ": " + line->Error();
        return nullptr;
      }
      return line;
    }
  }
  return nullptr;
}

namespace {
// Whether two descriptors reach the same file or device, also when each
// was opened on its own (a serial line opened by name on the terminal the
// door was started on).
bool SameFile(int a, int b) {
  struct stat x {}, y {};
  if (a < 0 || b < 0 || fstat(a, &x) != 0 || fstat(b, &y) != 0) return false;
  // Device files are compared by the device they stand for, since two different nodes can lead to
  // the same terminal; other files by file system and inode. A descriptor that cannot be examined
  // matches nothing.
  if (S_ISCHR(x.st_mode) && S_ISCHR(y.st_mode)) return x.st_rdev == y.st_rdev;
  return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}
}  // namespace

platform::Line* ConnectLine() {
  platform::Pc& pc = platform::ThePc();
  OpenedLine& line = gDoor.Line;
  line.Error.clear();
  // A line already wired is returned as it is, so repeated calls open nothing new.
  if (pc.Wire) return pc.Wire;
  line.Raw =
      OpenLine(gDoor.LineSettings, gDoor.Caller.CommType, gDoor.Caller.CommHandle, gDoor.Config.ComPort, line.Error);
  if (!line.Raw) return nullptr;
  platform::Keyboard* keys = pc.Keys;
  if (dynamic_cast<platform::StdioLine*>(line.Raw.get())) {
    // The caller owns standard input and output now: the local console
    // stays in memory only, the local keyboard is gone.
    if (isatty(0)) platform::TtyEnterRaw(0);
    pc.Screen->AttachRenderer(nullptr);
    keys = &platform::NoKeyboard();
  } else {
    // The caller's line on the door's own terminal (a socket on standard
    // input, a getty's serial port named in COMDEVICE): its keys are the
    // caller's, never the sysop's function keys, and the local screen must
    // not be drawn into it.
    if (keys && SameFile(keys->PollFd(), line.Raw->PollFd())) keys = &platform::NoKeyboard();
    if (SameFile(1, line.Raw->PollFd())) pc.Screen->AttachRenderer(nullptr);
  }
  platform::Line* wire = line.Raw.get();
  if (gDoor.LineSettings.Charset == LineCharset::Utf8) {
    // The wrapper works on Raw through a plain pointer, and the PC then sees only the wrapper.
    // Both stay in gDoor.Line, so the returned pointer is valid until DisconnectLine.
    line.Outer = std::make_unique<platform::Utf8Line>(line.Raw.get());
    wire = line.Outer.get();
  }
  platform::WirePc(pc.Screen, keys, wire);
  return wire;
}

const std::string& LineError() { return gDoor.Line.Error; }

void DisconnectLine() {
  platform::Pc& pc = platform::ThePc();
  OpenedLine& line = gDoor.Line;
  // Unwires only a line opened here; one that was wired by other means stays connected.
  if (pc.Wire && (pc.Wire == line.Raw.get() || pc.Wire == line.Outer.get()))
    platform::WirePc(pc.Screen, pc.Keys, nullptr);
  // Outer refers to Raw, so it must be destroyed first.
  line.Outer.reset();
  line.Raw.reset();
}

}  // namespace door
