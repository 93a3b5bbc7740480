#include "server/greeting.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libtelnet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "door/door.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/telnet.h"
#include "server/login_guard.h"
#include "server/rlogin.h"
#include "server/ssh.h"

namespace server {

namespace {
// A caller's output the front end keeps for him at most; one who takes
// nothing while typing (or flooding) is let go.
constexpr size_t kMaxPendingOutput = 16 * 1024;
// Bytes read from one caller per turn: a flood waits for the others.
constexpr size_t kReadPerTurn = 1024;
// How long a closing line may take to hand over its last words.
constexpr int64_t kCloseMs = 2000;
// How long the greeting waits for the terminal's answers (two round trips
// across the world, and a client that speaks no telnet never answers).
constexpr int64_t kNegotiateMs = 1000;
// Refusals from one address logged at most this often.
constexpr int64_t kRefusalLogMs = 60000;
// Addresses the refusals' log remembers before it forgets the old ones.
constexpr size_t kRefusalAddresses = 4096;
// A terminal type's characters kept for the log.
constexpr size_t kMaxTerm = 40;
// How long a board has for its RLOGIN start-up string at most (and no
// longer than the greeting's silence).
constexpr int64_t kRloginStartupMs = 5000;
// The telnet option CHARSET and its subnegotiation's commands.
constexpr unsigned char kTelOptCharset = 42;
constexpr char kCharsetRequest = 1, kCharsetAccepted = 2, kCharsetRejected = 3;
}  // namespace

// The steady clock keeps deadlines right when the system time is changed.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CloseAllBut(std::initializer_list<int> keep) {
  std::vector<int> k(keep);
  std::sort(k.begin(), k.end());
  unsigned from = 3;
  for (int fd : k) {
    // Skips descriptors below 3, negative ones and duplicates. With 5 and 9 kept, the calls close
    // 3 to 4, 6 to 8, and 10 upwards.
    if (fd < int(from)) continue;
    if (unsigned(fd) > from) close_range(from, unsigned(fd) - 1, 0);
    from = unsigned(fd) + 1;
  }
  close_range(from, ~0U, 0);
}

// ---- log ----

void Log(const std::string& peer, const std::string& what) {
  char stamp[32];
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
  std::string line = std::string(stamp) + " " + (peer.empty() ? "-" : peer) + " " + what + "\n";
  (void)!write(STDERR_FILENO, line.data(), line.size());
}

void RefusalLog::Note(const std::string& peer, const std::string& what, int64_t nowMs) {
  if (ByAddress.size() >= kRefusalAddresses) {
    std::erase_if(ByAddress, [&](const auto& e) { return nowMs - e.second.LoggedMs >= kRefusalLogMs; });
    if (ByAddress.size() >= kRefusalAddresses) ByAddress.clear();
  }
  const std::string key = AddressKey(peer);
  auto [it, fresh] = ByAddress.try_emplace(key);
  Entry& e = it->second;
  if (!fresh && nowMs - e.LoggedMs < kRefusalLogMs) {
    ++e.Unlogged;
    return;
  }
  Log(peer, what + (e.Unlogged ? " (and " + std::to_string(e.Unlogged) + " more from " + key + " since)" : ""));
  e = Entry{nowMs, 0};
}

std::string PeerOf(int fd) {
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return "stdin";
  char host[INET6_ADDRSTRLEN] = "?";
  int port = 0;
  if (ss.ss_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&ss);
    inet_ntop(AF_INET, &a->sin_addr, host, sizeof host);
    port = ntohs(a->sin_port);
    return std::string(host) + ":" + std::to_string(port);
  }
  if (ss.ss_family == AF_INET6) {
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&ss);
    inet_ntop(AF_INET6, &a->sin6_addr, host, sizeof host);
    port = ntohs(a->sin6_port);
    return "[" + std::string(host) + "]:" + std::to_string(port);
  }
  return "local";
}

// ---- what the caller is told ----

