// The front end's web listener without a browser: the page's files over
// HTTP and nothing beside them, the control file of the web's doors, the
// refusals at start, idle and trickling browsers, the WebSocket's origin,
// its frames and its greeting's limits, through a small client of our own
// (tests/browser/ plays the game through it in Chromium).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "players/player_record.h"
#include "players/scores.h"
#include "players_support.h"
#include "server/web.h"
#include "server_support.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_zox::FrontEnd;
using testing_zox::Installation;

// One request and the whole answer (HTTP/1.0: the server closes after it).
std::string Get(int port, const std::string& target, const std::string& from = "127.0.0.1") {
  const int fd = testing_zox::ConnectFrom(port, from);
  std::string answer;
  if (fd >= 0) {
    const std::string req = "GET " + target + " HTTP/1.0\r\nHost: localhost\r\n\r\n";
    (void)!send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    timeval tv{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char buf[65536];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, size_t(n));
  }
  close(fd);
  return answer;
}

std::string StatusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

// Whether the far end closes the connection within the limit (what it
// sent before is dropped).
bool ClosedWithin(int fd, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  char buf[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) return false;
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return true;
  }
}

// A WebSocket client, enough to try the listener: the handshake with an
// Origin of its choice, masked (or unmasked) frames, the server's
// messages and its close read back.
class WsClient {
 public:
  explicit WsClient(int port, const std::string& from = "127.0.0.1") : Fd(testing_zox::ConnectFrom(port, from)) {
    Host = "127.0.0.1:" + std::to_string(port);
  }
  ~WsClient() {
    if (Fd >= 0) close(Fd);
  }
  // The upgrade to /ws; the answer's status line ("" when none came).
  std::string Open(const std::string& origin = "", const std::string& host = "", const std::string& extra = "") {
    std::string req = "GET /ws HTTP/1.1\r\nHost: " + (host.empty() ? Host : host) +
                      "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: "
                      "dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\nSec-WebSocket-Protocol: zoxzub\r\n";
    if (!origin.empty()) req += "Origin: " + origin + "\r\n";
    req += extra + "\r\n";
    (void)!send(Fd, req.data(), req.size(), MSG_NOSIGNAL);
    while (Raw.find("\r\n\r\n") == std::string::npos)
      if (!ReadSome(10s)) return "";
    const std::string head = Raw.substr(0, Raw.find("\r\n\r\n"));
    Raw.erase(0, head.size() + 4);
    return head.substr(0, head.find("\r\n"));
  }
  void Frame(const std::string& payload, bool masked = true) {
    std::string f{char(0x82), char((masked ? 0x80 : 0) | payload.size())};
    const char key[4] = {0x12, 0x34, 0x56, 0x78};
    if (masked) f.append(key, 4);
    for (size_t i = 0; i < payload.size(); ++i) f.push_back(masked ? char(payload[i] ^ key[i % 4]) : payload[i]);
    (void)!send(Fd, f.data(), f.size(), MSG_NOSIGNAL);
  }
  // Waits until the server's messages hold text (after what the last wait
  // found).
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit = 10s) {
    for (;;) {
      Parse();
      if (const size_t at = Text.find(text, Mark); at != std::string::npos) {
        Mark = at + text.size();
        return true;
      }
      if (!ReadSome(limit)) return false;
    }
  }
  // Waits for the server to close, reading its frames to the end.
  bool WaitClosed(std::chrono::milliseconds limit = 10s) {
    while (ReadSome(limit)) {
    }
    Parse();
    return Closed;
  }
  int Fd;
  std::string Host, Raw, Text, CloseReason;
  size_t Mark = 0;
  bool Closed = false;

 private:
  bool ReadSome(std::chrono::milliseconds limit) {
    pollfd p{Fd, POLLIN, 0};
    char buf[8192];
    if (Closed || poll(&p, 1, int(limit.count())) <= 0) return false;
    const ssize_t n = recv(Fd, buf, sizeof buf, 0);
    if (n <= 0) Closed = true;
    if (n <= 0) return false;
    Raw.append(buf, size_t(n));
    return true;
  }
  // The server's whole frames: messages into Text, a close's reason.
  void Parse() {
    for (;;) {
      if (Raw.size() < 2) return;
      size_t hdr = 2, len = uint8_t(Raw[1]) & 0x7f;
      if (len == 126) {
        if (Raw.size() < 4) return;
        hdr = 4;
        len = size_t(uint8_t(Raw[2])) << 8 | uint8_t(Raw[3]);
      }
      if (Raw.size() < hdr + len) return;
      const int op = Raw[0] & 0x0f;
      if (op <= 2) Text += Raw.substr(hdr, len);
      if (op == 8 && len >= 2) CloseReason = Raw.substr(hdr + 2, len - 2);
      Raw.erase(0, hdr + len);
    }
  }
};

