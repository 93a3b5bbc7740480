// The front end's greeting in this process, on local socket pairs and a
// virtual clock: who is let in (in all, by address, an IPv6 address by its
// /64), what counts as typing, the greeting's limits, and the character
// set each terminal gets from what it tells.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/line.h"
#include "server/front.h"
#include "server/greeting.h"

namespace {
using namespace std::string_literals;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kIac = char(255), kWill = char(251), kWont = char(252), kDo = char(253), kDont = char(254),
               kSb = char(250), kSe = char(240), kNop = char(241), kTtype = char(24), kCharset = char(42),
               kNaws = char(31);
const std::string kRefuseBoth = std::string{kIac, kWont, kTtype, kIac, kDont, kCharset};

std::string Sb(char opt, const std::string& body) { return std::string{kIac, kSb, opt} + body + std::string{kIac, kSe}; }

// A greeter on a virtual clock, and the far ends of its callers.
struct Rig {
  Rig() {
    Opt.GreetingTimeoutS = 60;
    Opt.GreetingLimitS = 120;
    // A descriptor that is always readable: every pass looks and returns.
    if (pipe2(Awake, O_CLOEXEC) == 0) (void)!write(Awake[1], "x", 1);
  }
  ~Rig() {
    for (int fd : Ends) close(fd);
    close(Awake[0]);
    close(Awake[1]);
  }
  // A caller from peer; the test's end of his connection.
  int Call(const std::string& peer, bool telnet) {
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return -1;
    auto c = server::NewCaller(sv[0], telnet);
    c->Peer = peer;
    c->Via = &Inst;
    G.Take(std::move(c));
    fcntl(sv[1], F_SETFL, O_NONBLOCK);
    Ends.push_back(sv[1]);
    return sv[1];
  }
  void Pass(int times = 2) {
    for (int i = 0; i < times; ++i) {
      std::vector<pollfd> extra{{Awake[0], POLLIN, 0}};
      G.Pass(extra, [&](server::Caller&, const server::Named& n) {
        Named.push_back(n.First + " " + n.Last);
        return true;
      });
    }
  }
  void Advance(int64_t ms) {
    Clock.Advance(ms);
    Pass();
  }
  // What has come to a caller's end; closed set when it has ended.
  static std::string Read(int fd, bool* closed = nullptr) {
    std::string got;
    char buf[4096];
    for (;;) {
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n > 0) {
        got.append(buf, size_t(n));
        continue;
      }
      if (closed) *closed = n == 0 || (n < 0 && errno != EAGAIN);
      return got;
    }
  }
  static void Send(int fd, const std::string& s) { (void)!send(fd, s.data(), s.size(), MSG_NOSIGNAL); }

  server::ServerOptions Opt;
  platform::VirtualClock Clock{0};
  server::Installation Inst;
  server::Greeter G{Opt, &Clock};
  std::vector<int> Ends;
  std::vector<std::string> Named;
  int Awake[2] = {-1, -1};
};

