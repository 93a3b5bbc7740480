#include "platform/spy_port.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/pc.h"
#include "platform/pipe_keyboard.h"

namespace platform {

namespace spy {

std::string SocketName(int node) { return "NODE" + std::to_string(node) + ".SPY"; }

int NodeOfSocketName(std::string_view name) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
  if (name.size() < 9 || name.size() > 11) return -1;
  const std::string_view head = "NODE", tail = ".SPY";
  for (size_t i = 0; i < 4; ++i)
    if (upper(name[i]) != head[i] || upper(name[name.size() - 4 + i]) != tail[i]) return -1;
  const std::string_view digits = name.substr(4, name.size() - 8);
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  if (digits.size() > 1 && digits[0] == '0') return -1;
  return n <= 255 ? n : -1;
}

bool SocketPath(const std::string& dir, const std::string& name, std::string& path, int& dirFd) {
  dirFd = -1;
  constexpr size_t kRoom = sizeof(sockaddr_un{}.sun_path) - 1;
  path = dir + "/" + name;
  if (path.size() <= kRoom) return true;
  dirFd = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return false;
  path = "/proc/self/fd/" + std::to_string(dirFd) + "/" + name;
  if (path.size() <= kRoom) return true;
  close(dirFd);
  dirFd = -1;
  return false;
}

}  // namespace spy

namespace {
sockaddr_un Address(const std::string& path) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::memcpy(a.sun_path, path.data(), path.size());
  return a;
}

// Whether a door still answers on the socket file at path.
bool Answers(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;
  const sockaddr_un a = Address(path);
  const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  const bool gone = !ok && (errno == ECONNREFUSED || errno == ENOENT);
  close(fd);
  return !gone;
}

void EpollSet(int ep, int op, int fd, uint32_t events) {
  epoll_event ev{};
  ev.events = events;
  ev.data.fd = fd;
  epoll_ctl(ep, op, fd, &ev);
}
}  // namespace

SpyPort::SpyPort(Keyboard* inner, Console* screen)
    : Inner_(inner), Screen_(screen), InnerIsPipe_(dynamic_cast<PipeKeyboard*>(inner) != nullptr) {}

SpyPort::~SpyPort() { Close(); }

bool SpyPort::Open(const std::string& dir, int node, const std::string& hello, std::string& err) {
  Close();
  Hello_ = std::to_string(node) + "\t" + hello;
  if (!spy::SocketPath(dir, spy::SocketName(node), Path_, DirFd_)) {
    err = "cannot reach " + dir;
    return false;
  }
  Listen_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  Epoll_ = epoll_create1(EPOLL_CLOEXEC);
  if (Listen_ < 0 || Epoll_ < 0) {
    err = std::strerror(errno);
    Close();
    return false;
  }
  const sockaddr_un a = Address(Path_);
  auto bindOwnerOnly = [&] {
    const mode_t old = umask(077);  // never there with wider permissions
    const int rc = bind(Listen_, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    umask(old);
    return rc == 0;
  };
  bool bound = bindOwnerOnly();
  if (!bound && errno == EADDRINUSE && !Answers(Path_)) {
    unlink(Path_.c_str());  // left by a door that ended
    bound = bindOwnerOnly();
  }
  if (!bound || chmod(Path_.c_str(), 0600) != 0 || listen(Listen_, 4) != 0) {
    err = dir + "/" + spy::SocketName(node) + ": " + std::strerror(errno);
    if (bound) unlink(Path_.c_str());
    Path_.clear();
    Close();
    return false;
  }
  struct stat st {};
  if (stat(Path_.c_str(), &st) == 0) Inode_ = st.st_ino;
  EpollSet(Epoll_, EPOLL_CTL_ADD, Listen_, EPOLLIN);
  SyncInner();
  return true;
}

void SpyPort::Close() {
  Detach();
  if (Listen_ >= 0) {
    close(Listen_);
    Listen_ = -1;
    // Only the file this port made: a later door may have taken the name.
    struct stat st {};
    if (!Path_.empty() && stat(Path_.c_str(), &st) == 0 && st.st_ino == Inode_) unlink(Path_.c_str());
  }
  if (Epoll_ >= 0) close(Epoll_);
  if (DirFd_ >= 0) close(DirFd_);
  Epoll_ = DirFd_ = InnerFd_ = -1;
  Path_.clear();
}

// ---- keys ----

void SpyPort::SyncInner() {
  if (Epoll_ < 0) return;
  const int fd = Inner_->PollFd();
  if (fd == InnerFd_) return;
  if (InnerFd_ >= 0 && InnerPolled_) EpollSet(Epoll_, EPOLL_CTL_DEL, InnerFd_, 0);
  InnerFd_ = fd;
  InnerPolled_ = true;
  if (fd >= 0) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    InnerPolled_ = epoll_ctl(Epoll_, EPOLL_CTL_ADD, fd, &ev) == 0;  // a file cannot be
  }
}