TEST(WebFrontEnd, ServesThePageItsScriptsAndFontAndNothingBeside) {
  if (!ZOX_WEB_BUILT) GTEST_SKIP() << "the web page is not built here (ZOX_WEB)";
  Installation inst(2, "web-page");
  ASSERT_TRUE(inst.Ok);
  ASSERT_TRUE(fs::exists(inst.Dir / "WEB" / "index.html")) << "zoxzub-setup installs the built page";
  FrontEnd fe(inst, {"--web", "127.0.0.1:0"});
  ASSERT_GT(fe.Port, 0) << fe.FirstLine << fe.LogText();
  ASSERT_GT(fe.WebPort, 0) << fe.SecondLine << fe.LogText();
  EXPECT_EQ(fe.SecondLine, "web page on http://127.0.0.1:" + std::to_string(fe.WebPort) + "/\n");
  EXPECT_TRUE(fe.WaitLog("web page on http://127.0.0.1:"));

  const struct {
    std::string target, type, holds;
  } files[] = {
      {"/", "text/html", "<script src=\"zoxzub.js\">"},
      {"/index.html", "text/html", "<title>ZOX!ZUB</title>"},
      {"/zoxzub.js", "text/javascript", "new WebSocket("},
      {"/xterm.js", "text/javascript", "Terminal"},
      {"/xterm.css", "text/css", ".xterm"},
      {"/Px_IBM_VGA9.ttf", "font/ttf", ""},
  };
  for (const auto& f : files) {
    const std::string answer = Get(fe.WebPort, f.target);
    EXPECT_EQ(StatusLine(answer), "HTTP/1.0 200 OK") << f.target;
    EXPECT_THAT(answer, HasSubstr("content-type: " + f.type)) << f.target;
    EXPECT_THAT(answer, HasSubstr(f.holds)) << f.target;
    // Whole, up to its last byte (the library closes an HTTP/1.0 answer
    // right after writing it).
    const std::string file = inst.Read("WEB/" + (f.target == "/" ? std::string("index.html") : f.target.substr(1)));
    const size_t body = answer.find("\r\n\r\n");
    EXPECT_TRUE(body != std::string::npos && answer.compare(body + 4, std::string::npos, file) == 0)
        << f.target << ": " << answer.size() << " bytes for a file of " << file.size();
  }
  // Only the page's folder: not the installation's files beside it, and
  // the WebSocket's path is no file.
  for (const std::string target : {"/../ZOX!ZUB.CTL", "/%2e%2e/ZOX!ZUB.CTL", "/..%2fZOX!ZUB.CTL",
                                   "/WEB/../../ZOX!ZUB.CTL", "/nothing.html", "/ws"}) {
    const std::string answer = Get(fe.WebPort, target);
    EXPECT_THAT(StatusLine(answer), Not(HasSubstr("200"))) << target;
    EXPECT_THAT(answer, Not(HasSubstr("SYSOPHANDLE"))) << target;
  }
  // The doors of the web's callers get a control file of their own, and
  // are told UTF-8 (as the browser takes it) in their environment.
  const std::string ctl = inst.Read("ZOX!ZUBW.CTL");
  EXPECT_THAT(ctl, HasSubstr("SYSOPHANDLE FLiMMoR\r\n"));
  EXPECT_THAT(ctl, HasSubstr("BBSTYPE DOOR32\r\nLINE AUTO\r\nTELNET OFF\r\nCHARSET AUTO\r\n"));
  // The telnet listener is as before.
  testing_zox::Caller c(fe.Port);
  EXPECT_TRUE(c.WaitFor("Telnet Logon")) << c.Seen();
}

