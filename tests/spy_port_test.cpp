// A headless door's console on its socket, in-process: nothing while
// nobody watches, the screen and the bell for a viewer, his keys as local
// keys, and the doors it keeps shut.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/pipe_keyboard.h"
#include "platform/poll_gate.h"
#include "platform/spy_port.h"
#include "server_support.h"

namespace {
namespace fs = std::filesystem;
namespace spy = platform::spy;
using namespace std::chrono_literals;

struct Folder {
  Folder() {
    Dir = fs::temp_directory_path() / ("zoxzub-spyport-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    fs::permissions(Dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  }
  ~Folder() { fs::remove_all(Dir); }
  std::string Socket(int node) const { return (Dir / spy::SocketName(node)).string(); }
  fs::path Dir;
};

int Connect(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The door's side: one pass of its key wait.
void Pass(platform::SpyPort& port) {
  platform::NewInputEpoch();
  port.KeyPressed();
}

// What the viewer got within a short wait.
std::string Received(int fd, std::chrono::milliseconds limit = 300ms) {
  std::string got;
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) return got;
    char buf[16384];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return got + "<EOF>";
    got.append(buf, size_t(n));
  }
}

std::string Hello(const std::string& text) {
  return std::string(1, 'H') + char(text.size() & 0xFF) + char(text.size() >> 8) + text;
}

TEST(SpyPort, NothingHappensWhileNobodyWatches) {
  Folder f;
  platform::Console screen;
  platform::NullKeyboard none;
  platform::SpyPort port(&none, &screen);
  std::string err;
  ASSERT_TRUE(port.Open(f.Dir.string(), 5, "KARL KLAMMER", err)) << err;
  struct stat st {};
  ASSERT_EQ(stat(f.Socket(5).c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The descriptor the door sleeps on stays quiet: no wake-up of its own.
  pollfd p{port.PollFd(), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 50), 0);
  screen.Write("Hallo");
  screen.Present();
  EXPECT_FALSE(port.Attached());
  EXPECT_FALSE(port.KeyPressed());
  port.Close();
  EXPECT_FALSE(fs::exists(f.Socket(5)));
}

TEST(SpyPort, AViewerSeesTheScreenAndTypesItsKeys) {
  Folder f;
  platform::Console screen;
  platform::NullKeyboard none;
  platform::SpyPort port(&none, &screen);
  std::string err;
  ASSERT_TRUE(port.Open(f.Dir.string(), 5, "KARL KLAMMER", err)) << err;
  screen.Write("Hallo");
  const int v = Connect(f.Socket(5));
  ASSERT_GE(v, 0);
  pollfd p{port.PollFd(), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1);  // the viewer wakes the door
  Pass(port);
  EXPECT_TRUE(port.Attached());
  std::string got = Received(v);
  ASSERT_EQ(got.size(), Hello("5\tKARL KLAMMER").size() + 1 + spy::kScreenPayload);
  EXPECT_EQ(got.substr(0, 17), Hello("5\tKARL KLAMMER"));
  const std::string frame = got.substr(18);
  EXPECT_EQ(got[17], 'S');
  EXPECT_EQ(frame[0], 'H');
  EXPECT_EQ(frame[1], 0x07);  // its attribute
  EXPECT_EQ(frame[8], 'o');
  EXPECT_EQ(frame.substr(spy::kCellBytes), std::string("\x06\x01\x01", 3));  // cursor at 6,1, shown

  screen.Present();  // nothing changed: nothing sent
  EXPECT_EQ(Received(v, 100ms), "");
  screen.Write("!\a");
  screen.Present();
  got = Received(v);
  ASSERT_EQ(got.size(), 2 + spy::kScreenPayload);
  EXPECT_EQ(got[0], 'B');
  EXPECT_EQ(got[1], 'S');
  EXPECT_EQ(got[2 + 10], '!');

  // Keys, extended ones whole even when their two bytes come apart.
  ASSERT_EQ(write(v, "a\0;\0", 4), 4);
  std::this_thread::sleep_for(50ms);
  Pass(port);
  EXPECT_EQ(port.ReadKey(), 'a');
  EXPECT_EQ(port.ReadKey(), 0);
  EXPECT_EQ(port.ReadKey(), 59);  // F1
  EXPECT_FALSE(port.KeyPressed());
  ASSERT_EQ(write(v, "D", 1), 1);  // F10's scan code
  std::this_thread::sleep_for(50ms);
  Pass(port);
  EXPECT_EQ(port.ReadKey(), 0);
  EXPECT_EQ(port.ReadKey(), 68);
  EXPECT_FALSE(port.Closed());  // the door has no keyboard, but he can still type

  // A second viewer meanwhile is told who plays, and nothing more.
  const int second = Connect(f.Socket(5));
  std::this_thread::sleep_for(50ms);
  Pass(port);
  EXPECT_EQ(Received(second), Hello("5\tKARL KLAMMER") + "<EOF>");
  close(second);

  // Leaving: the door goes on without him.
  close(v);
  std::this_thread::sleep_for(50ms);
  Pass(port);
  EXPECT_FALSE(port.Attached());
  EXPECT_TRUE(port.Closed());
  screen.Write("weiter");
  screen.Present();
}

TEST(SpyPort, APipesExtendedKeysAreNoSysopsKeys) {
  Folder f;
  int pfd[2];
  ASSERT_EQ(pipe(pfd), 0);
  ASSERT_EQ(write(pfd[1], "x\0;y", 4), 4);
  close(pfd[1]);
  platform::Console screen;
  platform::PipeKeyboard pipeKeys(pfd[0]);
  platform::SpyPort port(&pipeKeys, &screen);
  std::string err;
  ASSERT_TRUE(port.Open(f.Dir.string(), 1, "X", err)) << err;
  std::string keys;
  for (int i = 0; i < 10; ++i) {
    Pass(port);
    while (port.KeyPressed()) keys.push_back(char(port.ReadKey()));
  }
  EXPECT_EQ(keys, "xy");
  EXPECT_TRUE(port.Closed());  // the pipe's end still ends a local session
  close(pfd[0]);
}

TEST(SpyPort, ASocketLeftByAnEndedDoorIsReplacedALiveOneIsNot) {
  Folder f;
  {
    // A socket file nobody listens on any more.
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", f.Socket(3).c_str());
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    close(s);
  }
  platform::Console screen;
  platform::NullKeyboard none;
  platform::SpyPort first(&none, &screen), second(&none, &screen);
  std::string err;
  EXPECT_TRUE(first.Open(f.Dir.string(), 3, "A", err)) << err;
  EXPECT_FALSE(second.Open(f.Dir.string(), 3, "B", err));
  second.Close();
  EXPECT_TRUE(fs::exists(f.Socket(3)));  // the live door keeps its socket
  // A folder name too long for a socket address still works.
  const fs::path deep = f.Dir / std::string(120, 'd');
  fs::create_directories(deep);
  platform::SpyPort far(&none, &screen);
  ASSERT_TRUE(far.Open(deep.string(), 7, "C", err)) << err;
  EXPECT_TRUE(fs::exists(deep / "NODE7.SPY"));
  far.Close();
  EXPECT_FALSE(fs::exists(deep / "NODE7.SPY"));
}

TEST(SpyPort, SocketNames) {
  EXPECT_EQ(spy::SocketName(12), "NODE12.SPY");
  for (auto [name, node] : std::vector<std::pair<std::string, int>>{
           {"NODE1.SPY", 1}, {"node255.spy", 255}, {"NODE0.SPY", 0}, {"NODE256.SPY", -1},
           {"NODE01.SPY", -1}, {"NODE.SPY", -1}, {"NODE1.SPX", -1}, {"XNODE1.SPY", -1}})
    EXPECT_EQ(spy::NodeOfSocketName(name), node) << name;
}

TEST(SpyPort, AnotherUsersViewerIsClosedEvenWhenThePermissionsWouldLetHimIn) {
  uid_t uid = 0;
  gid_t gid = 0;
  if (!testing_zox::SecondUser(uid, gid)) GTEST_SKIP() << "needs root to make a second user";
  Folder f;
  platform::Console screen;
  platform::NullKeyboard none;
  platform::SpyPort port(&none, &screen);
  std::string err;
  ASSERT_TRUE(port.Open(f.Dir.string(), 2, "KARL", err)) << err;
  // With the owner-only permissions he cannot even connect; with wider
  // ones (a mistake) the user-id check still closes him out. Exit code:
  // 0 refused as wanted, 1 connected and given something.
  for (bool widen : {false, true}) {
    if (widen) chmod(f.Socket(2).c_str(), 0666);
    const pid_t pid = fork();
    if (pid == 0) {
      if (setgid(gid) != 0 || setuid(uid) != 0) _exit(3);
      const int fd = Connect(f.Socket(2));
      if (fd < 0) _exit(widen ? 2 : 0);
      _exit(Received(fd, 3000ms) == "<EOF>" ? 0 : 1);
    }
    int st = -1;
    for (int i = 0; i < 400 && waitpid(pid, &st, WNOHANG) == 0; ++i) {
      Pass(port);
      std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0) << (widen ? "wide permissions" : "owner only");
    EXPECT_FALSE(port.Attached());
  }
}

}  // namespace