TEST(GreetingAdmission, LimitsInAllAndByAddressAndPlacesComeFree) {
  Rig r;
  r.Opt.Greetings = 5;
  r.Opt.GreetingsPerAddress = 2;
  r.Inst.AutoCharset = false;
  const struct {
    std::string peer;
    const char* answer;  // nullptr: greeted
  } calls[] = {
      {"127.0.0.2:1001", nullptr},
      {"127.0.0.2:1002", nullptr},
      {"127.0.0.2:1003", server::kGreetingFullForAddress},
      {"[2001:db8::1]:4000", nullptr},
      {"[2001:db8::ab:cd]:4001", nullptr},        // the same /64
      {"[2001:db8::2]:4002", server::kGreetingFullForAddress},
      {"[::ffff:127.0.0.2]:1004", server::kGreetingFullForAddress},  // 127.0.0.2 through IPv6
      {"[2001:db8:0:1::1]:4003", nullptr},        // another /64: the fifth
      {"127.0.0.9:1", server::kGreetingFull},
  };
  std::vector<int> ends;
  for (const auto& c : calls) {
    const int fd = r.Call(c.peer, false);
    ends.push_back(fd);
    bool closed = false;
    const std::string got = Rig::Read(fd, &closed);
    if (c.answer) {
      EXPECT_EQ(got, c.answer) << c.peer;
      EXPECT_TRUE(closed) << c.peer << ": closed at once";
    } else {
      EXPECT_THAT(got, HasSubstr("Bittae gib deinen Namen ein:")) << c.peer;
      EXPECT_FALSE(closed) << c.peer;
    }
  }
  EXPECT_EQ(r.G.Counts.Total, 5);
  EXPECT_EQ(r.G.Counts.ByAddress["127.0.0.2"], 2);
  EXPECT_EQ(r.G.Counts.ByAddress["2001:db8::/64"], 2);

  // A caller of 127.0.0.2 hangs up, another gives his name: their places
  // are free, the address has room for one more.
  close(ends[0]);
  r.Ends.erase(std::find(r.Ends.begin(), r.Ends.end(), ends[0]));
  Rig::Send(ends[3], "Karl Klammer\r");
  r.Pass();
  EXPECT_THAT(r.Named, ::testing::ElementsAre("KARL KLAMMER"));
  EXPECT_EQ(r.G.Counts.Total, 3);
  EXPECT_THAT(Rig::Read(r.Call("127.0.0.2:1005", false)), HasSubstr("Namen ein:"));
  EXPECT_EQ(Rig::Read(r.Call("127.0.0.2:1006", false)), server::kGreetingFullForAddress);

  // A place taken before the caller is made counts too, and a caller who
  // holds one is not asked again.
  server::Greeter::Admission held = r.G.Admit("127.0.0.7:1", r.Inst);
  ASSERT_TRUE(held.Slot);
  EXPECT_EQ(r.G.Counts.Total, 5);
  EXPECT_FALSE(r.G.Admit("127.0.0.8:1", r.Inst).Slot);
  held.Slot.Release();
  EXPECT_EQ(r.G.Counts.Total, 4);

  // Every node taken: told so and closed, the place given back.
  r.G.NodeFree = [] { return false; };
  EXPECT_EQ(Rig::Read(r.Call("127.0.0.8:1", false)), server::kBusy);
  EXPECT_EQ(r.G.Counts.Total, 4);
}

TEST(GreetingAdmission, AddressKeys) {
  const struct {
    const char *peer, *key;
  } cases[] = {
      {"203.0.113.9:5000", "203.0.113.9"},
      {"203.0.113.9", "203.0.113.9"},
      {"203.0.113.9 (via 127.0.0.1:4000)", "203.0.113.9"},
      {"[2001:db8:1:2:3:4:5:6]:22", "2001:db8:1:2::/64"},
      {"[2001:DB8:1:2::]:22", "2001:db8:1:2::/64"},
      {"2001:db8:1:2:ffff::1", "2001:db8:1:2::/64"},
      {"[::ffff:198.51.100.7]:80", "198.51.100.7"},
      {"[::1]:2323", "::/64"},
      {"stdin", "stdin"},
  };
  for (const auto& c : cases) EXPECT_EQ(server::AddressKey(c.peer), c.key) << c.peer;
}

TEST(GreetingTime, OnlyATypedCharacterCountsAndTheWholeGreetingHasALimit) {
  Rig r;
  const int telnet = r.Call("127.0.0.2:1", true);    // NULs and negotiation only
  const int nuls = r.Call("127.0.0.3:1", false);     // NULs only
  const int typist = r.Call("127.0.0.4:1", false);   // a letter every ten seconds
  Rig::Send(telnet, kRefuseBoth);
  r.Pass();
  EXPECT_THAT(Rig::Read(telnet), HasSubstr("Namen ein:"));
  EXPECT_THAT(Rig::Read(nuls), HasSubstr("Namen ein:"));
  EXPECT_THAT(Rig::Read(typist), HasSubstr("Namen ein:"));
  for (int s = 10; s <= 50; s += 10) {
    Rig::Send(telnet, std::string("\0", 1) + std::string{kIac, kNop, kIac, kWill, kNaws, kIac, kWont, kTtype} +
                          Sb(kNaws, std::string("\0\x50\0\x19", 4)));
    Rig::Send(nuls, std::string("\0\0", 2));
    Rig::Send(typist, "a");
    r.Advance(10000);
  }
  EXPECT_THAT(Rig::Read(telnet), Not(HasSubstr("Tschuess")));
  EXPECT_THAT(Rig::Read(typist), "aaaaa");
  r.Advance(10000);  // a minute without a typed character
  bool closed = false;
  EXPECT_THAT(Rig::Read(telnet), HasSubstr(server::kSilent));
  EXPECT_THAT(Rig::Read(nuls), HasSubstr(server::kSilent));
  for (int s = 70; s < 120; s += 10) {
    Rig::Send(typist, "a");
    r.Advance(10000);
  }
  EXPECT_EQ(Rig::Read(typist, &closed), "aaaaa");
  EXPECT_FALSE(closed);
  r.Advance(10000);  // two minutes at the greeting, typing or not
  EXPECT_THAT(Rig::Read(typist), HasSubstr(server::kDawdled));
  r.Advance(3000);
  EXPECT_TRUE(r.G.Callers.empty());
  EXPECT_EQ(r.G.Counts.Total, 0);
}