// A player file of these characters in dir.
void WriteUsers(const fs::path& dir, const std::vector<std::pair<std::string, int32_t>>& characters) {
  std::ofstream out(dir / "USERS.MUD", std::ios::binary | std::ios::trunc);
  for (const auto& [name, xp] : characters) {
    players::PlayerRecord r = testing_zox::Character(name);
    r.Experience = xp;
    const players::RecordBytes b = players::EncodeRecord(r);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
}

TEST(WebFrontEnd, TheRankingAtScoresItsNamesAsTextAndThePagesLinkToIt) {
  if (!ZOX_WEB_BUILT) GTEST_SKIP() << "the web page is not built here (ZOX_WEB)";
  Installation inst(2, "web-scores");
  ASSERT_TRUE(inst.Ok);
  WriteUsers(inst.Dir, {{"<script>alert(1)</script>", 300}, {"\x1b[2J\x1b[5mBLINKY", 200}, {"M\x9aLLER", 100}});
  FrontEnd fe(inst, {"--web", "127.0.0.1:0"});
  ASSERT_GT(fe.WebPort, 0) << fe.SecondLine << fe.LogText();

  const std::string answer = Get(fe.WebPort, "/scores");
  EXPECT_EQ(StatusLine(answer), "HTTP/1.0 200 OK");
  EXPECT_THAT(answer, HasSubstr("content-type: text/html; charset=utf-8\r\n"));
  const size_t at = answer.find("\r\n\r\n");
  ASSERT_NE(at, std::string::npos);
  const std::string body = answer.substr(at + 4);
  // The bulletin's page, every name as text.
  EXPECT_EQ(body, players::RenderHtml(players::ReadRanking(inst.Dir.string(), server::kWebScoresTop)));
  EXPECT_THAT(body, HasSubstr("&lt;script&gt;alert(1)&lt;/script&gt;"));
  EXPECT_THAT(body, Not(HasSubstr("<script>")));
  EXPECT_THAT(body, HasSubstr("[2J[5mBLINKY"));
  EXPECT_THAT(body, Not(HasSubstr("\x1b")));
  EXPECT_THAT(body, HasSubstr("M\xc3\x9cLLER"));  // code page 437 as UTF-8
  EXPECT_THAT(body, HasSubstr("<a href=\"./\">Jetzt spielen</a>"));
  // The page links to it; nothing else lies under its path.
  EXPECT_THAT(Get(fe.WebPort, "/"), HasSubstr("<a href=\"scores\""));
  EXPECT_THAT(StatusLine(Get(fe.WebPort, "/scores/USERS.MUD")), HasSubstr("404"));
  // Over a connection kept alive too, one answer after the other.
  const int fd = testing_zox::ConnectFrom(fe.WebPort);
  ASSERT_GE(fd, 0);
  timeval tv{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  std::string both;
  size_t pages = 0, from = 0;
  for (const char* last : {"", "Connection: close\r\n"}) {
    const std::string req = std::string("GET /scores HTTP/1.1\r\nHost: localhost\r\n") + last + "\r\n";
    (void)!send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    char buf[65536];
    for (ssize_t n; both.find("\r\n\r\n" + body, from) == std::string::npos && (n = recv(fd, buf, sizeof buf, 0)) > 0;)
      both.append(buf, size_t(n));
    if (const size_t p = both.find("\r\n\r\n" + body, from); p != std::string::npos) {
      ++pages;
      from = p + 4 + body.size();
    }
  }
  close(fd);
  EXPECT_EQ(pages, 2u) << both.substr(0, 300);
}

TEST(WebScores, ThePageIsReadWhenAskedAndKeptAFewSeconds) {
  const fs::path dir = fs::temp_directory_path() / ("zoxzub-web-ranking-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  server::ScoresPage page(dir.string(), 10, 5000);
  // No player file yet: nobody to rank.
  EXPECT_THAT(page.At(0), HasSubstr("Hier is noch keiner"));
  WriteUsers(dir, {{"KARL KLAMMER", 10}});
  EXPECT_THAT(page.At(4999), HasSubstr("Hier is noch keiner"));
  EXPECT_THAT(page.At(5000), HasSubstr("KARL KLAMMER"));
  WriteUsers(dir, {{"ANNA LEE", 20}});
  EXPECT_THAT(page.At(9999), HasSubstr("KARL KLAMMER"));
  const std::string& now = page.At(10000);
  EXPECT_THAT(now, HasSubstr("ANNA LEE"));
  EXPECT_THAT(now, Not(HasSubstr("KARL KLAMMER")));
  fs::remove_all(dir);
}

TEST(WebFrontEnd, RefusesToStartWithoutThePageOrInInetdMode) {
  Installation inst(2, "web-refused");
  ASSERT_TRUE(inst.Ok);
  {
    FrontEnd fe(inst, {"--inetd", "--web", "127.0.0.1:0"});
    EXPECT_EQ(fe.Wait(10s), 2);
    EXPECT_THAT(fe.LogText(), HasSubstr("--web needs the listening front end, not --inetd"));
  }
  fs::remove_all(inst.Dir / "WEB");
  FrontEnd fe(inst, {"--web", "127.0.0.1:0"});
  EXPECT_EQ(fe.Wait(10s), 1);
  EXPECT_EQ(fe.Port, 0);
  EXPECT_THAT(fe.LogText(), HasSubstr("no web page in " + (inst.Dir / "WEB").string()));
}

}  // namespace

namespace {

TEST(WebFrontEnd, TheWebSocketComesFromThePagesOwnOriginOrOneNamed) {
  if (!ZOX_WEB_BUILT) GTEST_SKIP() << "the web page is not built here (ZOX_WEB)";
  Installation inst(2, "web-origin");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {"--web", "127.0.0.1:0", "--web-origin", "https://bbs.example.org/"});
  ASSERT_GT(fe.WebPort, 0) << fe.LogText();
  const std::string own = "127.0.0.1:" + std::to_string(fe.WebPort);
  const struct {
    std::string origin, host;
    bool accepted;
  } cases[] = {
      {"", own, true},                                    // no browser: no Origin
      {"http://" + own, own, true},                       // the page's own
      {"HTTP://LOCALHOST:" + std::to_string(fe.WebPort), "localhost:" + std::to_string(fe.WebPort), true},
      {"https://bbs.example.org", own, true},             // named: the page behind a proxy
      {"http://evil.example", own, false},                // any other page a player opens
      {"https://bbs.example.org.evil.example", own, false},
      {"http://" + own, "127.0.0.1:1", false},            // another port is another page
      {"null", own, false},                               // a sandboxed page or a file
  };
  int from = 10;
  for (const auto& c : cases) {
    WsClient ws(fe.WebPort, "127.0.1." + std::to_string(from++));
    const std::string status = ws.Open(c.origin, c.host);
    if (c.accepted) {
      EXPECT_EQ(status, "HTTP/1.1 101 Switching Protocols") << c.origin;
      EXPECT_TRUE(ws.WaitFor("Web Logon")) << c.origin;
    } else {
      EXPECT_NE(status, "HTTP/1.1 101 Switching Protocols") << c.origin;
      EXPECT_TRUE(ClosedWithin(ws.Fd, 10s)) << c.origin;
    }
  }
  EXPECT_TRUE(fe.WaitLog("refused: a WebSocket from the page http://evil.example"));
}

TEST(WebFrontEnd, AnUnmaskedFrameClosesTheConnection) {
  if (!ZOX_WEB_BUILT) GTEST_SKIP() << "the web page is not built here (ZOX_WEB)";
  Installation inst(2, "web-mask");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {"--web", "127.0.0.1:0"});
  ASSERT_GT(fe.WebPort, 0) << fe.LogText();
  WsClient ws(fe.WebPort);
  ASSERT_EQ(ws.Open(), "HTTP/1.1 101 Switching Protocols");
  ASSERT_TRUE(ws.WaitFor("Bittae gib deinen Namen ein:\r\n>"));
  ws.Frame("Ka");
  EXPECT_TRUE(ws.WaitFor("Ka"));  // the greeting's echo
  ws.Frame("rl", false);
  EXPECT_TRUE(ClosedWithin(ws.Fd, 10s));
  EXPECT_THAT(ws.Text, Not(HasSubstr("rl")));
  EXPECT_TRUE(fe.WaitLog("closed: an unmasked frame"));
  EXPECT_TRUE(fe.WaitLog("hung up at the greeting"));  // the caller's line went with it
}

TEST(WebFrontEnd, IdleAndTricklingBrowsersAreClosedAndCountedByAddress) {
  if (!ZOX_WEB_BUILT) GTEST_SKIP() << "the web page is not built here (ZOX_WEB)";
  Installation inst(2, "web-idle");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {"--web", "127.0.0.1:0", "--web-idle", "1", "--web-connections", "5",
                     "--web-connections-per-address", "3"});
  ASSERT_GT(fe.WebPort, 0) << fe.LogText();
  std::vector<int> silent;
  for (int i = 0; i < 3; ++i) silent.push_back(testing_zox::ConnectFrom(fe.WebPort, "127.0.0.2"));
  silent.push_back(testing_zox::ConnectFrom(fe.WebPort, "127.0.0.3"));
  // Past the limits: the answer at once, and the end.
  const std::string perAddress = Get(fe.WebPort, "/", "127.0.0.2");
  silent.push_back(testing_zox::ConnectFrom(fe.WebPort, "127.0.0.3"));
  const std::string total = Get(fe.WebPort, "/", "127.0.0.4");
  for (const std::string& answer : {perAddress, total}) {
    EXPECT_EQ(StatusLine(answer), "HTTP/1.1 503 Service Unavailable");
    EXPECT_THAT(answer, HasSubstr("Zu viele Verbindungen (too many connections). Bitte spaeter nochmal!"));
  }
  EXPECT_TRUE(fe.WaitLog("refused: too many web connections from 127.0.0.2")) << fe.LogText();
  EXPECT_TRUE(fe.WaitLog("refused: too many web connections"));
  // The silent ones are let go after the idle second, and there is room.
  for (int fd : silent) {
    EXPECT_TRUE(ClosedWithin(fd, 10s));
    close(fd);
  }
  EXPECT_EQ(StatusLine(Get(fe.WebPort, "/", "127.0.0.4")), "HTTP/1.0 200 OK");
  // A request that trickles in a byte at a time is closed before its end;
  // an answer taken too slowly the same.
  const int slow = testing_zox::ConnectFrom(fe.WebPort, "127.0.0.5");
  const std::string req = "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: slow\r\n\r\n";
  bool closed = false;
  for (size_t i = 0; i < req.size() && !closed; ++i) {
    (void)!send(slow, req.data() + i, 1, MSG_NOSIGNAL);
    closed = ClosedWithin(slow, 300ms);
  }
  EXPECT_TRUE(closed);
  close(slow);
}

