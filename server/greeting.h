// The callers at the telnet front end's greeting: the telnet line to each,
// the name questions, the closing of those who leave or are let go.
#pragma once
#include <poll.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "door/door.h"
#include "platform/line.h"
#include "server/front.h"
#include "server/telnetd.h"

struct telnet_t;

namespace server {

// The front end's answer when every node is taken, and when it fails.
constexpr const char* kBusy = "\r\nAlle Nodes sind belegt (all nodes busy). Bitte spaeter nochmal!\r\n";
constexpr const char* kTrouble = "\r\nTechnische Stoerung, bitte spaeter nochmal.\r\n";

int64_t NowMs();
// In a new process: closes every descriptor from 3 up but those kept, so
// that it holds none of the other callers' connections.
void CloseAllBut(std::initializer_list<int> keep);
// One line on standard error, in one write: time, peer, what happened.
void Log(const std::string& peer, const std::string& what);

// The installation the callers come to.
struct Installation {
  std::string Dir;
  std::string Door;      // the door program
  std::string NodeFile;  // NODEINFO.MUD
  std::string WebRoot;   // the web page's files ("" without the page)
  std::string BbsName = "ZOX Land";
  bool Utf8 = false;     // the callers' terminals take UTF-8 (CHARSET UTF8)
  int LastNode = 0;      // callers get nodes 1 to LastNode
  // How the callers come: the greeting's title, whether the line speaks
  // telnet, and the control file (/M suffix) of their doors.
  std::string Logon = "Telnet Logon";
  bool Telnet = true;
  std::string ControlSuffix = "T";
  door::GuardConfig Guard;  // the login guard's limits of ZOX!ZUB.CTL
};

// Text for the caller: code page 437 as his terminal takes it.
std::string ForCaller(const Installation& inst, std::string_view text);
// The greeting with the first question.
std::string Greeting(const Installation& inst);

// A caller at the greeting.
struct Caller {
  int Fd = -1;
  std::string Peer;
  telnet_t* T = nullptr;  // none on a plain byte stream
  platform::LineEnds Ends;
  std::string Typed;  // data bytes received, line ends made CR
  std::string Wire;   // bytes for the socket
  NameEditor Ed;
  bool AskingLast = false;
  std::string First;
  int64_t LastHeardMs = 0, SinceMs = 0;
  bool Closing = false;   // the last words are on their way
  bool ShutDown = false;  // and have left: the caller closes now
  int64_t CloseByMs = 0;
  bool Gone = false;  // the connection broke
  // How he came, when not as the listener's telnet callers (his door's
  // control file and character set); nullptr: as they.
  const Installation* Via = nullptr;
};

// A caller whose name is complete, ready for his door.
struct Named {
  std::string First, Last;
};

// A connection as a caller: non-blocking, telnet offered unless the line
// is a plain byte stream (nothing said yet).
std::unique_ptr<Caller> NewCaller(int fd, bool telnet = true);
// A connection's far end as the log names it ("stdin" when it has none).
std::string PeerOf(int fd);
// Sends text through telnet, as much as the socket takes now.
void Say(Caller& c, const std::string& text);
// Hands over what waits for the socket without waiting.
void Flush(Caller& c);
// Last words, then the caller is closed in order.
void StartClosing(Caller& c, const std::string& text);
// Lets go of the telnet state (and of the socket with closeFd).
void FreeCaller(Caller& c, bool closeFd);

// The callers at the greeting, served until each has a door, has gone or
// was closed.
struct Greeter {
  // Starts a named caller's door; true when his socket is the door's now.
  using OnNamed = std::function<bool(Caller&, const Named&)>;

  // One pass: waits up to the next deadline (or wakeBy) for any of extra
  // or a caller, then reads, answers and closes. extra: descriptors the
  // owner watches (their revents are filled in).
  void Pass(std::vector<pollfd>& extra, const OnNamed& onNamed, int64_t wakeBy = 0);
  // Callers still at the greeting: not closing, and not hung up (also
  // when this loop has not read their end yet).
  size_t Waiting() const;

  const ServerOptions& Opt;
  std::list<std::unique_ptr<Caller>> Callers;
};

}  // namespace server
