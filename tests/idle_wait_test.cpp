// Key waits on devices that wake them: the door sleeps until something is
// due (the status line's next second, the time limit, a frame's end) and
// wakes at once for a key, or for its doorbell at a room prompt. The
// virtual clock moves by the door's own waits; a caller's or the sysop's
// key, or another node's message, arrives at the moment the test names.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "door/door.h"
#include "door/sysop.h"
#include "engine/dispatch.h"
#include "harness/scenario.h"
#include "nodes/node_file_io.h"
#include "nodes/node_record.h"
#include "nodes_support.h"
#include "platform/clock.h"
#include "platform/datafile.h"
#include "platform/line.h"
#include "platform/pc.h"
#include "platform/pipe_keyboard.h"
#include "players/player_record.h"
#include "screen/screen.h"
#include "screen/screen_data.h"
#include "session/state.h"

using door::gDoor;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;
using testing_zox::Scenario;

namespace {

constexpr int64_t kStart = 12 * 3600 * 1000;  // the clock at the start of the call

// Each wait of the door goes to its end, or to the moment of the first
// event due within it; the event (a key written to a descriptor) runs
// then and the wait returns.
struct WakingClock : platform::VirtualClock {
  WakingClock() : VirtualClock(kStart) {}
  struct Wait {
    int64_t From, Ms;
  };
  std::vector<Wait> Waits;
  std::multimap<int64_t, std::function<void()>> Events;
  std::function<void()> BeforeWait;  // sees the screen as the door leaves it

