// zoxzub-telnetd: callers over telnet without a BBS. Greets each caller,
// asks his name, takes the lowest free node and starts the door on the
// caller's socket with a DOOR32.SYS of that node. Optionally also a web
// page whose callers play in the browser, each through a WebSocket, and
// callers over SSH.
#pragma once
#include <string>

namespace server {

struct ServerOptions {
  std::string Dir;                       // the installation
  std::string Listen = "127.0.0.1:2323"; // ADDR:PORT; [ADDR]:PORT for IPv6
  int MaxNodes = 0;                      // 0: one caller for each node record
  int GreetingTimeoutS = 60;             // silence at the greeting before the line is closed
  bool Inetd = false;                    // the caller is on standard input; no listening
  std::string Web;                       // ADDR:PORT of the web page; "" for none
  std::string Ssh;                       // ADDR:PORT for SSH callers; "" for none
};

// Listens and serves until SIGTERM or SIGINT, then stops listening and
// returns; doors already started go on to their end. The first line on
// standard output is "listening on ADDR:PORT", with a web page the next
// "web page on http://ADDR:PORT/", with SSH the next "ssh on ADDR:PORT".
// Log lines go to standard error.
// Returns the exit code.
int RunServer(const ServerOptions& opt);

// One caller on standard input: the greeting and the name, then the door
// in place of this process. Returns only when no door was started.
int RunInetd(const ServerOptions& opt);

}  // namespace server
