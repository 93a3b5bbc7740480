/*
 * Hands out buffered input one byte per key, asking the descriptor for more, without waiting, only
 * once the buffer is used up.
 */
#include "platform/pipe_keyboard.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace platform {

void PipeKeyboard::Fill() {
  if (Eof_ || Pos_ < Buf_.size()) return;
  Buf_.clear();
  Pos_ = 0;
  if (!Gate_.ShouldPoll()) return;
  pollfd p{Fd_, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) {
    Gate_.Empty();
    return;
  }
  char buf[256];
  ssize_t n = read(Fd_, buf, sizeof buf);
  if (n > 0) {
    for (ssize_t i = 0; i < n; ++i) Buf_.push_back(buf[i] == '\n' ? '\r' : buf[i]);
  } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
    // A read that would block or was interrupted leaves the keyboard open; other errors close it
    // like end of input.
    Eof_ = true;
  }
}

bool PipeKeyboard::KeyPressed() {
  Fill();
  return Pos_ < Buf_.size();
}

uint8_t PipeKeyboard::ReadKey() {
  if (!KeyPressed()) return 0;
  return static_cast<uint8_t>(Buf_[Pos_++]);
}

}  // namespace platform
