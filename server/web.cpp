#include "server/web.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libwebsockets.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <list>
#include <map>

#include "base/text.h"
#include "players/scores.h"
#include "server/front.h"
#include "server/greeting.h"

namespace server {

// ---- what passes, looked at ----

namespace {
// A request head's longest; more is no browser's.
constexpr size_t kMaxHead = 8192;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// A header's value in a lower-cased head ("" when it has none).
std::string HeaderValue(const std::string& head, std::string_view name) {
  const size_t at = head.find("\n" + std::string(name) + ":");
  if (at == std::string::npos) return "";
  const size_t from = at + name.size() + 2, end = head.find('\n', from);
  std::string v = head.substr(from, end == std::string::npos ? std::string::npos : end - from);
  const size_t b = v.find_first_not_of(" \t"), e = v.find_last_not_of(" \t\r");
  return b == std::string::npos ? "" : v.substr(b, e - b + 1);
}

std::string_view WithoutSlash(std::string_view s) {
  while (!s.empty() && s.back() == '/') s.remove_suffix(1);
  return s;
}
}  // namespace

bool OriginAllowed(std::string_view origin, std::string_view host, const std::vector<std::string>& others) {
  if (origin.empty()) return true;
  const std::string o = Lower(WithoutSlash(origin));
  for (const std::string& other : others)
    if (Lower(WithoutSlash(other)) == o) return true;
  const size_t scheme = o.find("://");
  return scheme != std::string::npos && !host.empty() && o.substr(scheme + 3) == Lower(host);
}

std::string ForwardedCaller(std::string_view forwardedFor) {
  const size_t comma = forwardedFor.rfind(',');
  std::string last(forwardedFor.substr(comma == std::string_view::npos ? 0 : comma + 1));
  const size_t b = last.find_first_not_of(" \t"), e = last.find_last_not_of(" \t");
  last = b == std::string::npos ? "" : last.substr(b, e - b + 1);
  in_addr v4{};
  in6_addr v6{};
  return inet_pton(AF_INET, last.c_str(), &v4) == 1 || inet_pton(AF_INET6, last.c_str(), &v6) == 1 ? last : "";
}

bool ClientStream::EndOfHead() {
  const std::string head = Lower(Head_);
  Head_.clear();
  const std::string length = HeaderValue(head, "content-length");
  if ((!length.empty() && length != "0") || !HeaderValue(head, "transfer-encoding").empty()) {
    Problem_ = "a request with a body";
    return false;
  }
  Frames_ = HeaderValue(head, "upgrade").find("websocket") != std::string::npos;
  return true;
}

bool ClientStream::Take(const char* data, size_t n, int& heads) {
  heads = 0;
  for (size_t i = 0; i < n;) {
    if (!Frames_) {
      Head_.push_back(data[i++]);
      const size_t len = Head_.size();
      const bool ends = (len >= 4 && Head_.compare(len - 4, 4, "\r\n\r\n") == 0) ||
                        (len >= 2 && Head_.compare(len - 2, 2, "\n\n") == 0);
      if (ends) {
        if (!EndOfHead()) return false;
        ++heads;
      } else if (len > kMaxHead) {
        Problem_ = "a request head too long";
        return false;
      }
      continue;
    }
    if (Skip_ > 0) {
      const size_t take = size_t(std::min<uint64_t>(Skip_, n - i));
      i += take;
      Skip_ -= take;
      continue;
    }
    Hdr_[HdrLen_++] = uint8_t(data[i++]);
    if (HdrLen_ < 2) continue;
    if (!(Hdr_[1] & 0x80)) {
      Problem_ = "an unmasked frame";
      return false;
    }
    const uint8_t len7 = Hdr_[1] & 0x7f;
    const size_t extra = len7 == 126 ? 2 : len7 == 127 ? 8 : 0;
    if (HdrLen_ < 2 + extra + 4) continue;
    uint64_t length = len7;
    if (extra) {
      length = 0;
      for (size_t k = 0; k < extra; ++k) length = (length << 8) | Hdr_[2 + k];
    }
    Skip_ = length;
    HdrLen_ = 0;
  }
  return true;
}

// ---- the ranking ----

const std::string& ScoresPage::At(int64_t nowMs) {
  if (Read_ && nowMs - ReadAtMs_ < MaxAgeMs_) return Page_;
  players::Ranking r = players::ReadRanking(Dir_, Top_);
  for (const std::string& w : r.Warnings) Log("", "scores: " + w);
  if (!r.Error.empty()) Log("", "scores: " + r.Error);
  Page_ = players::RenderHtml(r);
  Read_ = true;
  ReadAtMs_ = nowMs;
  return Page_;
}

// ---- the web listener's process ----

namespace {
// What one side may have waiting before the other side is no longer read.
constexpr size_t kHighWater = 64 * 1024;
// The largest WebSocket message sent, and the largest piece read at once.
constexpr size_t kPiece = 4096;
// A WebSocket quiet this long is pinged; without an answer by the second
// limit the browser is taken for gone (a lost network, a sleeping laptop).
constexpr uint16_t kPingAfterS = 30;
constexpr uint16_t kGoneAfterS = 75;
// How often idle connections are looked for while there are any.
constexpr lws_usec_t kTickUs = 250 * 1000;
// Accepting again after the process ran out of descriptors.
constexpr lws_usec_t kAcceptAgainUs = 1000 * 1000;
// Our descriptors in the library's loop; the library's own HTTP is "http".
constexpr const char* kRawProtocol = "zoxzub-raw";
constexpr const char* kFullText = "Zu viele Verbindungen (too many connections). Bitte spaeter nochmal!\r\n";
constexpr const char* kStopping = "\r\nDer Server wird beendet. Tschuess!\r\n";

enum class Role { Listener, Handover, Tcp, Inner, Http, Line };

struct Conn;
// What a descriptor in the loop is (the library's opaque user data).
struct End {
  Role R;
  Conn* C = nullptr;
};

// One browser connection: its socket (Tcp), passed through to the
// library's end (Inner, a local socket pair whose other end is Http, the
// library's HTTP and then WebSocket connection), and for a caller his
// line to the greeting and his door (Line).
struct Conn {
  std::string Peer, Key;
  End TcpEnd{Role::Tcp, this}, InnerEnd{Role::Inner, this}, HttpEnd{Role::Http, this}, LineEnd{Role::Line, this};
  lws *Tcp = nullptr, *Inner = nullptr, *Http = nullptr, *Line = nullptr;
  bool Counted = false;    // counts against the browsers' limits (until it is a caller)
  bool Ws = false;         // the library has opened the WebSocket
  bool WsOpen = false;     // and it is still open
  bool Killing = false;    // its socket is being closed
  ClientStream Scan;
  std::string Answer;  // an answer of ours on its way (the ranking), after its head
  size_t AnswerAt = 0;
  int64_t QuietSinceMs = 0;  // the last request's head, or the last byte sent to the browser
  // Between the browser's socket and the library's.
  std::string ToInner, ToTcp;
  bool TcpPaused = false, InnerPaused = false;
  bool InnerEnded = false;  // the library has closed: the rest goes to the browser, then the end
  // Between the WebSocket and the caller's line.
  std::string ToBrowser, ToLine;
  bool LineEnded = false;  // nothing more comes from the line
  const char* Reason = kWebEnded;
  bool BrowserPaused = false, LinePaused = false;
};

struct WebState;
// A timer of the library's, and whose it is.
struct Timer {
  lws_sorted_usec_list_t Sul{};
  WebState* W = nullptr;
};
WebState& Owner(lws_sorted_usec_list_t* sul) { return *lws_container_of(sul, Timer, Sul)->W; }

struct WebState {
  const WebListener* W = nullptr;
  lws_context* Ctx = nullptr;
  lws_vhost* Vh = nullptr;
  End ListenerEnd{Role::Listener}, HandoverEnd{Role::Handover};
  lws *Listener = nullptr, *Handover = nullptr;
  bool Stopping = false, Done = false;
  std::list<Conn> Conns;
  int Counted = 0;
  std::map<std::string, int> CountedByAddress;
  RefusalLog Refusals;
  Timer Tick{{}, this}, AcceptAgain{{}, this};
  bool Ticking = false;
  ScoresPage Scores{"", 0, 0};
};

void LibraryLog(int, const char* line) {
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  Log("", "web: " + text);
}

WebState& Of(lws* wsi) { return *static_cast<WebState*>(lws_context_user(lws_get_context(wsi))); }
End* EndOf(lws* wsi) { return static_cast<End*>(lws_get_opaque_user_data(wsi)); }
int FdOf(lws* wsi) { return lws_get_socket_fd(wsi); }
void Kill(lws* wsi) {
  if (wsi) lws_set_timeout(wsi, PENDING_TIMEOUT_KILLED_BY_PARENT, LWS_TO_KILL_ASYNC);
}

lws* Adopt(WebState& w, int fd, lws_adoption_type type, const char* protocol, End* end, lws* parent = nullptr) {
  lws_adopt_desc_t d{};
  d.vh = w.Vh;
  d.type = type;
  if (type & LWS_ADOPT_SOCKET)
    d.fd.sockfd = fd;
  else
    d.fd.filefd = fd;
  d.vh_prot_name = protocol;
  d.parent = parent;
  d.opaque = end;
  return lws_adopt_descriptor_vhost_via_info(&d);
}

bool FromProxy(const WebState& w, const std::string& key) {
  for (const std::string& proxy : w.W->Opt->WebProxies)
    if (AddressKey(proxy) == key) return true;
  return false;
}

void Uncount(WebState& w, Conn& c) {
  if (!c.Counted) return;
  c.Counted = false;
  --w.Counted;
  if (auto it = w.CountedByAddress.find(c.Key); it != w.CountedByAddress.end() && --it->second <= 0)
    w.CountedByAddress.erase(it);
}

// A connection whose descriptors have all closed is forgotten; the last
// one ends the process once the front end has gone.
void Reap(WebState& w, Conn& c) {
  if (c.Tcp || c.Inner || c.Http || c.Line) return;
  Uncount(w, c);
  w.Conns.remove_if([&](const Conn& x) { return &x == &c; });
  if (w.Stopping && w.Conns.empty()) w.Done = true;
}

// ---- idle browsers ----

void OnTick(lws_sorted_usec_list_t* sul) {
  WebState& w = Owner(sul);
  const int64_t now = NowMs(), idleMs = w.W->Opt->WebIdleS * 1000LL;
  bool any = false;
  for (Conn& c : w.Conns) {
    // A browser before his WebSocket, or one whose connection has ended
    // but who does not take its last bytes.
    if (!c.Tcp || (c.Ws && !c.InnerEnded) || c.Killing) continue;
    any = true;
    if (now - c.QuietSinceMs >= idleMs) {
      c.Killing = true;
      Kill(c.Tcp);
    }
  }
  w.Ticking = any;
  if (any) lws_sul_schedule(w.Ctx, 0, &w.Tick.Sul, OnTick, kTickUs);
}

void KeepTicking(WebState& w) {
  if (w.Ticking) return;
  w.Ticking = true;
  lws_sul_schedule(w.Ctx, 0, &w.Tick.Sul, OnTick, kTickUs);
}

void OnAcceptAgain(lws_sorted_usec_list_t* sul) {
  WebState& w = Owner(sul);
  if (w.Listener) lws_rx_flow_control(w.Listener, 1);
}

// ---- new browsers ----

void RefuseBrowser(WebState& w, int fd, const std::string& peer, const std::string& why) {
  w.Refusals.Note(peer, "refused: " + why, NowMs());
  const std::string body = kFullText;
  RefuseNow(fd, "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

void Welcome(WebState& w, int fd, std::string peer, std::string key) {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sv) != 0) {
    Log(peer, std::string("error: cannot serve the web page: ") + std::strerror(errno));
    close(fd);
    return;
  }
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  Conn& c = w.Conns.emplace_back();
  c.Peer = std::move(peer);
  c.Key = std::move(key);
  c.Counted = true;
  ++w.Counted;
  ++w.CountedByAddress[c.Key];
  c.QuietSinceMs = NowMs();
  // What the library cannot take it closes; the rest follows.
  c.Http = Adopt(w, sv[0], lws_adoption_type(LWS_ADOPT_SOCKET | LWS_ADOPT_HTTP), nullptr, &c.HttpEnd);
  if (!c.Http) close(sv[1]);
  if (c.Http) c.Inner = Adopt(w, sv[1], LWS_ADOPT_RAW_FILE_DESC, kRawProtocol, &c.InnerEnd);
  if (!c.Inner) close(fd);
  if (c.Inner) c.Tcp = Adopt(w, fd, LWS_ADOPT_RAW_FILE_DESC, kRawProtocol, &c.TcpEnd);
  if (!c.Tcp) {
    Log(c.Peer, "error: cannot serve the web page");
    c.Killing = true;
    Kill(c.Inner);
    Kill(c.Http);
    Reap(w, c);
    return;
  }
  KeepTicking(w);
}

void AcceptAll(WebState& w, int listenFd) {
  const ServerOptions& opt = *w.W->Opt;
  for (int k = 0; k < 64; ++k) {
    const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Out of descriptors: the waiting browsers stay queued a second.
        w.Refusals.Note("-", std::string("web: cannot accept: ") + std::strerror(errno), NowMs());
        lws_rx_flow_control(w.Listener, 0);
        lws_sul_schedule(w.Ctx, 0, &w.AcceptAgain.Sul, OnAcceptAgain, kAcceptAgainUs);
      }
      return;
    }
    std::string peer = PeerOf(fd), key = AddressKey(peer);
    if (w.Counted >= opt.WebConnections) {
      RefuseBrowser(w, fd, peer, "too many web connections");
    } else if (auto it = w.CountedByAddress.find(key); it != w.CountedByAddress.end() &&
                                                        it->second >= opt.WebConnectionsPerAddress &&
                                                        !FromProxy(w, key)) {
      RefuseBrowser(w, fd, peer, "too many web connections from " + key);
    } else {
      Welcome(w, fd, std::move(peer), std::move(key));
    }
  }
}