TEST(GreetingCharset, WhatTheTerminalTellsChoosesIt) {
  const std::string willTtype = std::string{kIac, kWill, kTtype}, dontCharset = std::string{kIac, kDont, kCharset};
  auto is = [&](const std::string& term) { return willTtype + Sb(kTtype, std::string(1, '\0') + term); };
  const struct {
    std::string answers;     // what the client says at once
    std::string term;        // what the log's choice shows
    bool utf8;
    std::string toClient;    // the server's answer that must come, if any
  } cases[] = {
      {is("xterm-256color") + dontCharset, "terminal XTERM-256COLOR, UTF-8", true, ""},
      {is("ANSI-BBS") + dontCharset, "terminal ANSI-BBS, CP437", false, ""},
      {is("syncterm") + dontCharset, "terminal SYNCTERM, CP437", false, ""},
      {kRefuseBoth, "terminal untold, CP437", false, ""},
      // The character set agreed wins over the terminal's name.
      {is("ANSI") + std::string{kIac, kDo, kCharset} + Sb(kCharset, "\x02UTF-8"), "CHARSET UTF-8", true,
       Sb(kCharset, "\x01;UTF-8;IBM437;CP437")},
      {is("XTERM") + std::string{kIac, kWill, kCharset} + Sb(kCharset, "\x01 KOI8-R IBM437"), "CHARSET CP437", false,
       Sb(kCharset, "\x02IBM437")},
      {is("XTERM") + std::string{kIac, kWill, kCharset} + Sb(kCharset, "\x01;KOI8-R"), "terminal XTERM, UTF-8", true,
       Sb(kCharset, "\x03")},
  };
  for (const auto& c : cases) {
    Rig r;
    const int fd = r.Call("127.0.0.2:1", true);
    const std::string asked = Rig::Read(fd);
    EXPECT_THAT(asked, HasSubstr(std::string{kIac, kDo, kTtype})) << c.term;
    EXPECT_THAT(asked, HasSubstr(std::string{kIac, kWill, kCharset})) << c.term;
    Rig::Send(fd, c.answers);
    r.Pass();
    ASSERT_EQ(r.G.Callers.size(), 1u);
    const server::Caller& in = *r.G.Callers.front();
    EXPECT_TRUE(in.Greeted) << c.term;
    EXPECT_EQ(in.How, c.term);
    EXPECT_EQ(in.Utf8, c.utf8) << c.term;
    const std::string got = Rig::Read(fd);
    EXPECT_THAT(got, HasSubstr(c.toClient)) << c.term;
    EXPECT_THAT(got, HasSubstr(c.utf8 ? "\xe2\x94\x8c" : "\xda\xc4\xc4")) << c.term;  // the box's corner
  }
}

