/*
 * Looks after callers from the moment they connect until a door takes the socket or the connection
 * is closed. Received bytes pass through telnet, or straight through on a plain stream, into
 * Typed; the name questions consume them, and answers collect in Wire until the socket takes them.
 * Pass drives this from a single poll, and deadlines are checked there after the reading. A caller
 * to be let go is marked as closing first and is removed by a later pass, so that the last words
 * can still arrive.
 */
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
#include <ctime>

#include "platform/cp437.h"

namespace server {

namespace {
// A caller's output the front end keeps for him at most; one who takes
// nothing while typing (or flooding) is let go.
constexpr size_t kMaxPendingOutput = 16 * 1024;
// Bytes read from one caller per turn: a flood waits for the others.
constexpr size_t kReadPerTurn = 1024;
// How long a closing line may take to hand over its last words.
constexpr int64_t kCloseMs = 2000;
// The greeting as a whole may last this many times the silence limit.
constexpr int kGreetingTurns = 10;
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

std::string ForCaller(const Installation& inst, std::string_view text) {
  if (!inst.Utf8) return std::string(text);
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

// ---- callers at the greeting ----

namespace {
const telnet_telopt_t kOptions[] = {
    {TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DONT},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {-1, 0, 0},
};

// Runs inside the libtelnet calls and just fills buffers; nothing is sent from here, so a Flush
// has to follow.
void OnTelnet(telnet_t*, telnet_event_t* ev, void* user) {
  auto* c = static_cast<Caller*>(user);
  if (ev->type == TELNET_EV_DATA)
    c->Ends.Take(ev->data.buffer, ev->data.size, c->Typed);
  else if (ev->type == TELNET_EV_SEND)
    c->Wire.append(ev->data.buffer, ev->data.size);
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

void StartClosing(Caller& c, const std::string& text) {
  if (!text.empty()) Say(c, text);
  // The socket stays open here; Pass closes it once the caller has gone, or after 2000 ms.
  c.Closing = true;
  c.CloseByMs = NowMs() + kCloseMs;
}

std::unique_ptr<Caller> NewCaller(int fd, bool telnet) {
  auto c = std::make_unique<Caller>();
  c->Fd = fd;
  c->Peer = PeerOf(fd);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  if (telnet) {
    c->T = telnet_init(kOptions, OnTelnet, 0, c.get());
    // These offers wait in Wire until the first Flush; since Wire is then not empty, Pass polls
    // for POLLOUT and sends them.
    telnet_negotiate(c->T, TELNET_WILL, TELNET_TELOPT_ECHO);
    telnet_negotiate(c->T, TELNET_WILL, TELNET_TELOPT_SGA);
    telnet_negotiate(c->T, TELNET_WILL, TELNET_TELOPT_BINARY);
    telnet_negotiate(c->T, TELNET_DO, TELNET_TELOPT_BINARY);
  }
  c->LastHeardMs = c->SinceMs = NowMs();
  return c;
}

void FreeCaller(Caller& c, bool closeFd) {
  if (c.T) telnet_free(c.T);
  // Clearing T and Fd makes a second call harmless, and with closeFd false the socket stays open
  // for its new owner.
  c.T = nullptr;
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

size_t Greeter::Waiting() const {
  std::vector<pollfd> fds;
  for (const auto& c : Callers)
    if (!c->Closing && !c->Gone) fds.push_back(pollfd{c->Fd, POLLRDHUP, 0});
  // A poll that fails counts everyone as waiting. The timeout of 0 makes this a look at the
  // present state without a wait.
  if (fds.empty() || poll(fds.data(), fds.size(), 0) < 0) return fds.size();
  return size_t(std::count_if(fds.begin(), fds.end(),
                              [](const pollfd& p) { return !(p.revents & (POLLRDHUP | POLLHUP | POLLERR)); }));
}

void Greeter::Pass(std::vector<pollfd>& extra, const OnNamed& onNamed, int64_t wakeBy) {
  const int64_t now = NowMs();
  int64_t wake = wakeBy > now ? std::min(wakeBy, now + 60000) : now + 60000;
  std::vector<pollfd> fds = extra;
  for (auto& c : Callers) {
    // Two limits apply at the greeting, and the earlier one counts. With GreetingTimeoutS at 60, a
    // caller may be silent for 60 seconds and stay for 600 in total.
    const int64_t due = c->Closing ? c->CloseByMs
                                   : std::min(c->LastHeardMs + Opt.GreetingTimeoutS * 1000LL,
                                              c->SinceMs + Opt.GreetingTimeoutS * 1000LL * kGreetingTurns);
    wake = std::min(wake, due);
    // POLLOUT is asked for just while output waits; an idle socket is nearly always writable and
    // would keep poll from sleeping.
    fds.push_back(pollfd{c->Fd, static_cast<short>(POLLIN | (c->Wire.empty() ? 0 : POLLOUT)), 0});
  }
  const int timeout = int(std::max<int64_t>(0, wake - now));
  // After a signal the pass goes on with no events for the callers, so due deadlines are still
  // handled.
  if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) return;
  for (size_t i = 0; i < extra.size(); ++i) extra[i].revents = fds[i].revents;
  size_t i = extra.size();
  // fds holds the callers in list order behind extra. The loop header advances i even after an
  // erase, which keeps the index in step with the iterator.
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
        // Telnet replies count as a sign of life too, so this limit alone would not end a
        // greeting; the total one does.
        c.LastHeardMs = NowMs();
        if (c.T)
          telnet_recv(c.T, buf, size_t(n));
        else
          c.Ends.Take(buf, size_t(n), c.Typed);
        Named named;
        if (TakeTyped(c, named) && !c.Gone) {
          // On true the door owns the socket, so it is not closed here. The continue is needed
          // because c no longer exists after the erase.
          if (onNamed(c, named)) {
            FreeCaller(c, false);
            it = Callers.erase(it);
            continue;
          }
        }
        Flush(c);
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        c.Gone = true;
      }
    }
    const int64_t t = NowMs();
    if (c.Gone && !c.Closing) {
      Log(c.Peer, "hung up at the greeting");
      remove = true;
    } else if (c.Closing && (c.Gone || t >= c.CloseByMs)) {
      remove = true;
    } else if (c.Closing && c.Wire.empty() && !c.ShutDown) {
      // Half-closes once Wire is empty; earlier, the remaining output could no longer be sent. The
      // caller sees the end and closes too, recv then returns 0, and the next check removes him.
      shutdown(c.Fd, SHUT_WR);
      c.ShutDown = true;
    } else if (!c.Closing && (t >= c.LastHeardMs + Opt.GreetingTimeoutS * 1000LL ||
                              t >= c.SinceMs + Opt.GreetingTimeoutS * 1000LL * kGreetingTurns)) {
      Log(c.Peer, "timed out at the greeting");
      StartClosing(c, "\r\nZu lange nichts getippt. Tschuess!\r\n");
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