// The front end has gone: no more listening, and the process ends with
// its last connection.
void Stop(WebState& w) {
  if (w.Stopping) return;
  w.Stopping = true;
  Kill(w.Listener);
  if (w.Conns.empty()) w.Done = true;
}

// ---- the browser's socket and the library's ----

// Writes what waits for one side's socket; false when it is broken.
bool WriteOut(lws* to, std::string& pending) {
  while (!pending.empty()) {
    const ssize_t n = send(FdOf(to), pending.data(), pending.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      lws_callback_on_writable(to);
      return true;
    }
    if (n < 0) return false;
    pending.erase(0, size_t(n));
  }
  return true;
}

// Back-pressure: the side that fills `pending` is no longer read above the
// high water, and again once it is under half of it.
void PauseIfFull(lws* reader, const std::string& pending, bool& paused) {
  if (paused || !reader || pending.size() <= kHighWater) return;
  lws_rx_flow_control(reader, 0);
  paused = true;
}
void ResumeIfRoom(lws* reader, const std::string& pending, bool& paused) {
  if (!paused || !reader || pending.size() >= kHighWater / 2) return;
  lws_rx_flow_control(reader, 1);
  paused = false;
}

// Writes what waits for `to` when it is writable again, and reads its
// filler again when there is room. -1 when `to` is broken.
int Drain(lws* to, std::string& pending, lws* reader, bool& paused) {
  if (!WriteOut(to, pending)) return -1;
  ResumeIfRoom(reader, pending, paused);
  return 0;
}

