// The byte stream to the caller, as the serial drivers see the world
// outside the PC: a modem line with a carrier.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

struct Line {
  virtual ~Line() = default;
  virtual bool Carrier() = 0;
  // Bytes received and not yet read (reads what has arrived, never blocks).
  virtual bool ByteReady() = 0;
  // Next received byte; only after ByteReady.
  virtual uint8_t ReadByte() = 0;
  // Queues one byte for sending.
  virtual void WriteByte(uint8_t b) = 0;
  // Hands queued output to the host (never waits for the far end).
  virtual void Flush() {}
  // Waits until all output has left.
  virtual void Drain() { Flush(); }
  // Descriptor to poll for incoming bytes, or -1.
  virtual int PollFd() const { return -1; }
};

// An in-memory line for tests: scripted input, captured output and a
// carrier that a test can drop. With DropWhenEmpty, the carrier falls as
// soon as the script is used up and the door asks for more, so a session
// that waits for more input than the test gave ends instead of hanging.
struct TestLine : Line {
  bool Carrier() override;
  bool ByteReady() override;
  uint8_t ReadByte() override;
  void WriteByte(uint8_t b) override { Output.push_back(static_cast<char>(b)); }
  void Feed(std::string_view bytes) {
    for (char c : bytes) Input.push_back(static_cast<uint8_t>(c));
  }
  std::string Take() {
    std::string s;
    s.swap(Output);
    return s;
  }

  std::deque<uint8_t> Input;
  std::string Output;
  bool CarrierOn = true;
  bool DropWhenEmpty = true;
  int CarrierChecks = 0;
  bool AskedWhenEmpty = false;
  // Drops the carrier after this many more bytes have been sent (-1: never).
  long DropAfterOutput = -1;
};

// Standard input and output of the process, raw bytes; EOF or a hang-up
// on input counts as lost carrier.
struct StdioLine : Line {
  StdioLine(int inFd = 0, int outFd = 1);
  bool Carrier() override;
  bool ByteReady() override;
  uint8_t ReadByte() override;
  void WriteByte(uint8_t b) override;
  void Flush() override;
  void Drain() override;
  int PollFd() const override { return InFd_; }

 private:
  void Fill();
  int InFd_, OutFd_;
  std::string In_;
  size_t InPos_ = 0;
  std::string Out_;
  bool Eof_ = false;
};

}  // namespace platform