TEST(GreetingCharset, AClientThatSaysNothingIsGreetedAfterASecondTheSysopsChoiceHolds) {
  {
    Rig r;
    const int fd = r.Call("127.0.0.2:1", true);
    r.Advance(999);
    EXPECT_THAT(Rig::Read(fd), Not(HasSubstr("Namen ein:")));
    r.Advance(1);
    EXPECT_THAT(Rig::Read(fd), HasSubstr("\xda\xc4\xc4"));
    EXPECT_EQ(r.G.Callers.front()->How, "terminal untold, CP437");
  }
  {
    // A plain byte stream whose terminal and name came with it (an SSH
    // session's TERM and user name): the name is offered, Enter takes it;
    // one that would not pass is not offered.
    Rig r;
    for (const char* offered : {"Anna Lee", "anna\x84"}) {
      int sv[2];
      ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
      fcntl(sv[1], F_SETFL, O_NONBLOCK);
      r.Ends.push_back(sv[1]);
      auto c = server::NewCaller(sv[0], false);
      c->Peer = "127.0.0.2:1";
      c->Via = &r.Inst;
      c->Term = "XTERM-256COLOR";
      c->Offered = offered;
      r.G.Take(std::move(c));
      const std::string got = Rig::Read(sv[1]);
      EXPECT_THAT(got, HasSubstr("\xe2\x94\x8c"));
      EXPECT_EQ(r.G.Callers.back()->How, "terminal XTERM-256COLOR, UTF-8");
      const bool passes = std::string(offered) == "Anna Lee";
      EXPECT_THAT(got, ::testing::EndsWith(passes ? "ein:\r\n>Anna Lee" : "ein:\r\n>")) << offered;
    }
    Rig::Send(r.Ends[0], "\r");
    r.Pass();
    EXPECT_THAT(r.Named, ::testing::ElementsAre("ANNA LEE"));
  }
  {
    // CHARSET UTF8 in the sysop's control file: nothing is asked.
    Rig r;
    r.Inst.AutoCharset = false;
    r.Inst.Utf8 = true;
    const int fd = r.Call("127.0.0.2:1", true);
    const std::string got = Rig::Read(fd);
    EXPECT_THAT(got, Not(HasSubstr(std::string{kIac, kDo, kTtype})));
    EXPECT_THAT(got, HasSubstr("\xe2\x94\x8c"));
  }
}

// The door takes the caller's socket from the greeting and offers the
// same options again: the greeting's offer is the line's, then its two
// questions about the terminal.
TEST(GreetingTelnet, TheDoorsLineOffersWhatTheGreetingOffered) {
  Rig r;
  const std::string greeting = Rig::Read(r.Call("127.0.0.2:1", true));
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
  fcntl(sv[1], F_SETFL, O_NONBLOCK);
  r.Ends.push_back(sv[1]);
  platform::SocketLine door(sv[0], true);
  const std::string offer = Rig::Read(sv[1]);
  EXPECT_EQ(offer, (std::string{kIac, kWill, 1, kIac, kWill, 3, kIac, kWill, 0, kIac, kDo, 0}));
  const std::string questions{kIac, kDo, kTtype, kIac, kWill, kCharset};
  EXPECT_EQ(greeting.substr(0, offer.size() + questions.size()), offer + questions);
}

TEST(GreetingCharset, TerminalTypes) {
  using door::LineCharset;
  const struct {
    const char* term;
    LineCharset charset;
  } cases[] = {
      {"ANSI", LineCharset::Cp437},           {"ansi-bbs", LineCharset::Cp437},
      {"PC-ANSI", LineCharset::Cp437},        {"SyncTERM", LineCharset::Cp437},
      {"scoansi", LineCharset::Cp437},        {"NetRunner", LineCharset::Cp437},
      {"pcansi", LineCharset::Cp437},         {"cp437", LineCharset::Cp437},
      {"xterm", LineCharset::Utf8},           {"XTERM-256COLOR", LineCharset::Utf8},
      {"screen.xterm-256color", LineCharset::Utf8}, {"tmux-256color", LineCharset::Utf8},
      {"linux", LineCharset::Utf8},           {"VT100", LineCharset::Utf8},
      {"rxvt-unicode", LineCharset::Utf8},    {"st-256color", LineCharset::Utf8},
      {"vt100-utf8", LineCharset::Utf8},      {"ANSI-UTF8", LineCharset::Utf8},
      {"", LineCharset::Cp437},               {"DUMB", LineCharset::Cp437},
      {"stuff", LineCharset::Cp437},
  };
  for (const auto& c : cases) EXPECT_EQ(server::CharsetForTerminal(c.term), c.charset) << c.term;
  EXPECT_EQ(server::CharsetForTerminal("DUMB", LineCharset::Utf8), LineCharset::Utf8);  // the caller's fallback
}

// A board's caller over RLOGIN: no greeting, his name from the start-up.
struct RloginRig : Rig {
  RloginRig() {
    Inst = server::ForRlogin(Inst);
    Opt.RloginBoards = {{"dp", "DP."}};
  }
  // One pass that keeps what the named caller's door would be given.
  void PassKeeping() {
    std::vector<pollfd> extra{{Awake[0], POLLIN, 0}};
    G.Pass(extra, [&](server::Caller& c, const server::Named& n) {
      Named.push_back(n.First + " " + n.Last);
      DoorPeer = c.DoorPeer;
      Utf8 = c.Utf8;
      How = c.How;
      return true;
    });
  }
  std::string DoorPeer, How;
  bool Utf8 = false;
};