// The browser's bytes, looked at, for the library. -1 closes the socket.
int FromBrowser(WebState& w, Conn& c) {
  char buf[kPiece];
  const ssize_t n = recv(FdOf(c.Tcp), buf, sizeof buf, 0);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  if (n <= 0) return -1;
  int heads = 0;
  if (!c.Scan.Take(buf, size_t(n), heads)) {
    w.Refusals.Note(c.Peer, "closed: " + c.Scan.Problem(), NowMs());
    return -1;
  }
  if (heads) c.QuietSinceMs = NowMs();
  if (!c.Inner) return 0;
  // Passed on at once; what the other side does not take waits for it.
  c.ToInner.append(buf, size_t(n));
  if (!WriteOut(c.Inner, c.ToInner)) Kill(c.Inner);
  PauseIfFull(c.Tcp, c.ToInner, c.TcpPaused);
  return 0;
}

int FromLibrary(Conn& c) {
  char buf[kPiece];
  const ssize_t n = recv(FdOf(c.Inner), buf, sizeof buf, 0);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  if (n <= 0) return -1;
  if (!c.Tcp) return 0;
  c.ToTcp.append(buf, size_t(n));
  const size_t before = c.ToTcp.size();
  if (!WriteOut(c.Tcp, c.ToTcp)) Kill(c.Tcp);
  if (c.ToTcp.size() < before) c.QuietSinceMs = NowMs();
  PauseIfFull(c.Inner, c.ToTcp, c.InnerPaused);
  return 0;
}