std::string ForCaller(bool utf8, std::string_view text) {
  if (!utf8) return std::string(text);
  std::string out;
  for (char c : text) {
    const uint8_t b = static_cast<uint8_t>(c);
    if (b < 128)
      out.push_back(c);
    else
      out += platform::Cp437ToUtf8(b);
  }
  return out;
}

Installation ForRlogin(const Installation& inst) {
  Installation rl = inst;
  rl.Telnet = false;
  rl.Rlogin = true;
  rl.Logon = "RLOGIN";
  rl.ControlSuffix = std::string(kStreamControlSuffix);
  return rl;
}

std::string Greeting(const Installation& inst) {
  constexpr size_t kWidth = 31;
  const std::string title = inst.Logon.substr(0, kWidth);
  // Rounds up, so an odd blank goes to the left: "Telnet Logon" has 12 characters, which gives (31
  // - 12 + 1) / 2 = 10 blanks before it and 9 after.
  const size_t left = (kWidth - title.size() + 1) / 2;
  return "\r\nZOX!ZUB auf " + inst.BbsName + "\r\n\r\n\xda" + std::string(kWidth, '\xc4') + "\xbf\r\n\xb3" +
         std::string(left, ' ') + title + std::string(kWidth - left - title.size(), ' ') + "\xb3\r\n\xc0" +
         std::string(kWidth, '\xc4') + "\xd9\r\n\r\nBittae gib deinen Namen ein:\r\n>";
}

// ---- places at the greeting ----

GreetingSlot::GreetingSlot(GreetingCounts& counts, std::string key) : Counts_(&counts), Key_(std::move(key)) {
  ++Counts_->Total;
  ++Counts_->ByAddress[Key_];
}

GreetingSlot::GreetingSlot(GreetingSlot&& o) noexcept : Counts_(o.Counts_), Key_(std::move(o.Key_)) {
  o.Counts_ = nullptr;
}

GreetingSlot& GreetingSlot::operator=(GreetingSlot&& o) noexcept {
  if (this != &o) {
    Release();
    Counts_ = o.Counts_;
    Key_ = std::move(o.Key_);
    o.Counts_ = nullptr;
  }
  return *this;
}

void GreetingSlot::Release() {
  if (!Counts_) return;
  --Counts_->Total;
  if (auto it = Counts_->ByAddress.find(Key_); it != Counts_->ByAddress.end() && --it->second <= 0)
    Counts_->ByAddress.erase(it);
  Counts_ = nullptr;
}

// ---- callers at the greeting ----

