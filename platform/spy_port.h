// A headless door's local console offered on a Unix socket: the sysop's
// viewer (zoxzub-spy) sees the 80 x 25 screen with its status line and
// types on the local keyboard, function keys included.
//
// The socket NODE<n>.SPY lives in the installation's TEMP folder with mode
// 0600, and a viewer whose user id is not the door's is closed at once.
// Nothing is sent and nothing wakes the door while nobody is attached: the
// listening socket only joins the descriptor the door already polls for
// its keyboard.
//
// The stream, door to viewer: frames of one kind byte and a payload.
//   'H' u16 length (little-endian), text: "<node>\t<caller's name>"; first
//   'S' 4000 bytes (character, attribute for each cell, row by row), then
//       the cursor's column and row (1-based) and 1 when it is shown
//   'B' the bell
// Viewer to door: the keys as the PC's keyboard gives them (a byte, or 0
// and the scan code for an extended key).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/poll_gate.h"

namespace platform {

namespace spy {
constexpr uint8_t kHello = 'H';
constexpr uint8_t kScreen = 'S';
constexpr uint8_t kBell = 'B';
constexpr size_t kCellBytes = size_t(kScreenCols) * kScreenRows * 2;
constexpr size_t kScreenPayload = kCellBytes + 3;
// A viewer that takes no frame for this long loses the next ones until it
// reads again (the door never waits for it).
constexpr size_t kMaxPending = 64 * 1024;

// "NODE<n>.SPY"
std::string SocketName(int node);
// The node number of a socket name, -1 when it is none (any case).
int NodeOfSocketName(std::string_view name);
// An address for dir/name that fits a Unix socket address: the path
// itself, or through /proc/self/fd when it is too long (dirFd is then an
// open descriptor of dir the caller closes; -1 otherwise). False when even
// that does not fit or dir cannot be opened.
bool SocketPath(const std::string& dir, const std::string& name, std::string& path, int& dirFd);
}  // namespace spy

class SpyPort : public Keyboard, private ConsoleRenderer {
 public:
  // Keys come from the viewer first, then from `inner`; screen is the
  // console to publish.
  SpyPort(Keyboard* inner, Console* screen);
  ~SpyPort() override;
  SpyPort(const SpyPort&) = delete;
  SpyPort& operator=(const SpyPort&) = delete;

  // Listens on dir/NODE<node>.SPY; hello is the text after the node number
  // in the hello frame. A socket file left by a door that ended is
  // replaced; one whose door still answers is not (false). False with a
  // reason in err.
  bool Open(const std::string& dir, int node, const std::string& hello, std::string& err);
  // Detaches the viewer, stops listening and removes the socket file.
  void Close();
  bool Attached() const { return Viewer_ >= 0; }

  bool KeyPressed() override;
  uint8_t ReadKey() override;
  int PollFd() const override;
  void NothingArrived() override;
  bool Closed() const override;

 private:
  void Present(const ScreenCells& cells, int cursorCol, int cursorRow, bool cursorVisible) override;
  void Bell() override;
  void Service();
  void Accept();
  void ReadViewer();
  void Detach();
  void Queue(uint8_t kind, std::string_view payload);
  void Send();
  void SyncInner();

  Keyboard* Inner_;
  Console* Screen_;
  int Listen_ = -1;
  int Viewer_ = -1;
  int Epoll_ = -1;
  int InnerFd_ = -1;         // the inner keyboard's descriptor in the epoll set
  bool InnerPolled_ = true;  // false: it cannot be polled that way (a file)
  std::string Path_;         // the socket file, for its removal
  std::string Hello_;
  std::string Keys_;         // whole keys from the viewer, not yet read
  std::string Partial_;      // a 0 whose scan code has not come yet
  bool InnerIsPipe_ = false; // its extended keys are dropped: a pipe has no sysop
  std::string PipeKeys_;     // keys taken from a pipe, extended ones dropped
  bool PipeAfterZero_ = false;  // the pipe's last byte began an extended key
  int DirFd_ = -1;           // keeps a long socket path reachable
  uint64_t Inode_ = 0;       // the socket file this port made
  std::string Out_;          // frames not yet taken by the viewer
  std::string Shown_;        // the last screen frame queued
  bool WasWatched_ = false;
  PollGate Gate_;
};

}  // namespace platform
