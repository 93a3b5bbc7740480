// A serial device through termios.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/text.h"
#include "platform/line.h"

namespace platform {
namespace {
// Picks the listed rate nearest to baud, so an unlisted rate never fails. The strict comparison
// keeps the earlier, lower entry on a tie: 14400 is 4800 away from both 9600 and 19200 and gets
// B9600.
speed_t SpeedConstant(int32_t baud) {
  struct Rate {
    int32_t Baud;
    speed_t Code;
  };
  static constexpr Rate kRates[] = {{300, B300},       {600, B600},       {1200, B1200},
                                    {2400, B2400},     {4800, B4800},     {9600, B9600},
                                    {19200, B19200},   {38400, B38400},   {57600, B57600},
                                    {115200, B115200}, {230400, B230400}};
  speed_t best = B9600;
  int32_t bestDiff = INT32_MAX;
  for (const Rate& r : kRates) {
    const int32_t d = r.Baud > baud ? r.Baud - baud : baud - r.Baud;
    if (d < bestDiff) {
      bestDiff = d;
      best = r.Code;
    }
  }
  return best;
}
}  // namespace

SerialLine::SerialLine(const std::string& path, bool ignoreDcd)
    : BufferedLine(open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC), -1), IgnoreDcd_(ignoreDcd) {
  // The base was built with -1 for output because the descriptor had no name yet; both directions
  // share the one device, and a failed open leaves both at -1.
  OutFd_ = Fd_;
  if (Fd_ < 0) {
    Error_ = std::strerror(errno);
    return;
  }
  if (!isatty(Fd_)) {
    Error_ = "no terminal device";
    close(Fd_);
    Fd_ = OutFd_ = -1;
    return;
  }
  Setup();
}

// Takes over a descriptor that is already open, and the destructor closes it. One that fcntl
// rejects is replaced by -1, so later calls skip it. One that is no terminal is still used, only
// without Setup.
SerialLine::SerialLine(int fd, bool ignoreDcd) : BufferedLine(fd, fd), IgnoreDcd_(ignoreDcd) {
  if (fcntl(Fd_, F_GETFL) < 0) {
    Error_ = std::strerror(errno);
    Fd_ = OutFd_ = -1;
    return;
  }
  fcntl(Fd_, F_SETFL, fcntl(Fd_, F_GETFL) | O_NONBLOCK);
  fcntl(Fd_, F_SETFD, FD_CLOEXEC);
  if (isatty(Fd_)) Setup();
}

SerialLine::~SerialLine() {
  if (Fd_ < 0) return;
  Drain();
  close(Fd_);
}

void SerialLine::Setup() {
  termios t{};
  if (tcgetattr(Fd_, &t) != 0) return;
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;  // DCD is watched here, not by the kernel
  t.c_cflag &= ~static_cast<tcflag_t>(HUPCL);  // DTR stays on after the door
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  tcsetattr(Fd_, TCSANOW, &t);
  int bits = 0;
  // A device without modem lines, such as a pseudo-terminal, fails this call; Carrier then reports
  // carrier until Eof_ is set.
  HasDcd_ = ioctl(Fd_, TIOCMGET, &bits) == 0;
}

void SerialLine::SetFormat(int32_t baud, uint8_t dataBits, char parity, uint8_t stopBits) {
  if (Fd_ < 0 || !isatty(Fd_)) return;
  termios t{};
  if (tcgetattr(Fd_, &t) != 0) return;
  const speed_t s = SpeedConstant(baud);
  cfsetispeed(&t, s);
  cfsetospeed(&t, s);
  // The size is a field of several bits, so it must be cleared first: CS7 ORed over an old CS8
  // would still read as CS8.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CMSPAR);
  t.c_cflag |= dataBits == 5 ? CS5 : dataBits == 6 ? CS6 : dataBits == 7 ? CS7 : CS8;
  if (parity == 'E' || parity == 'O' || parity == 'M' || parity == 'S') t.c_cflag |= PARENB;
  if (parity == 'O' || parity == 'M') t.c_cflag |= PARODD;
  // With CMSPAR the parity bit is constant: PARODD set makes it mark, clear makes it space.
  if (parity == 'M' || parity == 'S') t.c_cflag |= CMSPAR;
  if (stopBits == 2) t.c_cflag |= CSTOPB;
  // Bytes already written to the device leave in the old format before the new one applies.
  tcsetattr(Fd_, TCSADRAIN, &t);
}

void SerialLine::Receive() {
  if (Fd_ < 0) return;
  char buf[512];
  const ssize_t n = read(Fd_, buf, sizeof buf);
  if (n <= 0) Gate_.Empty();
  if (n > 0) {
    Ends_.Take(buf, static_cast<size_t>(n), In_);
  } else if (n == 0) {
    // Raw mode with VMIN 0 reads 0 when nothing is there; a hang-up shows
    // in poll.
    pollfd p{Fd_, POLLIN, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) Eof_ = true;
  } else if (errno != EAGAIN && errno != EINTR) {
    Eof_ = true;  // EIO: the other side of a pseudo-terminal is gone
  }
}

bool SerialLine::Carrier() {
  if (Fd_ < 0 || Eof_) return false;
  if (IgnoreDcd_ || !HasDcd_) return true;
  if (!DcdGate_.ShouldPoll()) return Dcd_;  // asked for every character sent
  int bits = 0;
  // If the query fails, carrier counts as present and bits is not looked at.
  Dcd_ = ioctl(Fd_, TIOCMGET, &bits) != 0 || (bits & TIOCM_CD);
  DcdGate_.Empty();
  return Dcd_;
}

void SerialLine::Flush() {
  if (Fd_ >= 0 && !Eof_) {
    // Output nobody takes is lost carrier too: a pseudo-terminal has no
    // DCD to say so. A dropped DCD ends the wait at once.
    const WriteEnd end = WriteOut(Out_, true);
    if (end == WriteEnd::Stalled || end == WriteEnd::Failed) Eof_ = true;
  }
  // Emptied even when the write failed, so undelivered output is dropped and not retried.
  base::EmptyBuffer(Out_);
}

void SerialLine::Drain() {
  Flush();
  // Eof_ is tested after Flush, which may just have set it: tcdrain blocks until the output is
  // sent, which a stalled line might never do.
  if (Fd_ >= 0 && !Eof_ && isatty(Fd_)) tcdrain(Fd_);
}

}  // namespace platform
