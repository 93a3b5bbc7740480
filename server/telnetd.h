// zoxzub-telnetd: callers over telnet without a BBS. Greets each caller,
// asks his name, takes the lowest free node and starts the door on the
// caller's socket with a DOOR32.SYS of that node. Optionally also a web
// page whose callers play in the browser, each through a WebSocket,
// callers over SSH, and the callers of other boards over RLOGIN.
#pragma once
#include <string>
#include <vector>

#include "server/rlogin.h"

namespace server {

struct ServerOptions {
  std::string Dir;                       // the installation
  std::string Listen = "127.0.0.1:2323"; // ADDR:PORT; [ADDR]:PORT for IPv6
  int MaxNodes = 0;                      // 0: one caller for each node record
  bool Inetd = false;                    // the caller is on standard input; no listening
  // The greeting, which costs no node: callers at it at once, in all and
  // from one address (an IPv6 address by its /64); how long it waits for
  // a typed character, and how long it may last in all.
  int Greetings = 32;
  int GreetingsPerAddress = 4;
  int GreetingTimeoutS = 60;
  int GreetingLimitS = 120;
  // The web page: ADDR:PORT ("" for none); browser connections before
  // they are callers (the page's files), in all and from one address, and
  // how long one may be idle or take over a request; the origins of pages
  // elsewhere whose WebSocket is accepted besides the page's own; the
  // addresses of reverse proxies, whose connections count in all only and
  // whose X-Forwarded-For names the caller.
  std::string Web;
  int WebConnections = 128;
  int WebConnectionsPerAddress = 16;
  int WebIdleS = 5;
  std::vector<std::string> WebOrigins;
  std::vector<std::string> WebProxies;
  // ADDR:PORT for SSH callers ("" for none); their handshakes have the
  // greeting's limits.
  std::string Ssh;
  // ADDR:PORT for boards over RLOGIN ("" for none); the boards that may
  // connect (none given: this machine only); the tags boards send as the
  // server-side user name, each with the prefix of its callers' names
  // (none: the server-side name is not looked at).
  std::string Rlogin;
  std::vector<AddressRange> RloginAllow;
  std::vector<RloginBoard> RloginBoards;
};

// Listens and serves until SIGTERM or SIGINT, then stops listening and
// returns; doors already started go on to their end. The first line on
// standard output is "listening on ADDR:PORT", with a web page the next
// "web page on http://ADDR:PORT/", with SSH the next "ssh on ADDR:PORT",
// with RLOGIN the next "rlogin on ADDR:PORT".
// Log lines go to standard error.
// Returns the exit code.
int RunServer(const ServerOptions& opt);

// One caller on standard input: the greeting and the name, then the door
// in place of this process. Returns only when no door was started.
int RunInetd(const ServerOptions& opt);

}  // namespace server