int ToBrowserSocket(Conn& c) {
  const size_t before = c.ToTcp.size();
  if (Drain(c.Tcp, c.ToTcp, c.Inner, c.InnerPaused) < 0) return -1;
  if (c.ToTcp.size() < before) c.QuietSinceMs = NowMs();
  if (c.ToTcp.empty() && c.InnerEnded) {
    shutdown(FdOf(c.Tcp), SHUT_WR);
    return -1;
  }
  return 0;
}

// ---- the caller's line ----

bool AtSocketPath(lws* wsi) {
  char uri[32];
  return lws_hdr_copy(wsi, uri, sizeof uri, WSI_TOKEN_GET_URI) > 0 && std::strcmp(uri, kWebSocketPath) == 0;
}

std::string Header(lws* wsi, lws_token_indexes token) {
  char buf[512];
  const int n = lws_hdr_copy(wsi, buf, sizeof buf, token);
  return n > 0 ? std::string(buf, size_t(n)) : "";
}

// The line's last bytes go to the browser, then the close with the reason.
void EndLine(Conn& c, const std::string& text, const char* reason) {
  c.ToBrowser += text;
  c.LineEnded = true;
  c.Reason = reason;
  if (c.WsOpen) lws_callback_on_writable(c.Http);
}

// A new WebSocket: the caller's line, handed to the front end's greeting.
void StartCaller(WebState& w, Conn& c) {
  c.Ws = c.WsOpen = true;
  Uncount(w, c);
  if (w.Stopping) {
    EndLine(c, kStopping, kWebEnded);
    return;
  }
  if (w.W->NodeFree && !w.W->NodeFree()) {
    Log(c.Peer, "refused: all nodes busy");
    EndLine(c, w.W->BusyText, kWebBusy);
    return;
  }
  // Behind a proxy the caller is the one it names.
  if (FromProxy(w, c.Key))
    if (const std::string caller = ForwardedCaller(Header(c.Http, WSI_TOKEN_X_FORWARDED_FOR)); !caller.empty())
      c.Peer = caller + " (via " + c.Peer + ")";
  int sv[2] = {-1, -1};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sv) != 0) {
    Log(c.Peer, std::string("error: cannot make the caller's line: ") + std::strerror(errno));
    EndLine(c, kTrouble, kWebEnded);
    return;
  }
  const bool handed = SendLine(FdOf(w.Handover), sv[1], c.Peer);
  close(sv[1]);
  if (!handed) {
    Log(c.Peer, "error: cannot hand the caller to the greeting");
    close(sv[0]);
    EndLine(c, kTrouble, kWebEnded);
    return;
  }
  // A child of the WebSocket: it is closed with it.
  c.Line = Adopt(w, sv[0], LWS_ADOPT_RAW_FILE_DESC, kRawProtocol, &c.LineEnd, c.Http);
  if (!c.Line) {
    Log(c.Peer, "error: cannot serve the caller's line");
    EndLine(c, kTrouble, kWebEnded);
  }
}

