// The front end's web listener without a browser: the page's files over
// HTTP and nothing beside them, the control file of the web's doors, and
// the refusals at start. (tests/browser/ plays the game through it.)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "server_support.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_zox::FrontEnd;
using testing_zox::Installation;

// One request and the whole answer (HTTP/1.0: the server closes after it).
std::string Get(int port, const std::string& target) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(port));
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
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
  }
  // Only the page's folder: not the installation's files beside it, and
  // the WebSocket's path is no file.
  for (const std::string target : {"/../ZOX!ZUB.CTL", "/%2e%2e/ZOX!ZUB.CTL", "/..%2fZOX!ZUB.CTL",
                                   "/WEB/../../ZOX!ZUB.CTL", "/nothing.html", "/ws"}) {
    const std::string answer = Get(fe.WebPort, target);
    EXPECT_THAT(StatusLine(answer), Not(HasSubstr("200"))) << target;
    EXPECT_THAT(answer, Not(HasSubstr("SYSOPHANDLE"))) << target;
  }
  // The doors of the web's callers get a control file of their own.
  const std::string ctl = inst.Read("ZOX!ZUBW.CTL");
  EXPECT_THAT(ctl, HasSubstr("SYSOPHANDLE FLiMMoR\r\n"));
  EXPECT_THAT(ctl, HasSubstr("BBSTYPE DOOR32\r\nLINE AUTO\r\nTELNET OFF\r\nCHARSET UTF8\r\n"));
  // The telnet listener is as before.
  testing_zox::Caller c(fe.Port);
  EXPECT_TRUE(c.WaitFor("Telnet Logon")) << c.Seen();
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
