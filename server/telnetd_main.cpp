// zoxzub-telnetd [--listen ADDR:PORT] [--web ADDR:PORT] [--ssh ADDR:PORT] [--max-nodes N]
//                [--greeting-timeout SECONDS] [--inetd] DIR
#include <cstdio>
#include <cstdlib>
#include <string>

#include "server/telnetd.h"

namespace {
void Usage() {
  std::fprintf(stderr,
               "usage: zoxzub-telnetd [--listen ADDR:PORT] [--web ADDR:PORT] [--ssh ADDR:PORT]\n"
               "                      [--max-nodes N] [--greeting-timeout SECONDS] [--inetd] DIR\n"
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
               "  --max-nodes N              at most N callers, on nodes 1 to N (default:\n"
               "                             one for each node record of NODEINFO.MUD)\n"
               "  --greeting-timeout SECONDS close a caller who types nothing this long\n"
               "                             while asked for his name (default 60)\n"
               "  --inetd                    the caller is on standard input (inetd, xinetd,\n"
               "                             systemd socket activation with Accept=yes)\n"
               "  -h, --help                 this text\n");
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
    } else if (a == "--max-nodes" && hasValue) {
      if (!Number(argv[++i], 1, 255, opt.MaxNodes)) {
        std::fprintf(stderr, "zoxzub-telnetd: --max-nodes takes a number from 1 to 255\n");
        return 2;
      }
    } else if (a == "--greeting-timeout" && hasValue) {
      if (!Number(argv[++i], 1, 86400, opt.GreetingTimeoutS)) {
        std::fprintf(stderr, "zoxzub-telnetd: --greeting-timeout takes seconds from 1 to 86400\n");
        return 2;
      }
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
  return opt.Inetd ? server::RunInetd(opt) : server::RunServer(opt);
}
