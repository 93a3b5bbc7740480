// zoxzub-spy [--dir DIR] [NODE]: lists the nodes in play, or shows one
// node's local screen in this terminal and types on its local keyboard.
#include <dirent.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/options.h"
#include "platform/dospath.h"
#include "platform/poll_gate.h"
#include "platform/spy_port.h"
#include "platform/tty.h"
#include "players/player_record.h"

namespace {
namespace spy = platform::spy;

// Ctrl-]: leaves the node (as telnet's escape).
constexpr uint8_t kDetachKey = 0x1d;

// The folder this program lies in, from the link the kernel keeps to the running file. When the
// link cannot be read, the current directory stands in.
std::string SelfDir() {
  char buf[4096];
  // readlink adds no end mark, so one byte of the buffer is kept free for the 0 written below.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  return std::filesystem::path(buf).parent_path().string();
}

// Connects to a node's socket; -1 with errno.
int Connect(const std::string& tempDir, int node) {
  std::string path;
  int dirFd = -1;
  if (!spy::SocketPath(tempDir, spy::SocketName(node), path, dirFd)) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::memcpy(a.sun_path, path.data(), path.size());
  int rc = fd < 0 ? -1 : connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
  // Saved here because the close calls below may change errno, and the callers choose their
  // message by it. When socket itself failed, connect was not tried and this is socket's error.
  const int e = errno;
  if (dirFd >= 0) close(dirFd);
  if (rc != 0) {
    if (fd >= 0) close(fd);
    errno = e;
    return -1;
  }
  return fd;
}

// Frames from the door, as they arrive.
struct Frames {
  std::string Buf;
  // The next whole frame (kind and payload); false when none is whole yet.
  bool Next(uint8_t& kind, std::string& payload) {
    // A hello is its kind byte, two length bytes and the text; a screen is the kind byte and a
    // fixed payload; any other kind is one byte with an empty payload. kind is set even when false
    // is returned, so it counts only after true.
    if (Buf.empty()) return false;
    kind = static_cast<uint8_t>(Buf[0]);
    size_t head = 1, len = 0;
    if (kind == spy::kHello) {
      if (Buf.size() < 3) return false;
      // Low byte first: 0x05 0x01 gives 5 + 256 = 261, a frame of 264 bytes with its head. The
      // uint8_t casts keep bytes from 0x80 up from turning negative.
      len = size_t(uint8_t(Buf[1])) | size_t(uint8_t(Buf[2])) << 8;
      head = 3;
    } else if (kind == spy::kScreen) {
      len = spy::kScreenPayload;
    }
    if (Buf.size() < head + len) return false;
    payload = Buf.substr(head, len);
    Buf.erase(0, head + len);
    return true;
  }
};

// Reads until a whole frame came; false at the end of the stream or after
// timeoutMs.
bool ReadFrame(int fd, Frames& f, uint8_t& kind, std::string& payload, int timeoutMs) {
  // Bytes beyond the frame stay in f for the next call, so one connection must keep one Frames
  // throughout. The time limit starts anew with each wait, and a wait broken by a signal also
  // gives false.
  while (!f.Next(kind, payload)) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char buf[8192];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    f.Buf.append(buf, size_t(n));
  }
  return true;
}

// The text after the first tab of a hello, or nothing when it has no tab.
std::string CallerOf(const std::string& hello) {
  const size_t tab = hello.find('\t');
  return tab == std::string::npos ? "" : hello.substr(tab + 1);
}

// The nodes in play, then the player file's room.
int List(const std::string& dir, const std::string& tempDir) {
  std::vector<int> found;
  // A folder that cannot be opened counts as one without nodes; the player file's room is still
  // printed.
  if (DIR* d = opendir(tempDir.c_str())) {
    while (dirent* e = readdir(d))
      if (const int n = spy::NodeOfSocketName(e->d_name); n >= 0) found.push_back(n);
    closedir(d);
  }
  // readdir gives names in no fixed order.
  std::sort(found.begin(), found.end());
  int shown = 0;
  for (int node : found) {
    const int fd = Connect(tempDir, node);
    if (fd < 0) {
      // Counted as shown, so that "No node is in play" is not printed beside it.
      if (errno == EACCES) std::printf("Node %3d  (another user's door)\n", node), ++shown;
      continue;  // a door that ended
    }
    Frames f;
    uint8_t kind = 0;
    std::string hello;
    // A door that sends no hello within the limit is left out of the list, and the next node is
    // tried.
    if (ReadFrame(fd, f, kind, hello, 2000) && kind == spy::kHello) {
      std::printf("Node %3d  %s\n", node, CallerOf(hello).c_str());
      ++shown;
    }
    close(fd);
  }
  if (shown == 0) std::printf("No node is in play.\n");
  std::printf("%s\n", players::PlayerFileRoom(platform::HostPath(dir + "/USERS.MUD")).c_str());
  return 0;
}

// Sends all n bytes, since send may take only a part. MSG_NOSIGNAL keeps a vanished door from
// ending this program with SIGPIPE; the error is dropped here, as Attach's read finds the end of
// the stream itself.
void Send(int fd, const uint8_t* keys, size_t n) {
  while (n > 0) {
    const ssize_t w = send(fd, keys, n, MSG_NOSIGNAL);
    if (w <= 0) return;
    keys += w;
    n -= size_t(w);
  }
}

