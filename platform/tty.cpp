#include "platform/tty.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "base/ascii.h"
#include "base/colours.h"
#include "platform/halt.h"
#include "platform/signals.h"

namespace platform {
namespace {

using base::kAnsiColour;

std::atomic<TtyRenderer*> gRenderer{nullptr};

// The terminal settings from before raw mode, for TtyRestore.
termios gSavedTermios{};
int gSavedFd = -1;
std::atomic<bool> gRawActive{false};
std::atomic<bool> gArmed{false};
bool gAtExitRegistered = false;

void RestoreAtExit() { TtyRestore(); }

// Makes sure TtyRestore runs however the program ends.
void ArmRestore() {
  if (!gAtExitRegistered) {
    gAtExitRegistered = true;
    std::atexit(RestoreAtExit);
  }
  SetEmergencyRestore(TtyRestore);
  if (!gArmed.exchange(true)) AddExitProc(RestoreAtExit);
}

// Writes everything, waiting for a descriptor that is non-blocking.
// Async-signal-safe.
bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w > 0) {
      p += w;
      n -= static_cast<size_t>(w);
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd pfd{fd, POLLOUT, 0};
      if (poll(&pfd, 1, 1000) > 0) continue;
    }
    return false;
  }
  return true;
}

// A number of one to three digits (rows, columns, colours).
void Number(std::string& out, int n) {
  if (n >= 100) out += static_cast<char>('0' + n / 100);
  if (n >= 10) out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}

void MoveTo(std::string& out, int col, int row) {
  out += "\x1b[";
  Number(out, row);
  out += ';';
  Number(out, col);
  out += 'H';
}

void SetAttr(std::string& out, uint8_t attr) {
  int fore = attr & 0x0F;
  out += "\x1b[0;";
  if (attr & 0x80) out += "5;";
  Number(out, (fore & 8 ? 90 : 30) + kAnsiColour[fore & 7]);
  out += ';';
  Number(out, 40 + kAnsiColour[(attr >> 4) & 7]);
  out += 'm';
}

// The output buffer kept between calls: room for what changes on an idle
// screen (the status line's clock).
constexpr size_t kKeptOutput = 256;

// Row r of both screens holds the same cells.
bool SameRow(const ScreenCells& a, const ScreenCells& b, int r) {
  return std::memcmp(a[r].data(), b[r].data(), sizeof a[r]) == 0;
}

}  // namespace

// ---------------------------------------------------------------- renderer

TtyRenderer::TtyRenderer(int fd) : Fd_(fd) {
  Out_.reserve(kKeptOutput);
  gRenderer = this;
}

TtyRenderer::~TtyRenderer() {
  Restore();
  TtyRenderer* self = this;
  gRenderer.compare_exchange_strong(self, nullptr);
}

void TtyRenderer::Present(const ScreenCells& cells, int cursorCol, int cursorRow,
                          bool cursorVisible) {
  PresentRows(cells, kAllRows, cursorCol, cursorRow, cursorVisible);
}

void TtyRenderer::PresentRows(const ScreenCells& cells, uint32_t rows, int cursorCol, int cursorRow,
                              bool cursorVisible) {
  // A resized terminal may have lost or shifted what was drawn.
  if (TakeTerminalResized()) Invalidate();
  std::string& out = Out_;
  out.clear();
  const bool full = !Valid_;
  if (full) {
    out = "\x1b[0m\x1b[?7l\x1b[H\x1b[2J";  // no autowrap: column 80 never scrolls
    HostAttr_ = -1;
    HostCol_ = HostRow_ = 0;
    HostCursorOn_ = -1;
  }
  uint32_t changed = 0;  // bit r: row r differs from what is shown
  for (int r = 0; r < kScreenRows; ++r) {
    if (!full && (!(rows & 1u << r) || SameRow(cells, Shown_, r))) continue;
    changed |= 1u << r;
    for (int c = 0; c < kScreenCols; ++c) {
      const Cell& cell = cells[r][c];
      if (!full && cell == Shown_[r][c]) continue;
      if (HostRow_ != r + 1 || HostCol_ != c + 1) MoveTo(out, c + 1, r + 1);
      if (cell.Attr != HostAttr_) {
        SetAttr(out, cell.Attr);
        HostAttr_ = cell.Attr;
      }
      out += Cp437ToUtf8(cell.Ch);
      HostRow_ = r + 1;
      HostCol_ = c + 1 < kScreenCols ? c + 2 : 0;  // the last column keeps the cursor
    }
  }
  int col = cursorCol < 1 ? 1 : cursorCol > kScreenCols ? kScreenCols : cursorCol;
  int row = cursorRow < 1 ? 1 : cursorRow > kScreenRows ? kScreenRows : cursorRow;
  if (HostCol_ != col || HostRow_ != row) {
    MoveTo(out, col, row);
    HostCol_ = col;
    HostRow_ = row;
  }
  int on = cursorVisible ? 1 : 0;
  if (on != HostCursorOn_) {
    out += on ? "\x1b[?25h" : "\x1b[?25l";
    HostCursorOn_ = on;
  }
  if (out.empty()) return;
  if (!Drawn_.exchange(true)) ArmRestore();
  const bool written = WriteAll(Fd_, out.data(), out.size());
  if (out.capacity() > kKeptOutput) {  // a whole screen's room goes back
    std::string().swap(out);
    out.reserve(kKeptOutput);
  }
  if (written) {
    for (int r = 0; r < kScreenRows; ++r)
      if (changed & 1u << r) Shown_[r] = cells[r];
    Valid_ = true;
  } else {
    Valid_ = false;  // the terminal holds who knows what: draw it all next time
  }
}

