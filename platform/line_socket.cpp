// A TCP socket inherited from the BBS, raw or speaking telnet.
#include <fcntl.h>
#include <libtelnet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "base/text.h"
#include "platform/line.h"
#include "platform/telnet.h"

namespace platform {
namespace {
void OnTelnet(telnet_t*, telnet_event_t* ev, void* user) {
  auto* line = static_cast<SocketLine*>(user);
  switch (ev->type) {
    case TELNET_EV_DATA:
      line->Received(ev->data.buffer, ev->data.size);
      break;
    case TELNET_EV_SEND:
      line->Transmit(ev->data.buffer, ev->data.size);
      break;
    default:
      break;  // negotiation answers go out through TELNET_EV_SEND
  }
}

}  // namespace

SocketLine::SocketLine(int fd, bool telnet) : BufferedLine(fd, fd), Telnet_(telnet) {
  fcntl(Fd_, F_SETFL, fcntl(Fd_, F_GETFL) | O_NONBLOCK);
  fcntl(Fd_, F_SETFD, FD_CLOEXEC);
  // Interactive: what the door hands over leaves at once, not after the
  // caller's acknowledgement of the last piece (fails harmlessly on a
  // socket that is not TCP).
  const int on = 1;
  setsockopt(Fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  if (Telnet_) {
    // The greeting's questions (the terminal's type, its character set)
    // were answered before the door started: a late answer is refused.
    T_ = telnet_init(kTelnetOptions, OnTelnet, 0, this);
    OfferTelnetOptions(T_);
    Flush();
  }
}

SocketLine::~SocketLine() {
  Flush();
  if (T_) telnet_free(T_);
  close(Fd_);
}

void SocketLine::Received(const char* data, size_t n) {
  if (Relaying_)
    In_.append(data, n);  // a program's data: taken as it comes
  else
    Ends_.Take(data, n, In_);
}

void SocketLine::Transmit(const char* data, size_t n) { Wire_.append(data, n); }

void SocketLine::Receive() {
  char buf[1024];
  bool drained = false;  // a read took less than it could: nothing more was there
  for (int rounds = 0; rounds < 4 && In_.empty(); ++rounds) {
    const ssize_t n = recv(Fd_, buf, sizeof buf, 0);
    if (n > 0) {
      drained = static_cast<size_t>(n) < sizeof buf;
      if (T_)
        telnet_recv(T_, buf, static_cast<size_t>(n));
      else
        Received(buf, static_cast<size_t>(n));
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      Eof_ = true;
      break;
    } else {
      break;
    }
  }
  // Until the next wait, what arrives is left for it to find: a look now
  // could only find nothing.
  if (In_.empty() || drained) Gate_.Empty();
  if (!Wire_.empty()) SendRaw("", 0);  // negotiation answers
}

// Cheap: asked for every character sent. A closed connection shows when
// the door next reads (end of file) or writes (the send fails).
bool SocketLine::Carrier() { return !Eof_ || Buffered(); }

long SocketLine::Put(const char* data, size_t n) { return send(Fd_, data, n, MSG_NOSIGNAL); }

void SocketLine::Flush() {
  if (Out_.empty() && Wire_.empty()) return;
  if (T_ && Out_.find('\xff') != std::string::npos) {
    telnet_send(T_, Out_.data(), Out_.size());  // doubles each IAC
  } else if (Wire_.empty()) {
    Wire_.swap(Out_);  // nothing to escape: the data bytes are the wire's
  } else {
    Wire_ += Out_;
  }
  base::EmptyBuffer(Out_);
  SendRaw("", 0);
}

void SocketLine::SendRaw(const char* data, size_t n) {
  if (n) Wire_.append(data, n);
  // A client that takes nothing, or a connection that is gone, ends the call.
  if (!Eof_ && !Wire_.empty()) {
    if (WriteOut(Wire_) == WriteEnd::Written)
      YieldToReader();
    else
      Eof_ = true;
  }
  base::EmptyBuffer(Wire_);
}

bool SocketLine::RunProgram(const std::vector<std::string>& argv, int& status) {
  if (!T_) return BufferedLine::RunProgram(argv, status);
  Flush();
  // Telnet: the program gets one end of a socket pair and the door copies
  // between it and the line, escaping IAC on the way out and taking the
  // client's negotiation out on the way in.
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return false;
  const int mine = sv[0];
  fcntl(mine, F_SETFL, fcntl(mine, F_GETFL) | O_NONBLOCK);
  const int pid = StartOnDescriptors(argv, sv[1], sv[1]);
  close(sv[1]);
  if (pid < 0) {
    close(mine);
    return false;
  }
  Relaying_ = true;
  std::string toChild;
  bool childOpen = true;
  char buf[4096];
  while (childOpen) {
    pollfd p[2] = {{mine, static_cast<short>(POLLIN | (toChild.empty() ? 0 : POLLOUT)), 0},
                   {Fd_, POLLIN, 0}};
    const nfds_t n = Eof_ ? 1 : 2;
    if (poll(p, n, 1000) < 0 && errno != EINTR) break;
    if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t r = read(mine, buf, sizeof buf);
      if (r > 0) {
        telnet_send(T_, buf, static_cast<size_t>(r));
        SendRaw("", 0);
      } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
        childOpen = false;
      }
    }
    if (n == 2 && (p[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      In_.clear();
      InPos_ = 0;
      const ssize_t r = recv(Fd_, buf, sizeof buf, 0);
      if (r > 0) {
        telnet_recv(T_, buf, static_cast<size_t>(r));
        toChild += In_;
        In_.clear();
        SendRaw("", 0);
      } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
        Eof_ = true;
        shutdown(mine, SHUT_WR);
      }
    }
    if (!toChild.empty()) {
      const ssize_t w = send(mine, toChild.data(), toChild.size(), MSG_NOSIGNAL);
      if (w > 0) toChild.erase(0, static_cast<size_t>(w));
    }
  }
  close(mine);
  Relaying_ = false;
  Ends_.Reset();
  status = WaitForProgram(pid);
  return true;
}

}  // namespace platform