  void At(int64_t ms, std::function<void()> event) { Events.emplace(kStart + ms, std::move(event)); }
  void SleepMs(int64_t ms) override {
    if (BeforeWait) BeforeWait();
    const int64_t from = NowMs(), to = from + (ms > 0 ? ms : 0);
    Waits.push_back({from, ms});
    if (!Events.empty() && Events.begin()->first <= to) {
      auto first = Events.begin();
      std::function<void()> event = std::move(first->second);
      Set(first->first > from ? first->first : from);
      Events.erase(first);
      event();
      return;
    }
    Set(to);
  }
  int64_t Elapsed() const { return const_cast<WakingClock*>(this)->NowMs() - kStart; }
};

// The caller on a socket and the sysop's keys through a pipe: both wake a
// wait, as a terminal and a network line do.
struct WakingDevices {
  WakingDevices() {
    int sv[2], p[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
    EXPECT_EQ(pipe2(p, O_CLOEXEC), 0);
    Caller = sv[1];
    KeysIn = p[1];
    fcntl(Caller, F_SETFL, O_NONBLOCK);
    Line = std::make_unique<platform::SocketLine>(sv[0], false);
    Keys = std::make_unique<platform::PipeKeyboard>(p[0]);
    KeysOut = p[0];
  }
  ~WakingDevices() {
    close(Caller);
    close(KeysIn);
    close(KeysOut);
  }
  void CallerTypes(const std::string& bytes) const { EXPECT_EQ(write(Caller, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void SysopTypes(const std::string& keys) const { EXPECT_EQ(write(KeysIn, keys.data(), keys.size()), ssize_t(keys.size())); }
  // What the caller has received so far.
  std::string Received() {
    char buf[4096];
    for (ssize_t n; (n = read(Caller, buf, sizeof buf)) > 0;) Seen.append(buf, size_t(n));
    return Seen;
  }
  std::unique_ptr<platform::SocketLine> Line;
  std::unique_ptr<platform::PipeKeyboard> Keys;
  int Caller = -1, KeysIn = -1, KeysOut = -1;
  std::string Seen;
};

// A session on the devices, run by `body` on the clock once DoorInit is
// done: a caller who started now with `minutes` left.
int RunOn(Scenario& s, WakingDevices& d, WakingClock& clock, int minutes, const std::function<void()>& body) {
  s.Remote();
  s.OwnLine = d.Line.get();
  s.OwnKeyboard = d.Keys.get();
  return s.Call([&] {
    clock.Set(kStart);
    platform::SetSystemClock(&clock);
    gDoor.Caller.StartHour = 12;
    gDoor.Caller.StartMinute = gDoor.Caller.StartSecond = 0;
    gDoor.Caller.MinutesLeft = static_cast<int16_t>(minutes);
    door::ResetTimeLimit();
    door::RequestFullStatusLine();
    body();
  });
}

std::string TimeField(const Scenario& s) {
  std::string t = s.Row(25).substr(73);
  return t.substr(0, t.find_last_not_of(' ') + 1);
}

TEST(IdleWait, SleepsFromSecondToSecondAndAKeyWakesItAtOnce) {
  for (const bool fromCaller : {true, false}) {
    Scenario s;
    WakingDevices d;
    WakingClock clock;
    std::vector<std::string> shown;  // the time on row 25 as each wait begins
    clock.BeforeWait = [&] { shown.push_back(TimeField(s)); };
    clock.At(5500, [&] { fromCaller ? d.CallerTypes("k") : d.SysopTypes("k"); });
    uint8_t key = 0;
    const int rc = RunOn(s, d, clock, 2, [&] { key = door::DoorReadKey(); });
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(key, 'k') << fromCaller;
    EXPECT_EQ(clock.Elapsed(), 5500) << "the key is read the moment it arrives";
    // One wait a second, each to the next whole second, the last to the key.
    std::vector<int64_t> ends;
    for (const auto& w : clock.Waits) ends.push_back(w.From + w.Ms - kStart);
    EXPECT_THAT(ends, ElementsAreArray<int64_t>({1000, 2000, 3000, 4000, 5000, 6000})) << fromCaller;
    EXPECT_THAT(shown, ElementsAreArray({"1:60", "1:59", "1:58", "1:57", "1:56", "1:55"}));
  }
}

TEST(IdleWait, TheLimitComesToTheSecondWatchedOrNot) {
  for (const bool watched : {true, false}) {
    Scenario s;
    WakingDevices d;
    WakingClock clock;
    const int rc = RunOn(s, d, clock, 1, [&] {
      platform::ThePc().ScreenWatched = watched;
      gDoor.Sysop.TimeOutMessage = true;
      door::DoorReadKey();
      ADD_FAILURE() << "the minute is over";
    });
    platform::ThePc().ScreenWatched = true;
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(clock.Elapsed(), 60 * 1000) << watched;
    // Watched: a wait for each second of the minute; unwatched, one wait.
    EXPECT_EQ(clock.Waits.size(), watched ? 60u : 1u);
    for (const auto& w : clock.Waits) EXPECT_GE(w.Ms, 999) << "no tick in between";
    EXPECT_THAT(d.Received(), testing::HasSubstr("*** Time limit exceeded ***"));
  }
}

TEST(IdleWait, SysopsMinutesMoveTheLimitToTheirSecond) {
  // Five minutes less for a caller with six: the game ends at the end of
  // the first minute, the moment the minutes left fall below one.
  Scenario s;
  WakingDevices d;
  WakingClock clock;
  const int rc = RunOn(s, d, clock, 6, [&] {
    platform::ThePc().ScreenWatched = false;
    gDoor.Sysop.TimeAdjustment = -5;
    door::DoorReadKey();
  });
  platform::ThePc().ScreenWatched = true;
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(clock.Elapsed(), 60 * 1000);
}

TEST(IdleWait, EnterEndsAnAnimatedPromptWithinItsFrame) {
  Scenario s;
  WakingDevices d;
  WakingClock clock;
  clock.At(130, [&] { d.CallerTypes("\r"); });  // during the third frame's delay
  const int rc = RunOn(s, d, clock, 60, [&] { screen::RunAnimation(2); });
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(clock.Elapsed(), 130);
  const std::string got = d.Received();
  const auto frames = screen::kAnimations[2];
  size_t at = 0;
  for (size_t f = 0; f < 3; ++f) {
    at = got.find(frames[f], at);
    ASSERT_NE(at, std::string::npos) << "frame " << f + 1;
  }
  EXPECT_EQ(got.find(frames[3 % frames.size()], at + frames[2].size()), std::string::npos) << "no fourth frame";
}

// ---- what comes to a waiting room prompt ----

constexpr std::string_view kPrompt = "Was willste nu? ";

// Another node of the board, as the test plays it: it writes into the
// node file and rings a door's bell, as a door of this version does.
struct OtherNode {
  explicit OtherNode(const Scenario& s) : Dir(s.Dir), Fd(open(s.File("NODEINFO.MUD").c_str(), O_RDWR | O_CLOEXEC)) {}
  ~OtherNode() {
    close(Fd);
    if (Lock >= 0) close(Lock);
  }
  void Write(uint32_t node, const nodes::NodeRecord& rec) const {
    const nodes::NodeBytes b = nodes::EncodeNode(rec);
    EXPECT_EQ(pwrite(Fd, b.data(), b.size(), nodes::NodeOffset(node)), ssize_t(b.size()));
  }
  void Ring(uint32_t node) const {
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string path = (Dir / "TEMP" / nodes::DoorbellName(node)).string();
    std::memcpy(a.sun_path, path.data(), std::min(path.size(), sizeof a.sun_path - 1));
    Rang = sendto(fd, "", 0, 0, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    close(fd);
  }
  // A door in the game on `node` (this test holds its presence).
  void Plays(uint32_t node) {
    Lock = nodes::OpenNodeLock((Dir / "TEMP").string(), node, true);
    EXPECT_TRUE(platform::LockRange(Lock, F_WRLCK, nodes::kPresenceByte, 1, false));
  }
  std::filesystem::path Dir;
  int Fd;
  int Lock = -1;
  mutable bool Rang = false;
};

// John smith on node 1, with a caller on a socket, goes from the town gate
// into Mainstreet West a second into the call; the session ends with its
// two minutes.
int PlayInMainstreet(Scenario& s, WakingDevices& d, WakingClock& clock) {
  clock.At(1000, [&] { d.CallerTypes("REIN\r"); });
  return RunOn(s, d, clock, 2, [&] {
    platform::ThePc().ScreenWatched = false;  // one wait to each event
    door::gDoor.Config.NodeNumber = 1;
    session::gSession.PlayerName = "JOHN SMITH";
    session::gSession.Player = players::NewCharacter("JOHN SMITH", "pw", "Zwerg", false);
    engine::RoomDispatch();
  });
}

// What the caller got from `from` on, as text.
std::string SeenSince(WakingDevices& d, size_t from) {
  const std::string& all = d.Received();
  return testing_zox::VisibleText(all.substr(std::min(from, all.size())));
}

TEST(WaitingPrompt, AMessageComesAtOnceAndThePromptStandsAgain) {
  Scenario s;
  WakingDevices d;
  WakingClock clock;
  OtherNode anna(s);
  size_t before = 0;
  std::string atOnce, after;
  clock.At(5000, [&] {
    before = d.Received().size();
    anna.Write(1, {"John smith", "Anna lee said HALLO", "Mainstreet"});
    anna.Ring(1);
  });
  clock.At(5001, [&] { atOnce = SeenSince(d, before); });
  clock.At(6000, [&] { d.CallerTypes("\r"); });  // Enter under the box
  clock.At(7000, [&] { after = SeenSince(d, before); });
  EXPECT_EQ(PlayInMainstreet(s, d, clock), 0);
  platform::ThePc().ScreenWatched = true;
  ASSERT_TRUE(anna.Rang) << "the door in the game has a bell";
  EXPECT_THAT(atOnce, HasSubstr("Neue Nachricht:"));
  EXPECT_THAT(atOnce, HasSubstr("Anna lee said HALLO"));
  // After Enter the prompt stands again, below the box.
  const size_t box = after.find("Anna lee said HALLO");
  ASSERT_NE(box, std::string::npos);
  EXPECT_NE(after.find(kPrompt, box), std::string::npos) << after;
  EXPECT_EQ(testing_zox::ReadNodes(s.File("NODEINFO.MUD"))[1].NodeMessage, "") << "shown and cleared";
}

TEST(WaitingPrompt, WhileHeTypesTheMessageWaitsForTheLine) {
  Scenario s;
  WakingDevices d;
  WakingClock clock;
  OtherNode anna(s);
  size_t before = 0;
  std::string whileTyping, after;
  clock.At(4000, [&] {
    before = d.Received().size();
    d.CallerTypes("GO");
  });
  clock.At(5000, [&] {
    anna.Write(1, {"John smith", "Anna lee said HALLO", "Mainstreet"});
    anna.Ring(1);
  });
  clock.At(6000, [&] {
    whileTyping = SeenSince(d, before);
    d.CallerTypes(" 1\r");
  });
  clock.At(7000, [&] {
    after = SeenSince(d, before);
    d.CallerTypes("\r");  // the box read, the game goes on
  });
  EXPECT_EQ(PlayInMainstreet(s, d, clock), 0);
  platform::ThePc().ScreenWatched = true;
  EXPECT_THAT(whileTyping, Not(HasSubstr("Neue Nachricht:")));
  // The line he typed works, and the next room's screen brings the box.
  EXPECT_EQ(session::gSession.Player.Location, "Mainstreet Sued");
  const size_t south = after.find("[MAINSTREET SUED]");
  ASSERT_NE(south, std::string::npos) << after;
  EXPECT_NE(after.find("Anna lee said HALLO", south), std::string::npos);
}

TEST(WaitingPrompt, APlayerComingInIsNamed) {
  Scenario s;
  WakingDevices d;
  WakingClock clock;
  OtherNode anna(s);
  anna.Plays(2);
  size_t before = 0;
  std::string seen;
  clock.At(5000, [&] {
    before = d.Received().size();
    anna.Write(2, {"Anna lee", "", "Mainstreet"});
    anna.Ring(1);
  });
  clock.At(5001, [&] { seen = SeenSince(d, before); });
  EXPECT_EQ(PlayInMainstreet(s, d, clock), 0);
  platform::ThePc().ScreenWatched = true;
  EXPECT_THAT(seen, HasSubstr("Anna lee ist auch hier.\r\n" + std::string(kPrompt)));
  EXPECT_THAT(seen, Not(HasSubstr("Neue Nachricht:")));
}

TEST(WaitingPrompt, NotifyOffWaitsForTheNextLine) {
  Scenario s;
  s.ControlLine("NOTIFY OFF");
  WakingDevices d;
  WakingClock clock;
  OtherNode anna(s);
  size_t before = 0;
  std::string waiting, after;
  clock.At(5000, [&] {
    before = d.Received().size();
    anna.Write(1, {"John smith", "Anna lee said HALLO", "Mainstreet"});
    anna.Ring(1);
  });
  clock.At(6000, [&] {
    waiting = SeenSince(d, before);
    d.CallerTypes("\r");
  });
  clock.At(7000, [&] {
    after = SeenSince(d, before);
    d.CallerTypes("\r");  // the box read, the game goes on
  });
  EXPECT_EQ(PlayInMainstreet(s, d, clock), 0);
  platform::ThePc().ScreenWatched = true;
  EXPECT_FALSE(anna.Rang) << "no bell without NOTIFY";
  EXPECT_EQ(waiting, "");
  EXPECT_THAT(after, HasSubstr("Anna lee said HALLO"));
}

}  // namespace