namespace {
// The door's options, and the greeting's questions about the terminal.
constexpr auto kOptions = platform::TelnetOptionsWith({
    {TELNET_TELOPT_TTYPE, TELNET_WONT, TELNET_DO},
    {kTelOptCharset, TELNET_WILL, TELNET_DO},
});

// Data bytes as the name questions take them: line ends made CR, and no
// NUL (a keep-alive of some clients, never a key).
void TakeData(Caller& c, const char* data, size_t n) {
  std::string bytes;
  c.Ends.Take(data, n, bytes);
  for (char b : bytes)
    if (b != '\0') c.Typed.push_back(b);
}

// A character set's name in a CHARSET subnegotiation: 1 UTF-8, 0 CP437,
// -1 another.
int CharsetNamed(std::string_view name) {
  const std::string n = door::UpCase(name);
  if (n == "UTF-8" || n == "UTF8") return 1;
  if (n == "IBM437" || n == "CP437" || n == "IBM-437" || n == "CP-437" || n == "437") return 0;
  return -1;
}

// The client asks which character set to take: the first of ours it
// offers (UTF-8 before CP437 when the sysop left the choice, else only
// his), or none.
void AnswerCharsetRequest(Caller& c, std::string_view list) {
  if (list.substr(0, 8) == "[TTABLE]") list.remove_prefix(std::min<size_t>(list.size(), 9));  // and its version
  std::string ok[2];  // the names as the client wrote them: CP437, UTF-8
  if (!list.empty()) {
    const char sep = list[0];
    for (size_t at = 1; at <= list.size();) {
      size_t end = list.find(sep, at);
      if (end == std::string_view::npos) end = list.size();
      const std::string_view name = list.substr(at, end - at);
      if (const int k = CharsetNamed(name); k >= 0 && ok[k].empty()) ok[k] = std::string(name);
      at = end + 1;
    }
  }
  const Installation& inst = *c.Via;
  int pick = -1;
  if (!ok[1].empty() && (inst.AutoCharset || inst.Utf8)) pick = 1;
  else if (!ok[0].empty() && (inst.AutoCharset || !inst.Utf8)) pick = 0;
  std::string answer(1, pick >= 0 ? kCharsetAccepted : kCharsetRejected);
  if (pick >= 0) answer += ok[pick];
  telnet_subnegotiation(c.T, kTelOptCharset, answer.data(), answer.size());
  c.CharsetAnswer = pick;
  c.AwaitCharset = false;
}

void OnCharset(Caller& c, const char* data, size_t n) {
  if (n == 0) return;
  const std::string_view rest(data + 1, n - 1);
  switch (data[0]) {
    case kCharsetRequest:
      AnswerCharsetRequest(c, rest);
      break;
    case kCharsetAccepted:
      c.CharsetAnswer = CharsetNamed(rest);
      c.AwaitCharset = false;
      break;
    case kCharsetRejected:
      c.AwaitCharset = false;
      break;
    default:
      break;
  }
}

// The line's own parser: data for the name questions, and its answers
// for the socket.
void OnTelnet(telnet_t*, telnet_event_t* ev, void* user) {
  auto* c = static_cast<Caller*>(user);
  if (ev->type == TELNET_EV_DATA)
    TakeData(*c, ev->data.buffer, ev->data.size);
  else if (ev->type == TELNET_EV_SEND)
    c->Wire.append(ev->data.buffer, ev->data.size);
}

// The watching parser: what the client tells of its terminal and its
// character set, asked for on the line's parser.
void OnWatch(telnet_t*, telnet_event_t* ev, void* user) {
  auto* c = static_cast<Caller*>(user);
  switch (ev->type) {
    case TELNET_EV_WILL:
      if (ev->neg.telopt == TELNET_TELOPT_TTYPE && c->AwaitTtype) telnet_ttype_send(c->T);
      break;
    case TELNET_EV_WONT:
      if (ev->neg.telopt == TELNET_TELOPT_TTYPE) c->AwaitTtype = false;
      break;
    case TELNET_EV_DO:
      if (ev->neg.telopt == kTelOptCharset && c->AwaitCharset) {
        const std::string request = std::string(1, kCharsetRequest) + ";UTF-8;IBM437;CP437";
        telnet_subnegotiation(c->T, kTelOptCharset, request.data(), request.size());
      }
      break;
    case TELNET_EV_DONT:
      if (ev->neg.telopt == kTelOptCharset) c->AwaitCharset = false;
      break;
    case TELNET_EV_TTYPE:
      if (ev->ttype.cmd == TELNET_TTYPE_IS && ev->ttype.name) {
        c->Term.clear();
        for (const char* p = ev->ttype.name; *p && c->Term.size() < kMaxTerm; ++p)
          if (*p > ' ' && *p < 127) c->Term.push_back(*p);
        c->Term = door::UpCase(c->Term);
        c->AwaitTtype = false;
      }
      break;
    case TELNET_EV_SUBNEGOTIATION:
      if (ev->sub.telopt == kTelOptCharset) OnCharset(*c, ev->sub.buffer, ev->sub.size);
      break;
    default:
      break;
  }
}

// The character set the caller gets, from what the sysop set and what his
// terminal told (over telnet, or with the caller from another way in).
void ChooseCharset(Caller& c) {
  const Installation& inst = *c.Via;
  if (!inst.AutoCharset) {
    c.Utf8 = inst.Utf8;
    c.How = c.Utf8 ? "UTF-8" : "CP437";
    return;
  }
  if (c.CharsetAnswer >= 0) {
    c.Utf8 = c.CharsetAnswer == 1;
    c.How = std::string("CHARSET ") + (c.Utf8 ? "UTF-8" : "CP437");
    return;
  }
  c.Utf8 = CharsetForTerminal(c.Term, inst.UnknownTerminal) == door::LineCharset::Utf8;
  c.How = (c.Term.empty() ? std::string("terminal untold") : "terminal " + c.Term) + (c.Utf8 ? ", UTF-8" : ", CP437");
}

void Greet(Caller& c, int64_t nowMs) {
  ChooseCharset(c);
  c.Greeted = true;
  c.LastHeardMs = nowMs;  // the silence is counted from the question
  c.AwaitTtype = c.AwaitCharset = false;
  std::string text = ForCaller(c.Utf8, Greeting(*c.Via));
  // The offered name as if typed, when the first question would take it.
  std::string echo;
  for (char ch : c.Offered) c.Ed.Key(static_cast<uint8_t>(ch), echo);
  if (!c.Offered.empty() && NameProblem(c.Ed, false).empty())
    text += echo;
  else
    c.Ed.Reset();
  Say(c, text);
}
}  // namespace

