// zoxzub-telnetd [--listen ADDR:PORT] [--web ADDR:PORT] [--ssh ADDR:PORT] [--rlogin ADDR:PORT]
//                [--max-nodes N] [greeting options] [web options] [rlogin options] DIR
// zoxzub-telnetd --inetd [--max-nodes N] [greeting options] DIR
// (Usage below lists them all.)
#include <cstdio>
#include <string>
#include <vector>

#include "base/options.h"
#include "door/door.h"
#include "server/telnetd.h"

namespace {
// The text is printf's format string itself, so a percent sign in it would have to be doubled. The
// defaults are typed out here, not taken from ServerOptions, so a default changed there must be
// changed here too.
void Help() {
  std::printf(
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
  // With its two dashes, as error messages show it; main skips them for the option table. The
  // table keeps a pointer into this text, so it must last as long as the program, as a literal
  // does.
  const char* Name;
  // Which int of ServerOptions takes the value, so that one branch in main serves every row.
  int server::ServerOptions::*Field;
  // Both ends are passed to the number check and named in its error message.
  int Lo, Hi;
  // Fits between "takes" and "from" in the error message, as in "--web-idle takes seconds from 1
  // to 3600".
  const char* Unit;
};
// A new row is enough to have an option accepted, checked and stored; only its help text is
// written separately. Rows may change places freely, since main derives the option codes from
// their positions at each start.
constexpr Setting kSettings[] = {
    {"--greetings", &server::ServerOptions::Greetings, 1, 10000, "a number"},
    {"--greetings-per-address", &server::ServerOptions::GreetingsPerAddress, 1, 10000, "a number"},
    {"--greeting-timeout", &server::ServerOptions::GreetingTimeoutS, 1, 86400, "seconds"},
    {"--greeting-limit", &server::ServerOptions::GreetingLimitS, 1, 86400, "seconds"},
    {"--web-connections", &server::ServerOptions::WebConnections, 1, 10000, "a number"},
    {"--web-connections-per-address", &server::ServerOptions::WebConnectionsPerAddress, 1, 10000, "a number"},
    {"--web-idle", &server::ServerOptions::WebIdleS, 1, 3600, "seconds"},
};

// Hands back the exit code, so main can report and leave in one return statement.
int Usage(const std::string& what) { return base::UsageError("zoxzub-telnetd", what); }
}  // namespace

// Builds the option table, lets ReadOptions fill opt through take, then checks what no single
// option can show: the directory, and --inetd against the listeners. Nothing is opened or started
// before the last line, so a usage error leaves nothing to undo.
int main(int argc, char** argv) {
  // Starts at 256, above every character code, so that no long option is mistaken for a short one
  // such as 'h' (104). kSetting has to stay last, because the codes from it upward belong to the
  // rows of kSettings: an entry after it would be 267, the code of --greetings-per-address.
  enum {
    kListen = 256, kWeb, kSsh, kRlogin, kRloginAllow, kRloginBoard, kMaxNodes, kWebOrigin, kWebProxy, kInetd,
    kSetting,  // kSetting + i: kSettings[i]
  };
  // A new entry here needs its own case in take. Without one it would reach the default branch,
  // whose index would then fall before the start of kSettings.
  std::vector<option> longs = {
      {"listen", required_argument, nullptr, kListen},
      {"web", required_argument, nullptr, kWeb},
      {"ssh", required_argument, nullptr, kSsh},
      {"rlogin", required_argument, nullptr, kRlogin},
      {"rlogin-allow", required_argument, nullptr, kRloginAllow},
      {"rlogin-board", required_argument, nullptr, kRloginBoard},
      {"max-nodes", required_argument, nullptr, kMaxNodes},
      {"web-origin", required_argument, nullptr, kWebOrigin},
      {"web-proxy", required_argument, nullptr, kWebProxy},
      {"inetd", no_argument, nullptr, kInetd},
      {"help", no_argument, nullptr, 'h'},
  };
  // getopt_long wants names without the dashes, hence the + 2: "--web-idle" goes in as "web-idle",
  // with code 266 + 6 = 272.
  for (size_t i = 0; i < std::size(kSettings); ++i)
    longs.push_back({kSettings[i].Name + 2, required_argument, nullptr, kSetting + int(i)});
  // getopt_long finds the end of the table by this zero entry, so nothing may be added after it.
  longs.push_back({nullptr, 0, nullptr, 0});

  server::ServerOptions opt;
  // Stores one option in opt; an empty result means accepted, other text is the error. An option
  // with a single value keeps the last one given, while the repeatable ones add to their lists.
  auto take = [&](int c, const char* value) -> std::string {
    long n = 0;
    switch (c) {
      case kListen:
        opt.Listen = value;
        break;
      case kWeb:
        opt.Web = value;
        break;
      case kSsh:
        opt.Ssh = value;
        break;
      case kRlogin:
        opt.Rlogin = value;
        break;
      case kRloginAllow: {
        server::AddressRange r;
        if (!server::ParseAddressRange(value, r))
          return "--rlogin-allow takes an address or ADDR/PREFIX, not " + std::string(value);
        opt.RloginAllow.push_back(r);
        break;
      }
      case kRloginBoard: {
        server::RloginBoard b;
        std::string err;
        if (!server::ParseRloginBoard(value, b, err)) return "--rlogin-board " + err;
        // Tags are compared in upper case, so "abc=X" after "ABC=Y" is refused as a duplicate
        // instead of leaving two prefixes for one tag.
        for (const server::RloginBoard& other : opt.RloginBoards)
          if (door::UpCase(other.Tag) == door::UpCase(b.Tag)) return "--rlogin-board names the tag " + b.Tag + " twice";
        opt.RloginBoards.push_back(b);
        break;
      }
      case kMaxNodes:
        // 0 is refused because in ServerOptions it stands for no limit of its own, which is had by
        // leaving the option out.
        if (!base::ParseNumber(value, 1, 255, n)) return "--max-nodes takes a number from 1 to 255";
        opt.MaxNodes = int(n);
        break;
      case kWebOrigin:
        opt.WebOrigins.push_back(value);
        break;
      case kWebProxy:
        opt.WebProxies.push_back(value);
        break;
      case kInetd:
        opt.Inetd = true;
        break;
      default: {
        // Undoes the numbering of the table: code 272 less kSetting (266) is row 6, --web-idle.
        const Setting& s = kSettings[c - kSetting];
        if (!base::ParseNumber(value, s.Lo, s.Hi, n))
          return std::string(s.Name) + " takes " + s.Unit + " from " + std::to_string(s.Lo) + " to " +
                 std::to_string(s.Hi);
        // The cast from long loses nothing, as the largest upper end in kSettings is 86400.
        opt.*(s.Field) = int(n);
        break;
      }
    }
    return "";
  };
  // A code of 0 or more ends the program with it; a negative one means go on. The table's address
  // is taken only here, after the last push_back, since growing the vector may move it.
  if (const int code = base::ReadOptions(argc, argv, "zoxzub-telnetd", longs.data(), "h", Help, take); code >= 0)
    return code;
  // optind is now the first argument that is no option. The test against argc comes first because
  // argv[argc] is null and must not be read through. An empty argument counts as no directory.
  if (optind == argc || !*argv[optind]) return Usage("which installation? Give its directory");
  if (optind + 1 < argc) return Usage("one directory only, not '" + std::string(argv[optind + 1]) + "' too");
  opt.Dir = argv[optind];
  // Checked after all options are read, so --inetd and a listener clash in whichever order they
  // were given.
  for (const auto& [given, name] : {std::pair{&opt.Web, "--web"}, {&opt.Ssh, "--ssh"}, {&opt.Rlogin, "--rlogin"}})
    if (opt.Inetd && !given->empty()) return Usage(std::string(name) + " needs the listening front end, not --inetd");
  // With --inetd a started door replaces this process, so main gets a code back only when there
  // was none.
  return opt.Inetd ? server::RunInetd(opt) : server::RunServer(opt);
}
