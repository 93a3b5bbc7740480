// The callers at the front end's greeting: who is let in to it, the line
// to each (telnet or a plain byte stream), what his terminal is, the name
// questions, the closing of those who leave, dawdle or are let go.
#pragma once
#include <poll.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "door/door.h"
#include "platform/line.h"
#include "server/front.h"
#include "server/telnetd.h"

struct telnet_t;

namespace platform {
struct Clock;
}

namespace server {

// The front end's answer when every node is taken, and when it fails.
constexpr const char* kBusy = "\r\nAlle Nodes sind belegt (all nodes busy). Bitte spaeter nochmal!\r\n";
constexpr const char* kTrouble = "\r\nTechnische Stoerung, bitte spaeter nochmal.\r\n";
// The answers of a full greeting: in all, and from the caller's address.
constexpr const char* kGreetingFull =
    "\r\nGrad stehen zu viele vor der Tuer (too many callers). Bitte spaeter nochmal!\r\n";
constexpr const char* kGreetingFullForAddress =
    "\r\nVon deiner Adresse stehen schon genug vor der Tuer (too many from your address). Bitte spaeter "
    "nochmal!\r\n";
// Closing words: nothing typed for the silence limit; the greeting's
// whole limit spent.
constexpr const char* kSilent = "\r\nZu lange nichts getippt. Tschuess!\r\n";
constexpr const char* kDawdled = "\r\nDu troedelst zu lange rum. Tschuess!\r\n";

int64_t NowMs();
// In a new process: closes every descriptor from 3 up but those kept, so
// that it holds none of the other callers' connections.
void CloseAllBut(std::initializer_list<int> keep);
// One line on standard error, in one write: time, peer, what happened.
void Log(const std::string& peer, const std::string& what);

// Refusals for the log, which a flood must not flood: the first from an
// address, then at most one a minute, telling how many went unlogged.
struct RefusalLog {
  void Note(const std::string& peer, const std::string& what, int64_t nowMs);

  struct Entry {
    int64_t LoggedMs = 0;
    int Unlogged = 0;
  };
  std::map<std::string, Entry> ByAddress;  // by AddressKey
};

// The installation the callers come to.
struct Installation {
  std::string Dir;
  std::string Door;      // the door program
  std::string NodeFile;  // NODEINFO.MUD
  std::string WebRoot;   // the web page's files ("" without the page)
  std::string BbsName = "ZOX Land";
  // The callers' character set as the sysop set it (CHARSET): with
  // AutoCharset each telnet caller's terminal is asked, else Utf8 holds.
  bool AutoCharset = true;
  bool Utf8 = false;
  // With AutoCharset, the character set of a terminal whose type says
  // neither (or that tells none).
  door::LineCharset UnknownTerminal = door::LineCharset::Cp437;
  int LastNode = 0;      // callers get nodes 1 to LastNode
  // How the callers come: the greeting's title, whether the line speaks
  // telnet, and the control file (/M suffix) of their doors. An RLOGIN
  // line is not greeted: its start-up string brings the caller's name.
  std::string Logon = "Telnet Logon";
  bool Telnet = true;
  bool Rlogin = false;
  std::string ControlSuffix = "T";
  door::GuardConfig Guard;  // the login guard's limits of ZOX!ZUB.CTL
};

// The installation as the callers of other boards see it over RLOGIN: a
// plain byte stream, whose terminal type (from the start-up string)
// chooses the character set as a telnet caller's does.
Installation ForRlogin(const Installation& inst);

// Text for the caller: code page 437 as his terminal takes it.
std::string ForCaller(bool utf8, std::string_view text);
// The greeting with the first question.
std::string Greeting(const Installation& inst);

// How many callers are at the greeting, in all and by address.
struct GreetingCounts {
  int Total = 0;
  std::map<std::string, int> ByAddress;  // by AddressKey
};

// A place at the greeting, held from a caller's admission until he has his
// door, has gone or is being closed; it is given back when it ends.
class GreetingSlot {
 public:
  GreetingSlot() = default;
  GreetingSlot(GreetingCounts& counts, std::string key);
  GreetingSlot(GreetingSlot&& o) noexcept;
  GreetingSlot& operator=(GreetingSlot&& o) noexcept;
  ~GreetingSlot() { Release(); }
  void Release();
  explicit operator bool() const { return Counts_ != nullptr; }

 private:
  GreetingCounts* Counts_ = nullptr;
  std::string Key_;
};

// A caller at the greeting. His connection and telnet state end with him
// unless they were given away (FreeCaller).
struct Caller {
  Caller() = default;
  Caller(const Caller&) = delete;
  Caller& operator=(const Caller&) = delete;
  ~Caller();

