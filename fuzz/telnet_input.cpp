// The caller's bytes through a socket line, as a telnet client (or a raw
// TCP peer) sends them: negotiation, subnegotiation, IAC escapes, line
// ends, and UTF-8 when the caller's character set is UTF-8.
//
// Input: one byte of settings (telnet on, UTF-8 conversion), then the
// bytes on the wire.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "fuzz_support.h"
#include "platform/line.h"
#include "platform/poll_gate.h"

namespace {

// Reads what the peer has sent the door (negotiation answers), so that
// the door never waits for room.
void DrainPeer(int fd) {
  char buf[4096];
  while (recv(fd, buf, sizeof buf, MSG_DONTWAIT) > 0) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in = fuzz::Text(data, size);
  const uint8_t mode = fuzz::TakeByte(in);
  const bool telnet = (mode & 1) == 0;
  const bool utf8 = (mode & 2) != 0;
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return 0;
  const int peer = sv[1];
  std::string got;
  {
    platform::SocketLine socket(sv[0], telnet);
    socket.StallLimitMs = 100;
    platform::Utf8Line converted(&socket);
    platform::Line& line = utf8 ? static_cast<platform::Line&>(converted) : socket;
    for (size_t off = 0; off < in.size();) {
      const ssize_t w = send(peer, in.data() + off, in.size() - off, MSG_NOSIGNAL);
      if (w <= 0) break;
      off += static_cast<size_t>(w);
    }
    shutdown(peer, SHUT_WR);
    for (int idle = 0; line.Carrier() && idle < 1000;) {
      platform::NewInputEpoch();
      if (line.ByteReady()) {
        got.push_back(static_cast<char>(line.ReadByte()));
        idle = 0;
      } else {
        ++idle;
      }
      DrainPeer(peer);
      line.WriteByte(0xFF);  // output on the way back, escaped by telnet
      line.Flush();
    }
    FUZZ_CHECK(!line.Carrier(), "the line never ended");
  }
  close(peer);
  // Plain text without telnet commands, line ends or (with UTF-8) high
  // bytes arrives as it was sent.
  const bool plain = in.find_first_of(std::string_view("\xff\r\n\0", 4)) == std::string_view::npos &&
                     (!utf8 || std::all_of(in.begin(), in.end(), [](char c) { return (c & 0x80) == 0; }));
  if (plain) FUZZ_CHECK(got == in, got);
  return 0;
}