TEST(WebFrontEnd, ABrowsersCallerIsAdmittedToTheGreetingAsATelnetCaller) {
  if (!ZOX_WEB_BUILT) GTEST_SKIP() << "the web page is not built here (ZOX_WEB)";
  Installation inst(2, "web-greet");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {"--web", "127.0.0.1:0", "--greetings-per-address", "1"});
  ASSERT_GT(fe.WebPort, 0) << fe.LogText();
  WsClient first(fe.WebPort, "127.0.0.2"), second(fe.WebPort, "127.0.0.2"), other(fe.WebPort, "127.0.0.3");
  ASSERT_EQ(first.Open(), "HTTP/1.1 101 Switching Protocols");
  ASSERT_TRUE(first.WaitFor("Web Logon"));
  ASSERT_EQ(second.Open(), "HTTP/1.1 101 Switching Protocols");
  EXPECT_TRUE(second.WaitFor("(too many from your address)")) << second.Text;
  EXPECT_TRUE(second.WaitClosed());
  EXPECT_EQ(second.CloseReason, "end");
  ASSERT_EQ(other.Open(), "HTTP/1.1 101 Switching Protocols");
  ASSERT_TRUE(other.WaitFor("Web Logon"));
  // A telnet caller from the first one's address is counted with him.
  testing_zox::Caller telnet(fe.Port, "127.0.0.2");
  EXPECT_TRUE(telnet.WaitFor("(too many from your address)")) << telnet.Seen();
  // His name, his node, his door.
  first.Frame("Web Gast\r");
  EXPECT_TRUE(first.WaitFor("Node 1 ist deiner."));
  EXPECT_TRUE(first.WaitFor("Weilchen!"));
  EXPECT_THAT(first.Text, HasSubstr("\xe2\x96\x88"));  // the door, too, in UTF-8 as the browser takes it
  EXPECT_TRUE(fe.WaitLog("127.0.0.2:"));
  EXPECT_TRUE(fe.WaitLog("node 1 for WEB GAST (UTF-8)"));
}