  int Fd = -1;
  std::string Peer;
  // How he came (the greeting's title, his door's control file); set
  // before the greeter takes him.
  const Installation* Via = nullptr;
  GreetingSlot Slot;
  telnet_t* T = nullptr;  // none on a plain byte stream
  // The same bytes once more, for what the client says of its terminal:
  // a parser that passes every negotiation on as it comes (T's, which
  // answers them, keeps a refusal of what we asked to itself).
  telnet_t* Watch = nullptr;
  platform::LineEnds Ends;
  std::string Typed;  // data bytes received, line ends made CR, NULs dropped
  std::string Wire;   // bytes for the socket
  NameEditor Ed;
  bool AskingLast = false;
  std::string First;
  int64_t LastHeardMs = 0, SinceMs = 0;  // the last typed character; the start
  // The terminal, asked before the greeting (telnet): answers awaited,
  // until GreetByMs at the latest.
  bool Greeted = false;
  bool AwaitTtype = false, AwaitCharset = false;
  int64_t GreetByMs = 0;
  // His terminal's type, upper-cased ("" untold): the telnet client's
  // TTYPE, or given with a caller of another way in (an SSH session's TERM).
  std::string Term;
  // A name offered as the answer to the first question (an SSH user
  // name): shown typed when it would pass, so that Enter takes it.
  std::string Offered;
  int CharsetAnswer = -1;    // the character set agreed (CHARSET): 1 UTF-8, 0 CP437, -1 none
  bool Utf8 = false;         // the character set he gets, from the greeting on
  std::string How;           // how it was chosen, for the log
  // An RLOGIN caller's start-up string as it comes (Greeted once it has
  // come whole), and what his door is told of where he comes from: not
  // the board's address, which all its callers share.
  std::string Startup;
  std::string DoorPeer;
  bool Closing = false;   // the last words are on their way
  bool ShutDown = false;  // and have left: the caller closes now
  int64_t CloseByMs = 0;
  bool Gone = false;  // the connection broke
};

// A caller whose name is complete, ready for his door.
struct Named {
  std::string First, Last;
};

// A connection as a caller: non-blocking, with telnet unless the line is a
// plain byte stream. Nothing is said yet; the greeter negotiates.
std::unique_ptr<Caller> NewCaller(int fd, bool telnet = true);
// A connection's far end as the log names it ("stdin" when it has none).
std::string PeerOf(int fd);
// Sends text through telnet, as much as the socket takes now.
void Say(Caller& c, const std::string& text);
// Hands over what waits for the socket without waiting.
void Flush(Caller& c);
// Lets go of the telnet state (and of the socket with closeFd).
void FreeCaller(Caller& c, bool closeFd);
// Says text and closes the connection at once (a refusal before the
// greeting: nothing was negotiated, nothing is waited for).
void RefuseNow(int fd, std::string_view text);

// A caller's line handed to the front end by the process of his way in
// (the web listener, the SSH process) over `handover`, a SOCK_SEQPACKET
// socket, with `info`: his address first, and what else his way in tells
// (at most kLineInfo bytes). False when the front end takes no more now.
constexpr size_t kLineInfo = 512;
bool SendLine(int handover, int line, const std::string& info);
// The next line handed over with its info: its descriptor, -1 when none
// waits, -2 when the other side has gone.
int ReceiveLine(int handover, std::string& info);

// The callers at the greeting, served until each has a door, has gone or
// was closed. Not copied: the places at the greeting point into it.
struct Greeter {
  // Starts a named caller's door; true when his socket is the door's now.
  using OnNamed = std::function<bool(Caller&, const Named&)>;

  // The admission of a caller from `peer` to the greeting: a place, or
  // none with the words for him and the reason for the log.
  struct Admission {
    GreetingSlot Slot;
    std::string Text;
    std::string Why;
  };

  explicit Greeter(const ServerOptions& opt, platform::Clock* clock = nullptr) : Opt(opt), Clock(clock) {}
  Greeter(const Greeter&) = delete;
  Greeter& operator=(const Greeter&) = delete;

  // The one admission of every way in (telnet, inetd, the web page, SSH:
  // Take asks it), with the peer's address, before a caller costs more
  // than his connection: a place within the greeting's limits in all and
  // for his address, unless the login guard of `to` locks him out.
  Admission Admit(const std::string& peer, const Installation& to);
  // A new caller (Via set): admitted unless he holds a place already (else
  // refused at once), told when every node is busy, else his terminal is
  // asked and he is greeted (an RLOGIN caller: his start-up string is
  // awaited). The caller is logged as connected or refused.
  void Take(std::unique_ptr<Caller> c);
  // One pass: waits up to the next deadline (or wakeBy) for any of extra
  // or a caller, then reads, answers and closes. extra: descriptors the
  // owner watches (their revents are filled in).
  void Pass(std::vector<pollfd>& extra, const OnNamed& onNamed, int64_t wakeBy = 0);
  // Last words, then the caller is closed in order; his place is free.
  void StartClosing(Caller& c, const std::string& text);
  int64_t Now() const;

  const ServerOptions& Opt;
  platform::Clock* Clock;  // nullptr: real time
  // Whether a caller could have a node now (nullptr: not asked).
  std::function<bool()> NodeFree;
  GreetingCounts Counts;  // before Callers: their places point here
  RefusalLog Refusals;
  std::list<std::unique_ptr<Caller>> Callers;
};

}  // namespace server
