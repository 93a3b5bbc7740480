// The byte stream to the caller, as the serial drivers see the world
// outside the PC: a modem line with a carrier.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/poll_gate.h"

struct telnet_t;

namespace platform {

// Queued output goes to the host once this much has gathered (and at each
// of the door's waits), so the far end gets the start of a long screen
// while the door still writes the rest.
constexpr size_t kLineChunk = 4096;

// A far end that takes no output for this long is gone: the line counts
// it as lost carrier.
constexpr int kStallLimitMs = 60000;

// How often an idle door asks a serial line's DCD.
constexpr int kDcdWatchMs = 1000;

struct Clock;

// The caller's line ends, on every line: an LF or NUL right after a CR
// goes (CR LF and CR NUL are one Enter), a lone LF becomes CR (a client
// that ends lines with LF alone). Only for what the caller types, never
// for a program's data.
struct LineEnds {
  // Appends n received bytes to out.
  void Take(const char* data, size_t n, std::string& out);
  // Whether byte c goes; else c is what the door reads.
  bool Drop(char& c);
  void Reset() { AfterCr_ = false; }

 private:
  bool AfterCr_ = false;
};

struct Line {
  virtual ~Line() = default;
  virtual bool Carrier() = 0;
  // Bytes received and not yet read (reads what has arrived, never blocks).
  virtual bool ByteReady() = 0;
  // Next received byte; only after ByteReady.
  virtual uint8_t ReadByte() = 0;
  // Queues one byte for sending.
  virtual void WriteByte(uint8_t b) = 0;
  // Queues bytes for sending, as WriteByte of each in turn would.
  virtual void Write(std::string_view bytes) {
    for (char c : bytes) WriteByte(static_cast<uint8_t>(c));
  }
  // Hands queued output to the host (never waits for the far end).
  virtual void Flush() {}
  // Waits until all output has left.
  virtual void Drain() { Flush(); }
  // Descriptor to poll for incoming bytes, or -1.
  virtual int PollFd() const { return -1; }
  // A wait's poll found nothing on PollFd: until the next wait, the line
  // need not ask the host again.
  virtual void NothingArrived() {}
  // Every byte and the end of the line wake a wait on PollFd: the door
  // may sleep until something is due instead of looking every tick.
  virtual bool Wakes() const { return PollFd() >= 0; }
  // How long a wait may go without asking Carrier() (-1: any time, the
  // line's end wakes the wait).
  virtual int CarrierWatchMs() const { return -1; }
  // Speed and format of the line (serial devices; others ignore it).
  // Parity is 'N', 'E', 'O', 'M' or 'S'.
  virtual void SetFormat(int32_t baud, uint8_t dataBits, char parity, uint8_t stopBits) {
    (void)baud, (void)dataBits, (void)parity, (void)stopBits;
  }
  // Runs a program with the line as its standard input and output, 8-bit
  // clean and without character-set conversion, and waits for its end;
  // its standard error goes to /dev/null. The door does not read the line
  // meanwhile. False when the program could not be started. A line
  // without a descriptor gives the program /dev/null.
  virtual bool RunProgram(const std::vector<std::string>& argv, int& status);
};

// Starts argv[0] (a path) with inFd and outFd (-1: /dev/null) as its
// standard input and output and its standard error on /dev/null; -1 when
// it could not be started.
int StartOnDescriptors(const std::vector<std::string>& argv, int inFd, int outFd);
// Waits for a started program: its exit code, 128 + the signal that
// ended it.
int WaitForProgram(int pid);
// Starts argv[0] on blocking inFd and outFd and waits for it; false when
// it could not be started.
bool RunOnDescriptors(const std::vector<std::string>& argv, int inFd, int outFd, int& status);

// After a piece went out: gives the processor to whoever was woken by it.
// A reader on this machine (a front end relaying the line, a local
// client) takes the piece before the door goes on with its own work (the
// local screen); with nobody waiting it costs a system call.
void YieldToReader();

// A line on descriptors, buffered both ways. Received bytes wait in the
// input buffer until the door reads them; output gathers in the output
// buffer and goes to the host at kLineChunk bytes and at every Flush,
// waiting for room for as long as the far end takes something within the
// stall limit. A derived line says how bytes come in (Receive) and how
// its output leaves (Flush, Put).
struct BufferedLine : Line {
  bool ByteReady() override;
  uint8_t ReadByte() override;
  void WriteByte(uint8_t b) override;
  void Write(std::string_view bytes) override;
  int PollFd() const override { return Fd_; }
  void NothingArrived() override { Gate_.Empty(); }
  // The program gets the line's descriptors; the line ends are read
  // afresh after it.
  bool RunProgram(const std::vector<std::string>& argv, int& status) override;

  // How long output may wait for a far end that takes nothing.
  int StallLimitMs = kStallLimitMs;
  // The clock the stall limit is measured on; nullptr: real time.
  Clock* StallClock = nullptr;

 protected:
  BufferedLine(int fd, int outFd) : Fd_(fd), OutFd_(outFd) {}
  // Takes in what has arrived: appends it to In_ (the caller's typing
  // through Ends_), sets Eof_ when the far end is gone and empties Gate_
  // when nothing was there, or when it took all there was (a stream read
  // that got less than it asked for). Called when the input buffer is used
  // up, the line has not ended and the gate allows a look.
  virtual void Receive() = 0;
  // Hands bytes to the host without waiting: the bytes taken, or -1 with
  // errno.
  virtual long Put(const char* data, size_t n);
  // The input buffer used up: Receive, when allowed.
  void Fill();
  bool Buffered() const { return InPos_ < In_.size(); }
  // Puts all of data, waiting for room while the stall limit allows and,
  // with whileCarrier, while Carrier() holds.
  enum class WriteEnd { Written, Stalled, Failed, GaveUp };
  WriteEnd WriteOut(std::string_view data, bool whileCarrier = false);