TEST(WebFrontEnd, BehindAProxyTheCallerIsTheOneItNames) {
  if (!ZOX_WEB_BUILT) GTEST_SKIP() << "the web page is not built here (ZOX_WEB)";
  Installation inst(4, "web-proxy");
  ASSERT_TRUE(inst.Ok);
  FrontEnd fe(inst, {"--web", "127.0.0.1:0", "--web-proxy", "127.0.0.2", "--greetings-per-address", "1",
                     "--web-connections-per-address", "1"});
  ASSERT_GT(fe.WebPort, 0) << fe.LogText();
  // The proxy's connections count in all only.
  const int held = testing_zox::ConnectFrom(fe.WebPort, "127.0.0.2");
  EXPECT_EQ(StatusLine(Get(fe.WebPort, "/", "127.0.0.2")), "HTTP/1.0 200 OK");
  close(held);
  // Each caller it names is a peer of his own; what came before its own
  // entry is the caller's word and does not count.
  WsClient anna(fe.WebPort, "127.0.0.2"), bert(fe.WebPort, "127.0.0.2"), again(fe.WebPort, "127.0.0.2");
  ASSERT_EQ(anna.Open("", "", "X-Forwarded-For: 203.0.113.1\r\n"), "HTTP/1.1 101 Switching Protocols");
  ASSERT_TRUE(anna.WaitFor("Web Logon"));
  ASSERT_EQ(bert.Open("", "", "X-Forwarded-For: 203.0.113.1, 203.0.113.2\r\n"), "HTTP/1.1 101 Switching Protocols");
  ASSERT_TRUE(bert.WaitFor("Web Logon"));
  ASSERT_EQ(again.Open("", "", "X-Forwarded-For: 203.0.113.1\r\n"), "HTTP/1.1 101 Switching Protocols");
  EXPECT_TRUE(again.WaitFor("(too many from your address)"));
  EXPECT_TRUE(fe.WaitLog("203.0.113.2 (via 127.0.0.2:"));
  // Anybody else's X-Forwarded-For is his word only.
  WsClient carl(fe.WebPort, "127.0.0.3");
  ASSERT_EQ(carl.Open("", "", "X-Forwarded-For: 198.51.100.1\r\n"), "HTTP/1.1 101 Switching Protocols");
  ASSERT_TRUE(carl.WaitFor("Web Logon"));
  WsClient dora(fe.WebPort, "127.0.0.3");  // carl's connection is a caller's now: not counted with the browsers
  ASSERT_EQ(dora.Open("", "", "X-Forwarded-For: 198.51.100.2\r\n"), "HTTP/1.1 101 Switching Protocols");
  EXPECT_TRUE(dora.WaitFor("(too many from your address)"));
  EXPECT_THAT(fe.LogText(), Not(HasSubstr("198.51.100")));
}

}  // namespace