void TtyRenderer::Bell() { WriteAll(Fd_, "\a", 1); }

void TtyRenderer::Restore() {
  Valid_ = false;
  if (!Drawn_.exchange(false)) return;
  static constexpr char kReset[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[25;1H\r\n";
  WriteAll(Fd_, kReset, sizeof kReset - 1);
}

// ---------------------------------------------------------------- decoder

void KeyDecoder::Ground(uint8_t b) {
  if (b >= 0x80) {
    // A multi-byte character that names one of the PC's picture glyphs of
    // 1..31 or 127 is no control key (a pasted note is no Enter).
    for (uint8_t c : Utf8_.Feed(b)) Key(c < 0x20 || c == 0x7F ? '?' : c);
    return;
  }
  for (uint8_t c : Utf8_.Finish()) Key(c);  // a character cut short
  switch (b) {
    case base::kEscape:
      State_ = State::Esc;
      return;
    case base::kLineFeed:
    case base::kEnter:
      Key(base::kEnter);
      return;
    case base::kBackspace:
    case base::kDel:
      Key(base::kBackspace);
      return;
    case 0:
      Extended(3);  // Ctrl-@, as the PC gives it; a bare 0 would start an extended key
      return;
    default:
      Key(b);
  }
}

void KeyDecoder::Feed(uint8_t b) {
  switch (State_) {
    case State::Ground:
      Ground(b);
      return;
    case State::Esc:
      if (b == '[' || b == 'O') {
        State_ = b == '[' ? State::Csi : State::Ss3;
        Params_.clear();
        Overlong_ = false;
        return;
      }
      Key(base::kEscape);  // then a key of its own
      State_ = State::Ground;
      Ground(b);
      return;
    case State::Csi:
    case State::Ss3:
      if (State_ == State::Csi && b == '[' && Params_.empty()) {
        State_ = State::LinuxFn;
        return;
      }
      if (b >= 0x20 && b <= 0x3F) {
        if (Params_.size() < 16)
          Params_ += static_cast<char>(b);
        else
          Overlong_ = true;
        return;
      }
      if (b >= 0x40 && b <= 0x7E) {
        State s = State_;
        State_ = State::Ground;
        if (!Overlong_) {
          if (s == State::Csi)
            EndCsi(b);
          else
            EndSs3(b);
        }
        return;
      }
      State_ = State::Ground;  // a control byte cuts the sequence off
      Ground(b);
      return;
    case State::LinuxFn:
      State_ = State::Ground;
      if (b >= 'A' && b <= 'E')
        Extended(static_cast<uint8_t>(scan::F1 + (b - 'A')));
      else if (b < 0x40 || b > 0x7E)
        Ground(b);
      return;
  }
}

void KeyDecoder::EndCsi(uint8_t final) {
  if (final == '~') {
    if (Params_.empty() || Params_.size() > 2) return;
    int n = 0;
    for (char c : Params_) {
      if (c < '0' || c > '9') return;
      n = n * 10 + (c - '0');
    }
    static constexpr uint8_t kTilde[25] = {
        0,          scan::Home, scan::Ins, scan::Del, scan::End, scan::PgUp, scan::PgDn,
        scan::Home, scan::End,  0,         0,         scan::F1,  scan::F2,   scan::F3,
        scan::F4,   scan::F5,   0,         scan::F6,  scan::F7,  scan::F8,   scan::F9,
        scan::F10,  0,          scan::F11, scan::F12};
    if (n < 25 && kTilde[n]) Extended(kTilde[n]);
    return;
  }
  if (Params_.empty()) CursorKey(final);
}

void KeyDecoder::EndSs3(uint8_t final) {
  if (!Params_.empty()) return;
  switch (final) {
    case 'P': Extended(scan::F1); break;
    case 'Q': Extended(scan::F2); break;
    case 'R': Extended(scan::F3); break;
    case 'S': Extended(scan::F4); break;
    default: CursorKey(final); break;
  }
}

void KeyDecoder::CursorKey(uint8_t final) {
  switch (final) {
    case 'A': Extended(scan::Up); break;
    case 'B': Extended(scan::Down); break;
    case 'C': Extended(scan::Right); break;
    case 'D': Extended(scan::Left); break;
    case 'H': Extended(scan::Home); break;
    case 'F': Extended(scan::End); break;
    default: break;
  }
}

void KeyDecoder::Timeout() {
  if (State_ == State::Esc) Key(base::kEscape);
  State_ = State::Ground;  // an unfinished sequence is dropped
  for (uint8_t c : Utf8_.Finish()) Key(c);
}

// ---------------------------------------------------------------- keyboard

TtyKeyboard::TtyKeyboard(int fd) : Fd_(fd) { Raw_ = isatty(fd) && TtyEnterRaw(fd); }

TtyKeyboard::~TtyKeyboard() {
  if (Raw_) TtyRestore();
}

bool TtyKeyboard::ReadAvailable(int timeoutMs) {
  if (Eof_) return false;
  pollfd pfd{Fd_, POLLIN, 0};
  if (poll(&pfd, 1, timeoutMs) <= 0) return false;  // nothing, or a signal
  if (!(pfd.revents & POLLIN)) {
    if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) Eof_ = true;
    return false;
  }
  uint8_t buf[256];
  ssize_t n = read(Fd_, buf, sizeof buf);
  if (n < 0) {
    if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) Eof_ = true;
    return false;
  }
  if (n == 0) {  // readable without bytes: the end of the input
    Eof_ = true;
    return false;
  }
  for (ssize_t i = 0; i < n; ++i) Decoder_.Feed(buf[i]);
  LastByte_ = std::chrono::steady_clock::now();
  return true;
}