  int Fd_;     // input, and the descriptor to poll
  int OutFd_;  // output (the same as Fd_ but on standard input and output)
  bool Eof_ = false;
  std::string In_;
  size_t InPos_ = 0;
  std::string Out_;
  PollGate Gate_;
  LineEnds Ends_;
};

// An in-memory line for tests: scripted input (its line ends read as on
// every line, see LineEnds), captured output and a carrier that a test
// can drop. With DropWhenEmpty, the carrier falls as
// soon as the script is used up and the door asks for more, so a session
// that waits for more input than the test gave ends instead of hanging.
struct TestLine : Line {
  bool Carrier() override;
  bool ByteReady() override;
  uint8_t ReadByte() override;
  void WriteByte(uint8_t b) override { Output.push_back(static_cast<char>(b)); }
  void Write(std::string_view bytes) override { Output.append(bytes); }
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
  // Called when the door looks for a byte and the script is used up: a
  // caller who reads what was sent may Feed more here. The script counts
  // as used up only when nothing was fed.
  std::function<void()> WhenEmpty;

 private:
  LineEnds Ends_;
};

// Standard input and output of the process, raw bytes; EOF or a hang-up
// on input counts as lost carrier, and so does a non-blocking output that
// takes nothing for the stall limit.
struct StdioLine : BufferedLine {
  StdioLine(int inFd = 0, int outFd = 1) : BufferedLine(inFd, outFd) {}
  bool Carrier() override;
  void Flush() override;
  void Drain() override;

 private:
  void Receive() override;
  bool OutGone_ = false;  // output stalled: the rest is dropped
};

// A serial device through termios: raw, 8N1 until SetFormat, DTR left on
// when closed. Carrier is DCD where the device reports it (unless
// ignoreDcd); a hang-up, end of file or output nobody takes for the stall
// limit is lost carrier.
struct SerialLine : BufferedLine {
  // Opens path; Ok() tells whether that worked (Error() says why not).
  SerialLine(const std::string& path, bool ignoreDcd);
  // Takes an open descriptor (inherited from the BBS); closes it at the end.
  SerialLine(int fd, bool ignoreDcd);
  ~SerialLine() override;
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;
  bool Ok() const { return Fd_ >= 0; }
  const std::string& Error() const { return Error_; }

  bool Carrier() override;
  // DCD falls without waking a wait: it is asked once a second.
  int CarrierWatchMs() const override { return IgnoreDcd_ || !HasDcd_ ? -1 : kDcdWatchMs; }
  void Flush() override;
  void Drain() override;
  void SetFormat(int32_t baud, uint8_t dataBits, char parity, uint8_t stopBits) override;

 private:
  void Setup();
  void Receive() override;
  bool IgnoreDcd_;
  bool HasDcd_ = true;
  std::string Error_;
  PollGate DcdGate_;
  bool Dcd_ = true;
};

// A TCP socket inherited from the BBS. With telnet, the door offers WILL
// ECHO, WILL SUPPRESS-GO-AHEAD and binary mode both ways, keeps the
// client's negotiation out of the input and sends byte 255 as IAC IAC. A
// closed connection, or one that takes no output for the stall limit, is
// lost carrier.
struct SocketLine : BufferedLine {
  SocketLine(int fd, bool telnet);
  ~SocketLine() override;
  SocketLine(const SocketLine&) = delete;
  SocketLine& operator=(const SocketLine&) = delete;

  bool Carrier() override;
  void Flush() override;
  bool RunProgram(const std::vector<std::string>& argv, int& status) override;

  // For the telnet library's callbacks.
  void Received(const char* data, size_t n);
  void Transmit(const char* data, size_t n);

 private:
  void Receive() override;
  long Put(const char* data, size_t n) override;
  void SendRaw(const char* data, size_t n);
  bool Telnet_;
  telnet_t* T_ = nullptr;
  bool Relaying_ = false;
  std::string Wire_;  // bytes for the socket (Out_ holds data bytes before telnet escaping)
};

// Code page 437 on the door's side, UTF-8 on the far side: output bytes
// 128..255 become their UTF-8 characters (control bytes and ASCII pass as
// they are), typed UTF-8 characters become code page 437 bytes ('?' when
// the code page lacks them).
struct Utf8Line : Line {
  explicit Utf8Line(Line* inner) : Inner_(inner) {}
  bool Carrier() override { return Inner_->Carrier(); }
  bool ByteReady() override;
  uint8_t ReadByte() override;
  void WriteByte(uint8_t b) override;
  void Write(std::string_view bytes) override;
  void Flush() override { Inner_->Flush(); }
  void Drain() override { Inner_->Drain(); }
  int PollFd() const override { return Inner_->PollFd(); }
  void NothingArrived() override { Inner_->NothingArrived(); }
  bool Wakes() const override { return Inner_->Wakes(); }
  int CarrierWatchMs() const override { return Inner_->CarrierWatchMs(); }
  void SetFormat(int32_t baud, uint8_t dataBits, char parity, uint8_t stopBits) override {
    Inner_->SetFormat(baud, dataBits, parity, stopBits);
  }
  bool RunProgram(const std::vector<std::string>& argv, int& status) override {
    return Inner_->RunProgram(argv, status);
  }

 private:
  Line* Inner_;
  Utf8Decoder Dec_;
  std::deque<uint8_t> In_;
};

}  // namespace platform