// Sends one piece of what the line said; closes once all is sent and the
// line has ended. -1 closes the WebSocket.
int SendToBrowser(Conn& c, lws* ws) {
  if (c.ToBrowser.empty()) {
    if (!c.LineEnded) return 0;
    lws_close_reason(ws, LWS_CLOSE_STATUS_NORMAL, reinterpret_cast<unsigned char*>(const_cast<char*>(c.Reason)),
                     std::strlen(c.Reason));
    return -1;
  }
  const size_t n = std::min(c.ToBrowser.size(), kPiece);
  unsigned char buf[LWS_PRE + kPiece];
  std::memcpy(buf + LWS_PRE, c.ToBrowser.data(), n);
  if (lws_write(ws, buf + LWS_PRE, n, LWS_WRITE_BINARY) < int(n)) return -1;
  c.ToBrowser.erase(0, n);
  // The frame is in the library's socket already: on to the browser now,
  // not a turn of the loop later.
  if (c.Inner && FromLibrary(c) < 0) Kill(c.Inner);
  ResumeIfRoom(c.Line, c.ToBrowser, c.LinePaused);
  if (!c.ToBrowser.empty() || c.LineEnded) lws_callback_on_writable(ws);
  return 0;
}

// Reads what the line has for the browser. -1 when the line has ended.
int ReadLine(Conn& c) {
  char buf[kPiece];
  const ssize_t n = read(FdOf(c.Line), buf, sizeof buf);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  if (n <= 0) return -1;
  c.ToBrowser.append(buf, size_t(n));
  if (c.WsOpen) lws_callback_on_writable(c.Http);
  PauseIfFull(c.Line, c.ToBrowser, c.LinePaused);
  return 0;
}