bool SpyPort::KeyPressed() {
  if (Epoll_ >= 0 && Gate_.ShouldPoll()) {
    Service();
    Gate_.Empty();
  }
  SyncInner();
  if (!Keys_.empty()) return true;
  if (!InnerIsPipe_) return Inner_->KeyPressed();
  while (Inner_->KeyPressed()) {
    const uint8_t b = Inner_->ReadKey();
    if (PipeAfterZero_)
      PipeAfterZero_ = false;  // the scan code goes with its 0
    else if (b == 0)
      PipeAfterZero_ = true;
    else
      PipeKeys_.push_back(static_cast<char>(b));
  }
  SyncInner();
  return !PipeKeys_.empty();
}

uint8_t SpyPort::ReadKey() {
  if (!KeyPressed()) return 0;
  std::string& from = !Keys_.empty() ? Keys_ : PipeKeys_;
  if (from.empty()) return Inner_->ReadKey();
  const uint8_t k = static_cast<uint8_t>(from.front());
  from.erase(0, 1);
  return k;
}

int SpyPort::PollFd() const {
  if (Epoll_ < 0) return Inner_->PollFd();
  const int fd = Inner_->PollFd();
  if (fd >= 0 && (fd != InnerFd_ || !InnerPolled_)) return fd;  // always ready, or not yet in the set
  return Epoll_;
}

// A wait found the descriptor quiet: with the viewer's set behind it,
// nothing waits there until the next wait (no look at the set meanwhile).
void SpyPort::NothingArrived() {
  if (Epoll_ >= 0 && PollFd() == Epoll_) Gate_.Empty();
  Inner_->NothingArrived();
}

// A viewer can still type: not closed while he is there.
bool SpyPort::Closed() const { return Viewer_ < 0 && Keys_.empty() && PipeKeys_.empty() && Inner_->Closed(); }

// ---- the viewer ----

void SpyPort::Service() {
  epoll_event evs[4];
  const int n = epoll_wait(Epoll_, evs, 4, 0);
  for (int i = 0; i < n; ++i) {
    const int fd = evs[i].data.fd;
    if (fd == Listen_) {
      Accept();
    } else if (fd == Viewer_) {
      if (evs[i].events & EPOLLOUT) Send();
      if (Viewer_ >= 0 && (evs[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR))) ReadViewer();
    }
  }
}