TEST(RloginGreeting, TheStartUpInPiecesIsAnsweredAndBringsTheName) {
  RloginRig r;
  const int fd = r.Call("127.0.0.5:1000", false);
  r.PassKeeping();
  EXPECT_EQ(Rig::Read(fd), "");  // nothing before the start-up: no greeting
  Rig::Send(fd, "\0Karl Klam"s);
  r.PassKeeping();
  EXPECT_EQ(Rig::Read(fd), "");
  EXPECT_TRUE(r.Named.empty());
  // The rest, with a window size sent unasked and keys typed ahead: the
  // door starts afresh without them.
  Rig::Send(fd, "mer\0dp\0xterm/38400\0"s + "\xff\xffss\0\x19\0\x50\0\0\0\0"s +
                    "typed");
  r.PassKeeping();
  EXPECT_EQ(Rig::Read(fd), std::string(1, '\0'));
  EXPECT_THAT(r.Named, ::testing::ElementsAre("DP.KARL KLAMMER"));
  EXPECT_EQ(r.DoorPeer, "rlogin (via 127.0.0.5:1000)");
  EXPECT_TRUE(r.Utf8);
  EXPECT_EQ(r.How, "terminal XTERM, UTF-8");
  EXPECT_TRUE(r.G.Callers.empty());
  EXPECT_EQ(r.G.Counts.Total, 0);

  // The sysop's CHARSET holds over the terminal's name.
  RloginRig forced;
  forced.Inst.AutoCharset = false;
  forced.Inst.Utf8 = true;
  Rig::Send(forced.Call("127.0.0.5:1001", false), "\0Anna Lee\0dp\0ansi\0"s);
  forced.PassKeeping();
  EXPECT_TRUE(forced.Utf8);
  EXPECT_EQ(forced.How, "UTF-8");
}

TEST(RloginGreeting, AStartUpThatDoesNotComeInTimeIsClosedWithoutAWord) {
  for (const int silenceS : {60, 2}) {
    RloginRig r;
    r.Opt.GreetingTimeoutS = silenceS;
    const int64_t limitMs = silenceS == 60 ? 5000 : 2000;  // 5 seconds, or the silence when shorter
    const int fd = r.Call("127.0.0.5:1000", false);
    Rig::Send(fd, "\0Karl"s);
    r.Advance(limitMs - 1);
    bool closed = false;
    EXPECT_EQ(Rig::Read(fd, &closed), "");
    EXPECT_FALSE(closed) << silenceS;
    r.Advance(1);
    EXPECT_EQ(Rig::Read(fd, &closed), "");
    EXPECT_TRUE(closed) << silenceS;
    EXPECT_TRUE(r.G.Callers.empty());
    EXPECT_EQ(r.G.Counts.Total, 0);
  }
}

TEST(RloginGreeting, WordsForTheCallerComeAfterTheAnswersNul) {
  RloginRig r;
  r.Opt.GreetingsPerAddress = 1;
  const std::string nul(1, '\0');
  const int first = r.Call("127.0.0.5:1000", false);
  // The board's address is full at the greeting; then every node taken.
  bool closed = false;
  EXPECT_EQ(Rig::Read(r.Call("127.0.0.5:1001", false), &closed), nul + server::kGreetingFullForAddress);
  EXPECT_TRUE(closed);
  r.G.NodeFree = [] { return false; };
  EXPECT_EQ(Rig::Read(r.Call("127.0.0.6:1000", false), &closed), nul + server::kBusy);
  EXPECT_TRUE(closed);
  r.G.NodeFree = nullptr;
  // A refused name: the answer, the line, the close.
  Rig::Send(first, "\0\0dp\0ansi\0"s);
  r.Pass();
  r.Advance(3000);
  EXPECT_EQ(Rig::Read(first, &closed), nul + "\r\nDein Name vom BBS geht hier nicht - Ohne Namen geht es nicht.\r\n");
  EXPECT_TRUE(closed);
  EXPECT_TRUE(r.Named.empty());
  // Bytes that are no start-up: closed without a word.
  const int other = r.Call("127.0.0.7:1000", false);
  Rig::Send(other, "\r\n");
  r.Pass();
  r.Advance(3000);
  EXPECT_EQ(Rig::Read(other, &closed), "");
  EXPECT_TRUE(closed);
  EXPECT_TRUE(r.G.Callers.empty());
}

}  // namespace