// ---- the ranking's answer ----

// Starts an answer of ours: its head now, its body when the connection can
// take it. Nonzero when the head cannot be written (the connection closes).
int StartAnswer(lws* wsi, Conn& c, unsigned status, const std::string& body) {
  unsigned char buf[LWS_PRE + 512];
  unsigned char *start = buf + LWS_PRE, *p = start, *end = buf + sizeof buf - 1;
  static const char kNoCache[] = "no-cache";
  if (lws_add_http_common_headers(wsi, status, "text/html; charset=utf-8", body.size(), &p, end) ||
      lws_add_http_header_by_token(wsi, WSI_TOKEN_HTTP_CACHE_CONTROL,
                                   reinterpret_cast<const unsigned char*>(kNoCache), int(sizeof kNoCache - 1), &p,
                                   end) ||
      lws_finalize_write_http_header(wsi, start, &p, end))
    return 1;
  c.Answer = body;
  c.AnswerAt = 0;
  lws_callback_on_writable(wsi);
  return 0;
}

// The next piece of the answer; at its end the connection waits for the
// next request or closes. -1 closes it.
int SendAnswer(lws* wsi, Conn& c) {
  const size_t n = std::min(kPiece, c.Answer.size() - c.AnswerAt);
  const bool last = c.AnswerAt + n == c.Answer.size();
  unsigned char buf[LWS_PRE + kPiece];
  std::memcpy(buf + LWS_PRE, c.Answer.data() + c.AnswerAt, n);
  if (lws_write(wsi, buf + LWS_PRE, n, last ? LWS_WRITE_HTTP_FINAL : LWS_WRITE_HTTP) < int(n)) return -1;
  c.AnswerAt += n;
  // On to the browser now, not a turn of the loop later.
  if (c.Inner && FromLibrary(c) < 0) Kill(c.Inner);
  if (!last) {
    lws_callback_on_writable(wsi);
    return 0;
  }
  c.Answer.clear();
  c.AnswerAt = 0;
  return lws_http_transaction_completed(wsi) ? -1 : 0;
}

// A request at the ranking's path: the page, kept for a few seconds.
int AnswerScores(WebState& w, lws* wsi, Conn& c) {
  if (!c.Answer.empty()) return 0;  // pipelined behind the one on its way: not served (no browser pipelines)
  if (Header(wsi, WSI_TOKEN_GET_URI) != kScoresPath)
    return StartAnswer(wsi, c, HTTP_STATUS_NOT_FOUND, "<!doctype html><title>404</title>Nix da.\n");
  return StartAnswer(wsi, c, HTTP_STATUS_OK, w.Scores.At(NowMs()));
}

// ---- the library's events ----