void SpyPort::Accept() {
  for (;;) {
    const int fd = accept4(Listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    ucred cred{};
    socklen_t len = sizeof cred;
    const bool owner =
        getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == geteuid();
    if (!owner || Viewer_ >= 0) {
      // Another user gets nothing; a second viewer of the owner only the
      // hello (a list of the nodes asks just that).
      if (owner) {
        std::string frame(1, static_cast<char>(spy::kHello));
        frame.push_back(static_cast<char>(Hello_.size() & 0xFF));
        frame.push_back(static_cast<char>(Hello_.size() >> 8));
        frame += Hello_;
        (void)!send(fd, frame.data(), frame.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      }
      close(fd);
      continue;
    }
    Viewer_ = fd;
    EpollSet(Epoll_, EPOLL_CTL_ADD, fd, EPOLLIN);
    Queue(spy::kHello, Hello_);
    Screen_->AttachWatcher(this);
    Pc& pc = ThePc();
    WasWatched_ = pc.ScreenWatched;
    pc.ScreenWatched = true;  // the status line's seconds count for him
    Present(Screen_->Cells(), Screen_->AbsCursorX(), Screen_->AbsCursorY(), Screen_->CursorVisible());
  }
}

void SpyPort::ReadViewer() {
  char buf[512];
  for (;;) {
    const ssize_t n = recv(Viewer_, buf, sizeof buf, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
      Detach();
      return;
    }
    if (n < 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      const char b = buf[i];
      if (!Partial_.empty()) {
        Keys_ += Partial_;
        Keys_.push_back(b);
        Partial_.clear();
      } else if (b == 0) {
        Partial_.assign(1, '\0');
      } else {
        Keys_.push_back(b);
      }
    }
    if (Keys_.size() > 4096) Keys_.erase(0, Keys_.size() - 4096);  // nobody types that fast
  }
}

void SpyPort::Detach() {
  if (Viewer_ < 0) return;
  if (Epoll_ >= 0) EpollSet(Epoll_, EPOLL_CTL_DEL, Viewer_, 0);
  close(Viewer_);
  Viewer_ = -1;
  Out_.clear();
  Shown_.clear();
  Partial_.clear();
  Screen_->AttachWatcher(nullptr);
  ThePc().ScreenWatched = WasWatched_;
}

void SpyPort::Queue(uint8_t kind, std::string_view payload) {
  Out_.push_back(static_cast<char>(kind));
  if (kind == spy::kHello) {
    Out_.push_back(static_cast<char>(payload.size() & 0xFF));
    Out_.push_back(static_cast<char>(payload.size() >> 8));
  }
  Out_.append(payload);
}

void SpyPort::Send() {
  size_t off = 0;
  while (off < Out_.size()) {
    const ssize_t w = send(Viewer_, Out_.data() + off, Out_.size() - off, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (w > 0) {
      off += static_cast<size_t>(w);
    } else if (w < 0 && errno == EINTR) {
      continue;
    } else if (w < 0 && errno == EAGAIN) {
      break;
    } else {
      Detach();
      return;
    }
  }
  Out_.erase(0, off);
  // Woken for room only while something waits for it.
  EpollSet(Epoll_, EPOLL_CTL_MOD, Viewer_, EPOLLIN | (Out_.empty() ? 0u : uint32_t(EPOLLOUT)));
}

void SpyPort::Present(const ScreenCells& cells, int cursorCol, int cursorRow, bool cursorVisible) {
  if (Viewer_ < 0) return;
  std::string frame;
  frame.reserve(spy::kScreenPayload);
  for (const auto& row : cells)
    for (const Cell& c : row) {
      frame.push_back(static_cast<char>(c.Ch));
      frame.push_back(static_cast<char>(c.Attr));
    }
  frame.push_back(static_cast<char>(cursorCol));
  frame.push_back(static_cast<char>(cursorRow));
  frame.push_back(cursorVisible ? 1 : 0);
  if (frame == Shown_) return;
  if (Out_.size() > spy::kMaxPending) {
    Shown_.clear();  // a viewer that reads again gets the screen as it is then
    return;
  }
  Queue(spy::kScreen, frame);
  Shown_ = std::move(frame);
  Send();
}

void SpyPort::Bell() {
  if (Viewer_ < 0) return;
  Queue(spy::kBell, "");
  Send();
}

}  // namespace platform
