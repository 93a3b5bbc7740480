#include "server/web.h"

#include <fcntl.h>
#include <libwebsockets.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "server/greeting.h"

namespace server {

namespace {
// What one side may have waiting before the other side is no longer read.
constexpr size_t kHighWater = 64 * 1024;
// The largest WebSocket message sent, and the largest piece read at once.
constexpr size_t kPiece = 4096;
// A WebSocket quiet this long is pinged; without an answer by the second
// limit the browser is taken for gone (a lost network, a sleeping laptop).
constexpr uint16_t kPingAfterS = 30;
constexpr uint16_t kGoneAfterS = 75;
constexpr const char* kLineProtocol = "zoxzub-line";

// The one connection this process serves.
struct Bridge {
  const WebConnection* Web = nullptr;
  lws* Conn = nullptr;     // the browser's connection: HTTP, then the WebSocket
  lws* Ws = nullptr;       // the WebSocket, once open (the same connection)
  lws* Line = nullptr;     // our end of the caller's line
  std::string ToBrowser;   // from the line, not yet sent
  std::string ToLine;      // from the browser, not yet written
  bool LineEnded = false;  // nothing more comes from the line
  const char* Reason = kWebEnded;
  bool BrowserPaused = false, LinePaused = false;  // reading stopped for the other side
  pid_t Caller = -1;       // the greeting, then the door
  int Report = -1;         // where the caller's node number comes
  bool Done = false;       // the browser's connection is gone
};

Bridge* gBridge = nullptr;  // for the library's log lines

void LibraryLog(int, const char* line) {
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  Log(gBridge ? gBridge->Web->Peer : "", "web: " + text);
}

Bridge& Of(lws* wsi) { return *static_cast<Bridge*>(lws_context_user(lws_get_context(wsi))); }

bool AtSocketPath(lws* wsi) {
  char uri[32];
  return lws_hdr_copy(wsi, uri, sizeof uri, WSI_TOKEN_GET_URI) > 0 && std::strcmp(uri, kWebSocketPath) == 0;
}

// The line's last bytes go to the browser, then the close with the reason.
void EndLine(Bridge& b, const std::string& text, const char* reason) {
  b.ToBrowser += text;
  b.LineEnded = true;
  b.Reason = reason;
  if (b.Ws) lws_callback_on_writable(b.Ws);
}

// A new WebSocket: the caller's line and the process of his greeting.
void StartCaller(Bridge& b, lws* ws) {
  b.Ws = ws;
  const WebConnection& web = *b.Web;
  Log(web.Peer, "connected");
  if (web.NodeFree && !web.NodeFree()) {
    Log(web.Peer, "refused: all nodes busy");
    EndLine(b, web.BusyText, kWebBusy);
    return;
  }
  int sv[2] = {-1, -1}, rep[2] = {-1, -1};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0 || pipe2(rep, O_CLOEXEC) != 0) {
    Log(web.Peer, std::string("error: cannot make the caller's line: ") + std::strerror(errno));
    for (int fd : {sv[0], sv[1]})
      if (fd >= 0) close(fd);
    EndLine(b, kTrouble, kWebEnded);
    return;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    CloseAllBut({sv[1], rep[1]});
    web.Caller(sv[1], rep[1]);
    _exit(70);
  }
  close(sv[1]);
  close(rep[1]);
  if (pid < 0) {
    Log(web.Peer, std::string("error: cannot start the greeting: ") + std::strerror(errno));
    close(sv[0]);
    close(rep[0]);
    EndLine(b, kTrouble, kWebEnded);
    return;
  }
  b.Caller = pid;
  b.Report = rep[0];
  fcntl(sv[0], F_SETFL, fcntl(sv[0], F_GETFL) | O_NONBLOCK);
  lws_sock_file_fd_type desc;
  desc.filefd = sv[0];
  // A child of the WebSocket: it is closed with it.
  b.Line = lws_adopt_descriptor_vhost(lws_get_vhost(ws), LWS_ADOPT_RAW_FILE_DESC, desc, kLineProtocol, ws);
  if (!b.Line) {
    Log(web.Peer, "error: cannot serve the caller's line");
    EndLine(b, kTrouble, kWebEnded);
  }
}

// Sends one piece of what the line said; closes once all is sent and the
// line has ended. -1 closes the WebSocket.
int SendToBrowser(Bridge& b, lws* ws) {
  if (b.ToBrowser.empty()) {
    if (!b.LineEnded) return 0;
    lws_close_reason(ws, LWS_CLOSE_STATUS_NORMAL,
                     reinterpret_cast<unsigned char*>(const_cast<char*>(b.Reason)), std::strlen(b.Reason));
    return -1;
  }
  const size_t n = std::min(b.ToBrowser.size(), kPiece);
  unsigned char buf[LWS_PRE + kPiece];
  std::memcpy(buf + LWS_PRE, b.ToBrowser.data(), n);
  if (lws_write(ws, buf + LWS_PRE, n, LWS_WRITE_BINARY) < int(n)) return -1;
  b.ToBrowser.erase(0, n);
  if (b.LinePaused && b.Line && b.ToBrowser.size() < kHighWater / 2) {
    lws_rx_flow_control(b.Line, 1);
    b.LinePaused = false;
  }
  if (!b.ToBrowser.empty() || b.LineEnded) lws_callback_on_writable(ws);
  return 0;
}

// Reads what the line has for the browser. -1 when the line has ended.
int ReadLine(Bridge& b, lws* line) {
  char buf[kPiece];
  const ssize_t n = read(lws_get_socket_fd(line), buf, sizeof buf);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  if (n <= 0) return -1;
  b.ToBrowser.append(buf, size_t(n));
  if (b.Ws) lws_callback_on_writable(b.Ws);
  if (!b.LinePaused && b.ToBrowser.size() > kHighWater) {
    lws_rx_flow_control(line, 0);
    b.LinePaused = true;
  }
  return 0;
}

// Writes what the browser typed to the line. -1 when the line is broken.
int WriteLine(Bridge& b, lws* line) {
  while (!b.ToLine.empty()) {
    const ssize_t n = send(lws_get_socket_fd(line), b.ToLine.data(), b.ToLine.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      lws_callback_on_writable(line);
      break;
    }
    if (n < 0) return -1;
    b.ToLine.erase(0, size_t(n));
  }
  if (b.BrowserPaused && b.Ws && b.ToLine.size() < kHighWater / 2) {
    lws_rx_flow_control(b.Ws, 1);
    b.BrowserPaused = false;
  }
  return 0;
}

int OnEvent(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len) {
  Bridge& b = Of(wsi);
  switch (reason) {
    case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION:
      // One caller, at the page's path, speaking the page's protocol.
      return b.Ws || !AtSocketPath(wsi) || std::strcmp(lws_get_protocol(wsi)->name, kWebProtocol) != 0;
    case LWS_CALLBACK_ESTABLISHED:
      StartCaller(b, wsi);
      return 0;
    case LWS_CALLBACK_RECEIVE:
      if (!b.Line) return 0;  // the line has ended: typed too late
      b.ToLine.append(static_cast<const char*>(in), len);
      lws_callback_on_writable(b.Line);
      if (!b.BrowserPaused && b.ToLine.size() > kHighWater) {
        lws_rx_flow_control(wsi, 0);
        b.BrowserPaused = true;
      }
      return 0;
    case LWS_CALLBACK_SERVER_WRITEABLE:
      return SendToBrowser(b, wsi);
    case LWS_CALLBACK_CLOSED:
      // The browser has gone, and with it the caller's line: his door
      // sees the hang-up.
      b.Ws = nullptr;
      if (b.Line) lws_set_timeout(b.Line, PENDING_TIMEOUT_KILLED_BY_PARENT, LWS_TO_KILL_ASYNC);
      return 0;
    case LWS_CALLBACK_RAW_RX_FILE:
      return ReadLine(b, wsi);
    case LWS_CALLBACK_RAW_WRITEABLE_FILE:
      return WriteLine(b, wsi);
    case LWS_CALLBACK_RAW_CLOSE_FILE:
      b.Line = nullptr;
      EndLine(b, "", b.Reason);
      return 0;
    case LWS_CALLBACK_WSI_DESTROY:
      if (wsi == b.Conn) b.Done = true;
      return 0;
    default:
      break;
  }
  return lws_callback_http_dummy(wsi, reason, user, in, len);
}

const lws_protocols kProtocols[] = {
    {"http", OnEvent, 0, 0, 0, nullptr, 0},
    {kWebProtocol, OnEvent, 0, kPiece, 0, nullptr, 0},
    {kLineProtocol, OnEvent, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

// File types the library does not know itself.
const lws_protocol_vhost_options kTtf = {nullptr, nullptr, ".ttf", "font/ttf"};

const lws_retry_bo_t kIdle = {nullptr, 0, 0, kPingAfterS, kGoneAfterS, 0};

// The caller's process has ended: his node and exit code in the log.
void ReapCaller(const Bridge& b) {
  int st = 0;
  while (waitpid(b.Caller, &st, 0) < 0 && errno == EINTR) {
  }
  int node = 0;
  const ssize_t n = read(b.Report, &node, sizeof node);
  close(b.Report);
  if (n != sizeof node || node <= 0) return;  // no door: the greeting has logged why
  const std::string how = WIFEXITED(st) ? "exit code " + std::to_string(WEXITSTATUS(st))
                                        : "signal " + std::to_string(WIFSIGNALED(st) ? WTERMSIG(st) : 0);
  Log(b.Web->Peer, "ended on node " + std::to_string(node) + " (" + how + ")");
}
}  // namespace

void ServeWebConnection(int fd, const WebConnection& web) {
  Bridge b;
  b.Web = &web;
  gBridge = &b;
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

  lws_context_creation_info info{};
  info.port = CONTEXT_PORT_NO_LISTEN_SERVER;
  info.protocols = kProtocols;
  info.mounts = &page;
  info.user = &b;
  info.uid = uid_t(-1);
  info.gid = gid_t(-1);
  info.retry_and_idle_policy = &kIdle;
  lws_context* ctx = lws_create_context(&info);
  if (!ctx) {
    Log(web.Peer, "error: cannot serve the web page");
    close(fd);
    gBridge = nullptr;
    return;
  }
  b.Conn = lws_adopt_socket(ctx, fd);  // closes fd when it fails
  while (b.Conn && !b.Done && lws_service(ctx, 0) >= 0) {
  }
  lws_context_destroy(ctx);
  if (b.Caller > 0) ReapCaller(b);
  gBridge = nullptr;
}

}  // namespace server