// Our descriptors: readable, writable, closed.
int OnRaw(WebState& w, lws* wsi, lws_callback_reasons reason, End& e) {
  if (reason == LWS_CALLBACK_RAW_RX_FILE) {
    switch (e.R) {
      case Role::Listener:
        AcceptAll(w, FdOf(wsi));
        return 0;
      case Role::Handover: {
        // Nothing comes from the front end but its end.
        char b;
        const ssize_t n = recv(FdOf(wsi), &b, 1, MSG_DONTWAIT);
        return n < 0 && (errno == EAGAIN || errno == EINTR) ? 0 : -1;
      }
      case Role::Tcp:
        return FromBrowser(w, *e.C);
      case Role::Inner:
        return FromLibrary(*e.C);
      case Role::Line:
        return ReadLine(*e.C);
      case Role::Http:
        break;
    }
    return 0;
  }
  if (reason == LWS_CALLBACK_RAW_WRITEABLE_FILE) {
    switch (e.R) {
      case Role::Tcp:
        return ToBrowserSocket(*e.C);
      case Role::Inner:
        return Drain(wsi, e.C->ToInner, e.C->Tcp, e.C->TcpPaused);
      case Role::Line:
        return Drain(wsi, e.C->ToLine, e.C->WsOpen ? e.C->Http : nullptr, e.C->BrowserPaused);
      default:
        return 0;
    }
  }
  // Closed: each side's end follows.
  lws_set_opaque_user_data(wsi, nullptr);
  Conn* c = e.C;
  switch (e.R) {
    case Role::Listener:
      w.Listener = nullptr;
      return 0;
    case Role::Handover:
      w.Handover = nullptr;
      Stop(w);
      return 0;
    case Role::Tcp:
      // The browser has gone: so has the library's connection, and with
      // it a caller's line (his door sees the hang-up).
      c->Tcp = nullptr;
      Uncount(w, *c);
      Kill(c->Inner);
      break;
    case Role::Inner:
      // What the library wrote before it closed (the end of a file over
      // HTTP/1.0) may still wait unread: it goes to the browser too.
      if (c->Tcp) {
        char buf[kPiece];
        for (ssize_t n; (n = recv(FdOf(wsi), buf, sizeof buf, MSG_DONTWAIT)) > 0;) c->ToTcp.append(buf, size_t(n));
        if (!WriteOut(c->Tcp, c->ToTcp)) Kill(c->Tcp);
      }
      c->Inner = nullptr;
      c->InnerEnded = true;
      if (c->Tcp && c->ToTcp.empty()) {
        shutdown(FdOf(c->Tcp), SHUT_WR);
        Kill(c->Tcp);
      } else if (c->Tcp) {
        KeepTicking(w);  // its last bytes, if the browser takes them
      }
      Kill(c->Http);
      break;
    case Role::Line:
      c->Line = nullptr;
      EndLine(*c, "", c->Reason);
      break;
    case Role::Http:
      break;
  }
  Reap(w, *c);
  return 0;
}

int OnEvent(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len) {
  WebState& w = Of(wsi);
  End* e = EndOf(wsi);
  switch (reason) {
    case LWS_CALLBACK_RAW_RX_FILE:
    case LWS_CALLBACK_RAW_WRITEABLE_FILE:
    case LWS_CALLBACK_RAW_CLOSE_FILE:
      return e ? OnRaw(w, wsi, reason, *e) : (reason == LWS_CALLBACK_RAW_CLOSE_FILE ? 0 : -1);
    case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION: {
      // One caller, at the page's path, speaking the page's protocol, from
      // the page's own origin (or one named).
      if (!e || e->R != Role::Http || e->C->Ws || !AtSocketPath(wsi) ||
          std::strcmp(lws_get_protocol(wsi)->name, kWebProtocol) != 0)
        return 1;
      const std::string origin = Header(wsi, WSI_TOKEN_ORIGIN);
      if (!OriginAllowed(origin, Header(wsi, WSI_TOKEN_HOST), w.W->Opt->WebOrigins)) {
        w.Refusals.Note(e->C->Peer, "refused: a WebSocket from the page " + base::StripControls(origin.substr(0, 80)),
                        NowMs());
        return 1;
      }
      return 0;
    }
    case LWS_CALLBACK_ESTABLISHED:
      if (e && e->R == Role::Http) StartCaller(w, *e->C);
      return 0;
    case LWS_CALLBACK_RECEIVE: {
      if (!e || !e->C->Line) return 0;  // the line has ended: typed too late
      Conn& c = *e->C;
      c.ToLine.append(static_cast<const char*>(in), len);
      if (!WriteOut(c.Line, c.ToLine)) Kill(c.Line);
      PauseIfFull(wsi, c.ToLine, c.BrowserPaused);
      return 0;
    }
    case LWS_CALLBACK_SERVER_WRITEABLE:
      return e ? SendToBrowser(*e->C, wsi) : -1;
    case LWS_CALLBACK_HTTP:
      // The ranking's mount: no file.
      return e && e->R == Role::Http ? AnswerScores(w, wsi, *e->C) : -1;
    case LWS_CALLBACK_HTTP_WRITEABLE:
      if (e && e->R == Role::Http && !e->C->Answer.empty()) return SendAnswer(wsi, *e->C);
      break;
    case LWS_CALLBACK_CLOSED:
      // The browser has gone, and with it the caller's line.
      if (e && e->R == Role::Http) {
        e->C->WsOpen = false;
        Kill(e->C->Line);
      }
      return 0;
    case LWS_CALLBACK_WSI_DESTROY:
      if (e && e->R == Role::Http) {
        lws_set_opaque_user_data(wsi, nullptr);
        Conn& c = *e->C;
        c.Http = nullptr;
        Kill(c.Inner);
        Reap(w, c);
      }
      return 0;
    default:
      break;
  }
  return lws_callback_http_dummy(wsi, reason, user, in, len);
}