bool TtyKeyboard::KeyPressed() {
  if (Decoder_.Keys.empty() && Gate_.ShouldPoll() && !ReadAvailable(0)) Gate_.Empty();
  if (Decoder_.Keys.empty() && Decoder_.Waiting()) {
    // The rest of an escape sequence follows at once; a lone ESC is a key.
    using std::chrono::milliseconds;
    const auto giveUp = std::chrono::steady_clock::now() + milliseconds(4 * EscapeWaitMs);
    while (Decoder_.Waiting()) {
      auto now = std::chrono::steady_clock::now();
      auto left = std::chrono::duration_cast<milliseconds>(LastByte_ + milliseconds(EscapeWaitMs) - now)
                      .count();
      if (left <= 0 || now >= giveUp || Eof_) {
        Decoder_.Timeout();
        break;
      }
      ReadAvailable(static_cast<int>(left) + 1);
    }
  }
  return !Decoder_.Keys.empty();
}

uint8_t TtyKeyboard::ReadKey() {
  if (!KeyPressed()) return 0;
  uint8_t k = Decoder_.Keys.front();
  Decoder_.Keys.pop_front();
  return k;
}

// ---------------------------------------------------------------- raw mode

bool TtyEnterRaw(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return false;
  if (gRawActive) {
    if (fd != gSavedFd) return false;  // one terminal's settings are kept
  } else {
    gSavedTermios = t;
    gSavedFd = fd;
    gRawActive = true;  // set before the change, so a signal in between restores
  }
  termios raw = t;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                        ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  // Reads return at once. Not O_NONBLOCK: the descriptor may share its
  // open file with the screen's, which would then lose blocking writes.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &raw) != 0) {
    gRawActive = false;
    return false;
  }
  signal(SIGTSTP, SIG_IGN);  // no job control: a stopped door would leave the terminal raw
  ArmRestore();
  return true;
}

bool TtyReenterRaw(int fd) {
  const termios first = gSavedTermios;
  const int firstFd = gSavedFd;
  const bool ok = TtyEnterRaw(fd);
  if (ok && fd == firstFd) gSavedTermios = first;
  return ok;
}

void TtyRestore() {
  int savedErrno = errno;
  if (TtyRenderer* r = gRenderer.load()) r->Restore();
  if (gRawActive.exchange(false)) tcsetattr(gSavedFd, TCSANOW, &gSavedTermios);
  gArmed = false;
  errno = savedErrno;
}

}  // namespace platform