int Attach(const std::string& tempDir, int node) {
  const int fd = Connect(tempDir, node);
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM)
      std::fprintf(stderr, "zoxzub-spy: node %d: only the installation's owner can watch it\n", node);
    else
      std::fprintf(stderr, "zoxzub-spy: node %d is not in play\n", node);
    return 1;
  }
  Frames f;
  uint8_t kind = 0;
  std::string payload;
  if (!ReadFrame(fd, f, kind, payload, 5000) || kind != spy::kHello) {
    std::fprintf(stderr, "zoxzub-spy: node %d refused: only the installation's owner can watch it\n", node);
    close(fd);
    return 1;
  }
  const std::string caller = CallerOf(payload);
  // The hello alone does not mean the node is ours: a second frame must follow. It stays in kind
  // and payload for the loop below, which shows it first.
  if (!ReadFrame(fd, f, kind, payload, 5000)) {
    std::fprintf(stderr, "zoxzub-spy: node %d is watched by another zoxzub-spy already\n", node);
    close(fd);
    return 1;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "zoxzub-spy: attaching needs a terminal\n");
    close(fd);
    return 1;
  }
  int code = 0;
  std::string why;
  {
    // Both objects live only in this block, so they are gone before TtyRestore runs and the
    // closing message is printed.
    platform::TtyKeyboard keys(STDIN_FILENO);
    platform::TtyRenderer screen(STDOUT_FILENO);
    const std::string title = "\x1b]0;zoxzub-spy: node " + std::to_string(node) + " " + caller +
                              " - Ctrl-] leaves\x07";
    (void)!write(STDOUT_FILENO, title.data(), title.size());
    bool extended = false;  // the last key sent was the 0 of an extended key
    bool attached = true;
    bool pending = true;  // the frame read above is still to be shown
    while (attached) {
      // The first pass skips the wait: a frame is already in hand, and poll could sleep with it
      // unshown.
      if (!pending) {
        pollfd p[2] = {{fd, POLLIN, 0}, {keys.PollFd(), POLLIN, 0}};
        // Without a keyboard descriptor only the socket is watched. After a signal revents is
        // still 0, so the pass reads nothing from the socket and goes on.
        if (poll(p, keys.PollFd() >= 0 ? 2 : 1, -1) < 0 && errno != EINTR) break;
        platform::NewInputEpoch();  // the keyboard looks for new keys again
        if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
          char buf[16384];
          const ssize_t n = read(fd, buf, sizeof buf);
          if (n <= 0) {
            why = "Node " + std::to_string(node) + " has ended.";
            break;
          }
          f.Buf.append(buf, size_t(n));
        }
      }
      // pending is tested first, so Next does not overwrite the frame read before the loop.
      while (pending || f.Next(kind, payload)) {
        pending = false;
        if (kind == spy::kScreen && payload.size() == spy::kScreenPayload) {
          platform::ScreenCells cells{};
          // The payload holds a character and an attribute byte for each cell, row by row. After
          // the loops, at stands on the first of the three bytes that follow the cells.
          size_t at = 0;
          for (auto& row : cells)
            for (platform::Cell& c : row) {
              c.Ch = uint8_t(payload[at++]);
              c.Attr = uint8_t(payload[at++]);
            }
          screen.Present(cells, uint8_t(payload[at]), uint8_t(payload[at + 1]), payload[at + 2] != 0);
        } else if (kind == spy::kBell) {
          screen.Bell();
        }
      }
      while (keys.KeyPressed()) {
        const uint8_t k = keys.ReadKey();
        // The byte after a 0 is the second half of an extended key and must reach the door even if
        // it equals kDetachKey. With 0, 0x1d both are sent and the loop goes on; 0x1d alone
        // leaves.
        if (!extended && k == kDetachKey) {
          attached = false;
          why = "Left node " + std::to_string(node) + "; its door goes on.";
          break;
        }
        // A 0 opens an extended key only when it is not itself a second half: after 0, 0 the next
        // byte is an ordinary key again.
        extended = !extended && k == 0;
        Send(fd, &k, 1);
      }
      if (keys.Closed()) break;
    }
  }
  platform::TtyRestore();
  close(fd);
  if (!why.empty()) std::printf("%s\n", why.c_str());
  return code;
}

void Help() {
  std::printf(
      "usage: zoxzub-spy [--dir DIR] [NODE]\n"
      "Without NODE: lists the nodes in play and the room left in USERS.MUD.\n"
      "With NODE: shows that node's local screen here and sends your keys to it\n"
      "as its local keyboard (F1 to F10, F2 chat, F3 text file, F10 kick).\n"
      "Ctrl-] leaves the node; its door goes on.\n"
      "  --dir DIR   the installation (default: the folder of this program)\n"
      "  -h, --help  this text\n");
}

int Usage(const std::string& what) { return base::UsageError("zoxzub-spy", what); }
}  // namespace

int main(int argc, char** argv) {
  // Above every character value, so the long option cannot be mistaken for a short one such as
  // 'h'.
  enum { kDir = 256 };
  static const option kOptions[] = {
      {"dir", required_argument, nullptr, kDir},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  std::string dir = SelfDir();
  auto take = [&](int c, const char* value) -> std::string {
    if (c == kDir) dir = value;
    return "";
  };
  // A code of 0 or more ends the program with it; a negative one means the options are read and
  // the run goes on.
  if (const int code = base::ReadOptions(argc, argv, "zoxzub-spy", kOptions, "h", Help, take); code >= 0) return code;
  // Stays -1 when no NODE is given, which selects the list at the end; ParseNumber admits only 0
  // to 255.
  long node = -1;
  if (optind < argc && !base::ParseNumber(argv[optind], 0, 255, node))
    return Usage("NODE is a node number from 0 to 255, not '" + std::string(argv[optind]) + "'");
  if (optind + 1 < argc) return Usage("one node only, not '" + std::string(argv[optind + 1]) + "' too");
  const std::string temp = platform::HostPath(dir + "/TEMP");
  return node < 0 ? List(dir, temp) : Attach(temp, static_cast<int>(node));
}