void Flush(Caller& c) {
  size_t off = 0;
  // A full socket ends the loop with the rest left in Wire, and Pass then polls for room.
  // MSG_NOSIGNAL turns a broken connection into an error instead of a signal that would end the
  // process.
  while (!c.Gone && off < c.Wire.size()) {
    const ssize_t w = send(c.Fd, c.Wire.data() + off, c.Wire.size() - off, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (w > 0)
      off += size_t(w);
    else if (w < 0 && errno == EINTR)
      continue;
    else if (w < 0 && errno == EAGAIN)
      break;
    else
      c.Gone = true;
  }
  c.Wire.erase(0, off);
}

void Say(Caller& c, const std::string& text) {
  // telnet_send escapes bytes that telnet would take for commands, and its output reaches Wire
  // through OnTelnet.
  if (c.T)
    telnet_send(c.T, text.data(), text.size());
  else
    c.Wire += text;
  Flush(c);
}

void RefuseNow(int fd, std::string_view text) {
  (void)!send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  shutdown(fd, SHUT_WR);
  // What the caller sent is read first: unread input would turn the close
  // into a reset that loses the words.
  char buf[4096];
  for (int i = 0; i < 4 && recv(fd, buf, sizeof buf, MSG_DONTWAIT) > 0; ++i) {
  }
  close(fd);
}

bool SendLine(int handover, int line, const std::string& info) {
  iovec iov{const_cast<char*>(info.data()), info.size()};
  alignas(cmsghdr) char ctrl[CMSG_SPACE(sizeof(int))] = {};
  msghdr msg{};
  msg.msg_iov = &iov;
  msg.msg_iovlen = 1;
  msg.msg_control = ctrl;
  msg.msg_controllen = sizeof ctrl;
  cmsghdr* cm = CMSG_FIRSTHDR(&msg);
  cm->cmsg_level = SOL_SOCKET;
  cm->cmsg_type = SCM_RIGHTS;
  cm->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(cm), &line, sizeof line);
  return !info.empty() && info.size() <= kLineInfo &&
         sendmsg(handover, &msg, MSG_NOSIGNAL | MSG_DONTWAIT) == ssize_t(info.size());
}

