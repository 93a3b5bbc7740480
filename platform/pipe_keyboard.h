// A keyboard fed from a pipe or file (no terminal): each byte is a key.
// At the end of the input the keyboard is closed.
#pragma once
#include <string>

#include "platform/keyboard.h"
#include "platform/poll_gate.h"

namespace platform {

struct PipeKeyboard : Keyboard {
  explicit PipeKeyboard(int fd = 0) : Fd_(fd) {}
  bool KeyPressed() override;
  uint8_t ReadKey() override;
  int PollFd() const override { return Eof_ ? -1 : Fd_; }
  void NothingArrived() override { Gate_.Empty(); }
  bool Closed() const override { return Eof_ && Pos_ >= Buf_.size(); }

 private:
  void Fill();
  int Fd_;
  std::string Buf_;
  size_t Pos_ = 0;
  bool Eof_ = false;
  PollGate Gate_;
};

}  // namespace platform
