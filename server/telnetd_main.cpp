// zoxzub-telnetd [--listen ADDR:PORT] [--web ADDR:PORT] [--ssh ADDR:PORT] [--rlogin ADDR:PORT]
//                [--max-nodes N] [greeting options] [web options] [rlogin options] DIR
// zoxzub-telnetd --inetd [--max-nodes N] [greeting options] DIR
// (Usage below lists them all.)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "door/door.h"
#include "server/telnetd.h"

namespace {
void Usage() {
  std::fprintf(stderr,
               "usage: zoxzub-telnetd [--listen ADDR:PORT] [--web ADDR:PORT] [--ssh ADDR:PORT]\n"
               "                      [--rlogin ADDR:PORT] [--max-nodes N] [greeting options]\n"
               "                      [web options] [rlogin options] DIR\n"
               "       zoxzub-telnetd --inetd [--max-nodes N] [greeting options] DIR\n"
               "Lets callers play the ZOX!ZUB installation in DIR over telnet, each on a\n"
               "node of his own, without a BBS.\n"
               "  --listen ADDR:PORT         where to listen (default 127.0.0.1:2323; port 0\n"
               "                             takes a free port, shown on the first line)\n"
               "  --web ADDR:PORT            also serve the web page, where callers play in\n"
               "                             the browser (off unless given; port 0 takes a\n"
               "                             free port, shown on the second line)\n"
               "  --ssh ADDR:PORT            also let callers in over SSH (off unless given;\n"
               "                             port 0 takes a free port, shown on the line\n"
               "                             after the web page's)\n"
               "  --rlogin ADDR:PORT         also let other boards bring their callers over\n"
               "                             RLOGIN (off unless given; port 0 takes a free\n"
               "                             port, shown on the line after the SSH port's)\n"
               "  --max-nodes N              at most N callers, on nodes 1 to N (default:\n"
               "                             one for each node record of NODEINFO.MUD)\n"
               "  --inetd                    the caller is on standard input (inetd, xinetd,\n"
               "                             systemd socket activation with Accept=yes)\n"
               "The greeting (which costs no node until the caller has given his name):\n"
               "  --greetings N              callers at the greeting at once, and SSH\n"
               "                             connections in their handshake (default 32)\n"
               "  --greetings-per-address N  of either from one address, an IPv6 address by\n"
               "                             its /64 (default 4)\n"
               "  --greeting-timeout SECONDS close a caller who types nothing this long\n"
               "                             while asked for his name (default 60)\n"
               "  --greeting-limit SECONDS   close a caller still at the greeting after this\n"
               "                             long, typing or not (default 120)\n"
               "The web page:\n"
               "  --web-connections N        browser connections at once that are no caller\n"
               "                             yet: the page's files (default 128)\n"
               "  --web-connections-per-address N  of them from one address (default 16)\n"
               "  --web-idle SECONDS         close a browser connection without a request\n"
               "                             this long (default 5)\n"
               "  --web-origin URL           also let the page at URL call (its origin, as\n"
               "                             https://bbs.example.org), for a page behind a\n"
               "                             proxy that names another Host; repeatable\n"
               "  --web-proxy ADDR           connections from ADDR are a reverse proxy's:\n"
               "                             the caller is the last address of its\n"
               "                             X-Forwarded-For; repeatable\n"
               "RLOGIN for boards:\n"
               "  --rlogin-allow ADDR[/PREFIX]  boards that may connect: an address or a\n"
               "                             network, IPv4 or IPv6; repeatable (default:\n"
               "                             this machine only)\n"
               "  --rlogin-board TAG=PREFIX  a board that sends TAG as the server-side user\n"
               "                             name: its callers' names begin with PREFIX;\n"
               "                             repeatable (with any, every board needs a tag)\n"
               "  -h, --help                 this text\n");
}

// The limits, each a number in a range.
struct Setting {
  const char* Name;
  int server::ServerOptions::*Field;
  int Lo, Hi;
  const char* Unit;
};
constexpr Setting kSettings[] = {
    {"--greetings", &server::ServerOptions::Greetings, 1, 10000, "a number"},
    {"--greetings-per-address", &server::ServerOptions::GreetingsPerAddress, 1, 10000, "a number"},
    {"--greeting-timeout", &server::ServerOptions::GreetingTimeoutS, 1, 86400, "seconds"},
    {"--greeting-limit", &server::ServerOptions::GreetingLimitS, 1, 86400, "seconds"},
    {"--web-connections", &server::ServerOptions::WebConnections, 1, 10000, "a number"},
    {"--web-connections-per-address", &server::ServerOptions::WebConnectionsPerAddress, 1, 10000, "a number"},
    {"--web-idle", &server::ServerOptions::WebIdleS, 1, 3600, "seconds"},
};

const Setting* SettingNamed(const std::string& name) {
  for (const Setting& s : kSettings)
    if (name == s.Name) return &s;
  return nullptr;
}

bool Number(const char* s, int lo, int hi, int& out) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (end == s || *end != 0 || v < lo || v > hi) return false;
  out = int(v);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  server::ServerOptions opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--listen" && hasValue) {
      opt.Listen = argv[++i];
    } else if (a == "--web" && hasValue) {
      opt.Web = argv[++i];
    } else if (a == "--ssh" && hasValue) {
      opt.Ssh = argv[++i];
    } else if (a == "--rlogin" && hasValue) {
      opt.Rlogin = argv[++i];
    } else if (a == "--rlogin-allow" && hasValue) {
      server::AddressRange r;
      if (!server::ParseAddressRange(argv[++i], r)) {
        std::fprintf(stderr, "zoxzub-telnetd: --rlogin-allow takes an address or ADDR/PREFIX, not %s\n", argv[i]);
        return 2;
      }
      opt.RloginAllow.push_back(r);
    } else if (a == "--rlogin-board" && hasValue) {
      server::RloginBoard b;
      std::string err;
      if (!server::ParseRloginBoard(argv[++i], b, err)) {
        std::fprintf(stderr, "zoxzub-telnetd: --rlogin-board %s\n", err.c_str());
        return 2;
      }
      for (const server::RloginBoard& other : opt.RloginBoards)
        if (door::UpCase(other.Tag) == door::UpCase(b.Tag)) {
          std::fprintf(stderr, "zoxzub-telnetd: --rlogin-board names the tag %s twice\n", b.Tag.c_str());
          return 2;
        }
      opt.RloginBoards.push_back(b);
    } else if (a == "--max-nodes" && hasValue) {
      if (!Number(argv[++i], 1, 255, opt.MaxNodes)) {
        std::fprintf(stderr, "zoxzub-telnetd: --max-nodes takes a number from 1 to 255\n");
        return 2;
      }
    } else if (const Setting* s = SettingNamed(a); s && hasValue) {
      if (!Number(argv[++i], s->Lo, s->Hi, opt.*(s->Field))) {
        std::fprintf(stderr, "zoxzub-telnetd: %s takes %s from %d to %d\n", s->Name, s->Unit, s->Lo, s->Hi);
        return 2;
      }
    } else if (a == "--web-origin" && hasValue) {
      opt.WebOrigins.push_back(argv[++i]);
    } else if (a == "--web-proxy" && hasValue) {
      opt.WebProxies.push_back(argv[++i]);
    } else if (a == "--inetd") {
      opt.Inetd = true;
    } else if (a == "-h" || a == "--help") {
      Usage();
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      Usage();
      return 2;
    } else if (opt.Dir.empty()) {
      opt.Dir = a;
    } else {
      Usage();
      return 2;
    }
  }
  if (opt.Dir.empty()) {
    Usage();
    return 2;
  }
  if (opt.Inetd && !opt.Web.empty()) {
    std::fprintf(stderr, "zoxzub-telnetd: --web needs the listening front end, not --inetd\n");
    return 2;
  }
  if (opt.Inetd && !opt.Ssh.empty()) {
    std::fprintf(stderr, "zoxzub-telnetd: --ssh needs the listening front end, not --inetd\n");
    return 2;
  }
  if (opt.Inetd && !opt.Rlogin.empty()) {
    std::fprintf(stderr, "zoxzub-telnetd: --rlogin needs the listening front end, not --inetd\n");
    return 2;
  }
  return opt.Inetd ? server::RunInetd(opt) : server::RunServer(opt);
}
