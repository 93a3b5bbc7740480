// One browser connection to the web listener of zoxzub-telnetd: the page's
// files over HTTP, or a caller over the WebSocket at /ws. A caller's bytes
// pass through a local socket pair, whose far end is his line: to the
// greeting and then to his door, as a telnet caller's socket is.
#pragma once
#include <functional>
#include <string>

namespace server {

// The WebSocket subprotocol the page asks for, at this path.
constexpr const char* kWebProtocol = "zoxzub";
constexpr const char* kWebSocketPath = "/ws";

// Why the server closed a WebSocket (its close reason): the line ended
// (the door or the greeting closed it), or every node was taken.
constexpr const char* kWebEnded = "end";
constexpr const char* kWebBusy = "busy";

struct WebConnection {
  std::string Root;  // the folder of the page's files
  std::string Peer;  // the browser's address, for the log
  // Whether a caller can have a node now; no gets the busy answer.
  std::function<bool()> NodeFree;
  // The busy answer as the caller's screen shows it.
  std::string BusyText;
  // Runs in a new process: the greeting and the door on `line`. When the
  // door is started, its node number is written to `report` (then closed
  // with the door's start). Must not return.
  std::function<void(int line, int report)> Caller;
};

// Serves the browser connection on fd (taken over) until it closes; with a
// caller, until his greeting or door has ended too, which is logged with
// its node and exit code.
void ServeWebConnection(int fd, const WebConnection& web);

}  // namespace server