namespace {

TEST(WebStream, TheCallerAProxyNames) {
  const struct {
    const char *header, *caller;
  } cases[] = {{"203.0.113.9", "203.0.113.9"},          {"10.0.0.1, 203.0.113.9", "203.0.113.9"},
               {" 2001:db8::5 ", "2001:db8::5"},        {"203.0.113.9, junk", ""},
               {"", ""},                                {"203.0.113.9:4000", ""}};
  for (const auto& c : cases) EXPECT_EQ(server::ForwardedCaller(c.header), c.caller) << c.header;
}

// A client frame: masked unless told, with the payload's length in the
// form its size takes.
std::string ClientFrame(size_t len, bool masked = true) {
  std::string f{char(0x82)};
  const char m = masked ? char(0x80) : 0;
  if (len < 126) {
    f.push_back(char(m | char(len)));
  } else if (len < 65536) {
    f += {char(m | 126), char(len >> 8), char(len & 0xff)};
  } else {
    f.push_back(char(m | 127));
    for (int k = 7; k >= 0; --k) f.push_back(char((uint64_t(len) >> (8 * k)) & 0xff));
  }
  if (masked) f += "\x01\x02\x03\x04";
  return f + std::string(len, 'x');
}

TEST(WebStream, RequestHeadsThenMaskedFramesWhateverThePieces) {
  const std::string get = "GET / HTTP/1.1\r\nHost: a\r\n\r\n";
  const std::string upgrade = "GET /ws HTTP/1.1\r\nHost: a\r\nUpgrade: WebSocket\r\nConnection: Upgrade\r\n\r\n";
  const struct {
    std::string name, bytes;
    bool ok;
    int heads;
    std::string problem;
  } cases[] = {
      {"two requests, then the WebSocket's frames", get + get + upgrade + ClientFrame(3) + ClientFrame(300) +
                                                        ClientFrame(70000),
       true, 3, ""},
      {"an unmasked frame after masked ones", upgrade + ClientFrame(5) + ClientFrame(5, false), false, 1,
       "an unmasked frame"},
      {"a payload that looks like an unmasked frame is a payload",
       upgrade + std::string{char(0x82), char(0x87)} + "\x01\x02\x03\x04" + "\x82\x05hallo" + ClientFrame(1), true, 1,
       ""},
      {"a request with a body", "POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nhallo", false, 0, "a request with a body"},
      {"a chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", false, 0, "a request with a body"},
      {"no upgrade: the next bytes are a head", get + "\x82\x05hallo", true, 1, ""},
      {"a head without end", "GET / HTTP/1.1\r\nX: " + std::string(9000, 'y'), false, 0, "a request head too long"},
  };
  for (const auto& c : cases) {
    // Whole, and a byte at a time.
    for (const size_t piece : {c.bytes.size(), size_t(1)}) {
      server::ClientStream s;
      bool ok = true;
      int heads = 0;
      for (size_t at = 0; at < c.bytes.size() && ok; at += piece) {
        int h = 0;
        ok = s.Take(c.bytes.data() + at, std::min(piece, c.bytes.size() - at), h);
        heads += h;
      }
      EXPECT_EQ(ok, c.ok) << c.name << " in pieces of " << piece;
      EXPECT_EQ(heads, c.heads) << c.name << " in pieces of " << piece;
      EXPECT_EQ(s.Problem(), c.problem) << c.name;
    }
  }
}

TEST(WebStream, OriginsAllowed) {
  const std::vector<std::string> named = {"https://bbs.example.org/", "http://10.0.0.5:8080"};
  const struct {
    const char *origin, *host;
    bool allowed;
  } cases[] = {
      {"", "anything", true},
      {"http://127.0.0.1:8080", "127.0.0.1:8080", true},
      {"https://Play.Example.Org", "play.example.org", true},
      {"http://127.0.0.1:8080", "127.0.0.1:8081", false},
      {"https://bbs.example.org", "127.0.0.1:8080", true},
      {"https://bbs.example.org/", "127.0.0.1:8080", true},
      {"http://10.0.0.5:8080", "127.0.0.1:8080", true},
      {"http://bbs.example.org", "127.0.0.1:8080", false},
      {"https://evil.example", "127.0.0.1:8080", false},
      {"null", "127.0.0.1:8080", false},
      {"http://127.0.0.1:8080", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(server::OriginAllowed(c.origin, c.host, named), c.allowed) << c.origin;
}

}  // namespace