const lws_protocols kProtocols[] = {
    {"http", OnEvent, 0, 0, 0, nullptr, 0},
    {kWebProtocol, OnEvent, 0, kPiece, 0, nullptr, 0},
    {kRawProtocol, OnEvent, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

// File types the library does not know itself.
const lws_protocol_vhost_options kTtf = {nullptr, nullptr, ".ttf", "font/ttf"};

const lws_retry_bo_t kIdle = {nullptr, 0, 0, kPingAfterS, kGoneAfterS, 0};
}  // namespace

void ServeWeb(const WebListener& web) {
  WebState w;
  w.W = &web;
  lws_set_log_level(LLL_ERR | LLL_WARN, LibraryLog);

  lws_http_mount page{};
  page.mountpoint = "/";
  page.mountpoint_len = 1;
  page.origin = web.Root.c_str();
  page.def = "index.html";
  page.origin_protocol = LWSMPRO_FILE;
  page.extra_mimetypes = &kTtf;
  // A browser keeps the files a minute, then asks whether they changed.
  page.cache_max_age = 60;
  page.cache_reusable = 1;
  page.cache_revalidate = 1;
  // The ranking, which the listener makes itself.
  w.Scores = ScoresPage(web.Dir, kWebScoresTop, kScoresMaxAgeMs);
  lws_http_mount scores{};
  scores.mountpoint = kScoresPath;
  scores.mountpoint_len = uint8_t(std::strlen(kScoresPath));
  scores.origin = "http";
  scores.origin_protocol = LWSMPRO_CALLBACK;
  scores.mount_next = &page;

  lws_context_creation_info info{};
  info.port = CONTEXT_PORT_NO_LISTEN_SERVER;
  info.protocols = kProtocols;
  info.mounts = &scores;
  info.user = &w;
  info.uid = uid_t(-1);
  info.gid = gid_t(-1);
  info.retry_and_idle_policy = &kIdle;
  info.keepalive_timeout = web.Opt->WebIdleS;
  w.Ctx = lws_create_context(&info);
  if (w.Ctx) w.Vh = lws_get_vhost_by_name(w.Ctx, "default");
  if (w.Vh) w.Listener = Adopt(w, web.Listen, LWS_ADOPT_RAW_FILE_DESC, kRawProtocol, &w.ListenerEnd);
  if (w.Listener) w.Handover = Adopt(w, web.Handover, LWS_ADOPT_RAW_FILE_DESC, kRawProtocol, &w.HandoverEnd);
  if (!w.Handover) {
    Log("", "error: cannot serve the web page");
  } else {
    while (!w.Done && lws_service(w.Ctx, 0) >= 0) {
    }
  }
  if (w.Ctx) lws_context_destroy(w.Ctx);
}

}  // namespace server