int ReceiveLine(int handover, std::string& info) {
  for (;;) {
    char buf[kLineInfo];
    iovec iov{buf, sizeof buf};
    alignas(cmsghdr) char ctrl[CMSG_SPACE(sizeof(int))] = {};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = ctrl;
    msg.msg_controllen = sizeof ctrl;
    const ssize_t n = recvmsg(handover, &msg, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (n < 0) return errno == EAGAIN || errno == EINTR ? -1 : -2;
    if (n == 0) return -2;
    int fd = -1;
    for (cmsghdr* cm = CMSG_FIRSTHDR(&msg); cm; cm = CMSG_NXTHDR(&msg, cm))
      if (cm->cmsg_level == SOL_SOCKET && cm->cmsg_type == SCM_RIGHTS && cm->cmsg_len == CMSG_LEN(sizeof(int)))
        std::memcpy(&fd, CMSG_DATA(cm), sizeof fd);
    if (fd < 0) continue;  // no line came with it
    info.assign(buf, size_t(n));
    return fd;
  }
}

std::unique_ptr<Caller> NewCaller(int fd, bool telnet) {
  auto c = std::make_unique<Caller>();
  c->Fd = fd;
  c->Peer = PeerOf(fd);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  if (telnet) {
    c->T = telnet_init(kOptions.data(), OnTelnet, 0, c.get());
    c->Watch = telnet_init(nullptr, OnWatch, TELNET_FLAG_PROXY, c.get());
  }
  return c;
}

Caller::~Caller() { FreeCaller(*this, true); }

void FreeCaller(Caller& c, bool closeFd) {
  if (c.T) telnet_free(c.T);
  if (c.Watch) telnet_free(c.Watch);
  c.T = c.Watch = nullptr;
  if (closeFd && c.Fd >= 0) close(c.Fd);
  c.Fd = -1;
}

namespace {
// Feeds what the caller typed through the name questions; true once the
// name is complete (what he typed after it is dropped: the door starts
// afresh).
bool TakeTyped(Caller& c, Named& named) {
  std::string echo;
  size_t used = 0;
  bool done = false;
  for (; used < c.Typed.size() && !done; ++used) {
    if (c.Ed.Key(static_cast<uint8_t>(c.Typed[used]), echo) != NameEditor::Result::Done) continue;
    if (const std::string problem = NameProblem(c.Ed, c.AskingLast); !problem.empty()) {
      echo += problem + "\r\n>";
      c.Ed.Reset();
      if (c.AskingLast) c.Ed.Max = kMaxName - c.First.size() - 1;
      continue;
    }
    if (!c.AskingLast) {
      SplitCallerName(c.Ed.Line(), named.First, named.Last);
      if (named.Last.empty()) {
        // One word: the second question, as the local logon asks it.
        c.AskingLast = true;
        c.First = named.First;
        c.Ed.Reset();
        c.Ed.Max = kMaxName - c.First.size() - 1;
        echo += "Please enter your last name:\r\n>";
        continue;
      }
    } else {
      named.First = c.First;
      std::string ignored;
      // The "X" stands in for the first name, so that the whole answer falls into the rest: "Berg"
      // becomes "X BERG" and Last "BERG". Enter alone leaves just "X" and an empty Last.
      SplitCallerName("X " + c.Ed.Line(), ignored, named.Last);
    }
    done = true;
  }
  c.Typed.erase(0, used);
  if (!echo.empty()) Say(c, echo);
  return done;
}
}  // namespace

namespace {
// What an RLOGIN caller is told before the start-up is answered: the NUL
// that answers it first, so that his client shows the words.
std::string ToRlogin(const Caller& c, std::string_view text) {
  return c.Via->Rlogin ? std::string(1, '\0') + std::string(text) : std::string(text);
}

// Takes an RLOGIN caller's start-up string as it comes; once it is whole,
// answers it and gives the caller his name (true), or closes him with the
// reason (a board unknown, a name that is no name, bytes that are no
// start-up). What came after the start-up is dropped: the door starts
// afresh (a window size sent unasked among it too).
bool TakeStartup(Greeter& g, Caller& c, Named& named) {
  RloginStartup s;
  size_t used = 0;
  const StartupRead r = ReadRloginStartup(c.Startup, s, used);
  if (r == StartupRead::More) return false;
  c.Startup.clear();
  if (r == StartupRead::Bad) {
    g.Refusals.Note(c.Peer, "closed: no rlogin start-up", g.Now());
    g.StartClosing(c, "");
    return false;
  }
  Say(c, std::string(1, '\0'));
  c.Term = RloginTerminal(s.Terminal);
  ChooseCharset(c);
  const RloginName n = NameForRlogin(s, g.Opt.RloginBoards);
  // A field's first characters for the log.
  auto shown = [](const std::string& f) { return f.empty() ? std::string("-") : Printable(f.substr(0, 64)); };
  Log(c.Peer, "rlogin user " + shown(s.ClientUser) + ", terminal " + shown(s.Terminal) +
                  (n.Board.empty() ? std::string() : ", board " + n.Board));
  if (!n.Problem.empty()) {
    Log(c.Peer, "refused: " + n.Why);
    g.StartClosing(c, ForCaller(c.Utf8, "\r\n" + n.Problem + "\r\n"));
    return false;
  }
  c.Greeted = true;
  // His door counts him by none of the board's address limits: the board
  // has let him in, and all its callers share its address.
  c.DoorPeer = "rlogin (via " + c.Peer + ")";
  named.First = n.First;
  named.Last = n.Last;
  return true;
}
}  // namespace

int64_t Greeter::Now() const { return Clock ? Clock->NowMs() : NowMs(); }

Greeter::Admission Greeter::Admit(const std::string& peer, const Installation& to) {
  Admission a;
  const std::string key = AddressKey(peer);
  if (Counts.Total >= Opt.Greetings) {
    a.Text = kGreetingFull;
    a.Why = "too many at the greeting";
    return a;
  }
  if (auto it = Counts.ByAddress.find(key); it != Counts.ByAddress.end() && it->second >= Opt.GreetingsPerAddress) {
    a.Text = kGreetingFullForAddress;
    a.Why = "too many at the greeting from " + key;
    return a;
  }
  // An address locked out for failed logins: asked after the limits, so a
  // flood that they refuse costs no reading of the guard's file. (A
  // locked-out address never holds a place, so it meets them only when
  // others have filled the greeting.)
  if (RefusedByLoginGuard(to, peer, a)) return a;
  a.Slot = GreetingSlot(Counts, key);
  return a;
}

void Greeter::Take(std::unique_ptr<Caller> c) {
  if (!c->Slot) {
    Admission a = Admit(c->Peer, *c->Via);
    if (!a.Slot) {
      Refusals.Note(c->Peer, "refused: " + a.Why, Now());
      RefuseNow(c->Fd, ToRlogin(*c, a.Text));
      FreeCaller(*c, false);
      return;
    }
    c->Slot = std::move(a.Slot);
  }
  Log(c->Peer, "connected");
  if (NodeFree && !NodeFree()) {
    Log(c->Peer, "refused: all nodes busy");
    RefuseNow(c->Fd, ToRlogin(*c, kBusy));
    FreeCaller(*c, false);
    return;
  }
  const int64_t now = Now();
  c->SinceMs = c->LastHeardMs = now;
  if (c->Via->Rlogin) {
    // Not greeted: the start-up string brings his name.
    c->GreetByMs = now + std::min<int64_t>(kRloginStartupMs, Opt.GreetingTimeoutS * 1000LL);
    Callers.push_back(std::move(c));
    return;
  }
  if (c->T) {
    platform::OfferTelnetOptions(c->T);
    if (c->Via->AutoCharset) {
      // His terminal's type, and the character set where he can say it.
      c->AwaitTtype = c->AwaitCharset = true;
      c->GreetByMs = now + kNegotiateMs;
      telnet_negotiate(c->T, TELNET_DO, TELNET_TELOPT_TTYPE);
      telnet_negotiate(c->T, TELNET_WILL, kTelOptCharset);
    }
  }
  Callers.push_back(std::move(c));
  Caller& in = *Callers.back();
  if (!in.AwaitTtype && !in.AwaitCharset)
    Greet(in, now);
  else
    Flush(in);
}

void Greeter::StartClosing(Caller& c, const std::string& text) {
  if (!text.empty()) Say(c, text);
  c.Closing = true;
  c.CloseByMs = Now() + kCloseMs;
  c.Slot.Release();
}

void Greeter::Pass(std::vector<pollfd>& extra, const OnNamed& onNamed, int64_t wakeBy) {
  const int64_t now = Now();
  const int64_t silenceMs = Opt.GreetingTimeoutS * 1000LL, wholeMs = Opt.GreetingLimitS * 1000LL;
  int64_t wake = wakeBy > now ? std::min(wakeBy, now + 60000) : now + 60000;
  std::vector<pollfd> fds = extra;
  for (auto& c : Callers) {
    int64_t due = c->Closing ? c->CloseByMs : std::min(c->LastHeardMs + silenceMs, c->SinceMs + wholeMs);
    if (!c->Closing && !c->Greeted) due = std::min(due, c->GreetByMs);
    wake = std::min(wake, due);
    fds.push_back(pollfd{c->Fd, static_cast<short>(POLLIN | (c->Wire.empty() ? 0 : POLLOUT)), 0});
  }
  const int timeout = int(std::max<int64_t>(0, wake - now));
  if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) return;
  for (size_t i = 0; i < extra.size(); ++i) extra[i].revents = fds[i].revents;
  // Greets a caller whose terminal has answered, and takes what he typed:
  // true when his name is complete and his door has his socket.
  auto serve = [&](Caller& c) {
    Named named;
    if (c.Via->Rlogin) return !c.Greeted && !c.Closing && TakeStartup(*this, c, named) && !c.Gone && onNamed(c, named);
    if (!c.Greeted && !c.Closing && ((!c.AwaitTtype && !c.AwaitCharset) || Now() >= c.GreetByMs)) Greet(c, Now());
    return c.Greeted && !c.Closing && TakeTyped(c, named) && !c.Gone && onNamed(c, named);
  };
  size_t i = extra.size();
  for (auto it = Callers.begin(); it != Callers.end(); ++i) {
    Caller& c = **it;
    const short rev = fds[i].revents;
    bool remove = false;
    if (rev & POLLOUT) Flush(c);
    if (c.Closing && (rev & (POLLIN | POLLHUP | POLLERR))) {
      // Read and dropped until the caller closes: unread input would
      // turn our close into a reset that loses the last words.
      char buf[kReadPerTurn];
      const ssize_t n = recv(c.Fd, buf, sizeof buf, 0);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) c.Gone = true;
    } else if (rev & (POLLIN | POLLHUP | POLLERR)) {
      char buf[kReadPerTurn];
      const ssize_t n = recv(c.Fd, buf, sizeof buf, 0);
      if (n > 0) {
        const size_t before = c.Typed.size();
        if (c.T) {
          telnet_recv(c.T, buf, size_t(n));
          if (c.Watch && !c.Greeted) telnet_recv(c.Watch, buf, size_t(n));
        } else if (c.Via->Rlogin) {
          if (!c.Greeted) c.Startup.append(buf, size_t(n));
        } else {
          TakeData(c, buf, size_t(n));
        }
        if (c.Typed.size() > before) c.LastHeardMs = Now();  // a key, not a NUL or negotiation
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        c.Gone = true;
      }
    }
    if (!c.Gone && serve(c)) {
      FreeCaller(c, false);
      it = Callers.erase(it);
      continue;
    }
    Flush(c);
    const int64_t t = Now();
    if (c.Gone && !c.Closing) {
      Log(c.Peer, "hung up at the greeting");
      remove = true;
    } else if (c.Closing && (c.Gone || t >= c.CloseByMs)) {
      remove = true;
    } else if (c.Closing && c.Wire.empty() && !c.ShutDown) {
      shutdown(c.Fd, SHUT_WR);
      c.ShutDown = true;
    } else if (!c.Closing && !c.Greeted && c.Via->Rlogin && t >= c.GreetByMs) {
      Log(c.Peer, "timed out at the rlogin start-up");
      remove = true;
    } else if (!c.Closing && t >= c.SinceMs + wholeMs) {
      Log(c.Peer, "timed out at the greeting (" + std::to_string(Opt.GreetingLimitS) + " s in all)");
      StartClosing(c, kDawdled);
    } else if (!c.Closing && t >= c.LastHeardMs + silenceMs) {
      Log(c.Peer, "timed out at the greeting");
      StartClosing(c, kSilent);
    } else if (!c.Closing && c.Wire.size() > kMaxPendingOutput) {
      Log(c.Peer, "closed: takes no output");
      remove = true;
    }
    if (remove) {
      FreeCaller(c, true);
      it = Callers.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace server
