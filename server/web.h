// The web listener of zoxzub-telnetd: one process for every browser
// connection (libwebsockets). It serves the page's files over HTTP and,
// for a caller on the WebSocket at /ws, makes his line: a local socket
// pair whose far end it hands to the front end, which greets him on it and
// starts his door on it as on a telnet socket; this process passes the
// bytes between the WebSocket and the line. At /scores it shows the
// ranking of the characters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/telnetd.h"

namespace server {

// The WebSocket subprotocol the page asks for, at this path.
constexpr const char* kWebProtocol = "zoxzub";
constexpr const char* kWebSocketPath = "/ws";

// Why the server closed a WebSocket (its close reason): the line ended
// (the door or the greeting closed it), or every node was taken.
constexpr const char* kWebEnded = "end";
constexpr const char* kWebBusy = "busy";

// The ranking's page: at this path, the best this many, read at most once
// in this many milliseconds.
constexpr const char* kScoresPath = "/scores";
constexpr size_t kWebScoresTop = 100;
constexpr int64_t kScoresMaxAgeMs = 5000;

// The web page's ranking of the characters: the score bulletin's HTML
// (players/scores.h) of the installation's USERS.MUD, read when asked
// and kept for maxAgeMs, so that many visitors cost one read. A read
// never waits on a lock held for long (the reader's promise).
class ScoresPage {
 public:
  ScoresPage(std::string dir, size_t top, int64_t maxAgeMs)
      : Dir_(std::move(dir)), Top_(top), MaxAgeMs_(maxAgeMs) {}
  // The page at nowMs: the one kept while it is younger than maxAgeMs,
  // else read anew. A USERS.MUD that cannot be read gives the page
  // without characters, and its reason in the log.
  const std::string& At(int64_t nowMs);

 private:
  std::string Dir_;
  size_t Top_;
  int64_t MaxAgeMs_;
  std::string Page_;
  bool Read_ = false;
  int64_t ReadAtMs_ = 0;
};

struct WebListener {
  std::string Root;       // the folder of the page's files
  std::string Dir;        // the installation, whose USERS.MUD /scores ranks
  int Listen = -1;        // the listening socket
  // To the front end: each caller's line with his address. Its end is the
  // front end's: then the listening stops.
  int Handover = -1;
  const ServerOptions* Opt = nullptr;  // the limits, the idle time, the origins
  // Whether a caller can have a node now; no gets the busy answer.
  std::function<bool()> NodeFree;
  std::string BusyText;   // the busy answer as the caller's screen shows it
};

// Serves the browsers until the front end has gone and the last
// connection has ended (games in play go on to their end).
void ServeWeb(const WebListener& web);

// Whether a WebSocket request with this Origin may call: one without an
// Origin (no browser), the page's own (its host and port are the Host the
// request names), or one of `others` (--web-origin, for a page served
// elsewhere, behind a proxy). Cases and a trailing / do not matter.
bool OriginAllowed(std::string_view origin, std::string_view host, const std::vector<std::string>& others);

// The caller a reverse proxy names in X-Forwarded-For: its last address
// (the one the proxy added; those before it came from the caller), "" when
// that is no address.
std::string ForwardedCaller(std::string_view forwardedFor);

// The browser's bytes on their way to the library, looked at as they pass:
// request heads, none of which may carry a body, until one asks for the
// WebSocket; after it frames, each of which must be masked (a client's
// frames always are).
class ClientStream {
 public:
  // Takes the next bytes; false when the connection must close (Problem
  // says why). heads: request heads that ended in them.
  bool Take(const char* data, size_t n, int& heads);
  bool Frames() const { return Frames_; }
  const std::string& Problem() const { return Problem_; }

 private:
  bool EndOfHead();
  bool Frames_ = false;
  std::string Problem_;
  std::string Head_;     // the request head so far
  uint8_t Hdr_[14] = {}; // the frame header so far
  size_t HdrLen_ = 0;
  uint64_t Skip_ = 0;    // payload bytes of the current frame still to pass
};

}  // namespace server
