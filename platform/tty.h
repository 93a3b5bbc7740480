// The local console on the host terminal: the 80 x 25 screen model drawn
// with UTF-8 and colour escape codes, and the terminal's keys turned into
// the PC's key codes.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/poll_gate.h"

namespace platform {

// Draws the screen model in the top-left 80 x 25 cells of a terminal.
// The most recently constructed renderer is the one TtyRestore resets.
struct TtyRenderer : ConsoleRenderer {
  explicit TtyRenderer(int fd = 1);
  ~TtyRenderer() override;
  TtyRenderer(const TtyRenderer&) = delete;
  TtyRenderer& operator=(const TtyRenderer&) = delete;

  // The first call (and the first after Invalidate or Restore) clears the
  // terminal and draws every cell; later calls draw the changed cells.
  // Everything goes out in one write.
  void Present(const ScreenCells& cells, int cursorCol, int cursorRow,
               bool cursorVisible) override;
  void PresentRows(const ScreenCells& cells, uint32_t rows, int cursorCol, int cursorRow,
                   bool cursorVisible) override;
  void Bell() override;
  // The next Present draws everything.
  void Invalidate() { Valid_ = false; }
  // Leaves the terminal usable for the shell: default attributes, cursor
  // shown, below the drawn rows. Writes only when something was drawn;
  // safe in a signal handler.
  void Restore();
  int Fd() const { return Fd_; }

 private:
  int Fd_;
  ScreenCells Shown_{};
  std::atomic<bool> Valid_{false};
  std::atomic<bool> Drawn_{false};
  int HostAttr_ = -1;              // -1: unknown
  int HostCol_ = 0, HostRow_ = 0;  // 0: unknown
  int HostCursorOn_ = -1;          // -1: unknown
  std::string Out_;                // what one call writes (kept for its room)
};

// Turns the bytes a terminal sends for keys into PC key codes (0 and the
// scan code for extended keys). Unknown escape sequences are dropped.
struct KeyDecoder {
  void Feed(uint8_t b);
  void Feed(std::string_view bytes) {
    for (char c : bytes) Feed(static_cast<uint8_t>(c));
  }
  // Nothing more came within the escape wait: a lone ESC is the Escape
  // key, an unfinished sequence or character is dropped or becomes '?'.
  void Timeout();
  // Bytes wait for what follows (the caller should wait, then Timeout).
  bool Waiting() const { return State_ != State::Ground || Utf8_.Pending(); }

  std::deque<uint8_t> Keys;

 private:
  enum class State { Ground, Esc, Csi, Ss3, LinuxFn };
  void Ground(uint8_t b);
  void Key(uint8_t b) { Keys.push_back(b); }
  void Extended(uint8_t scanCode) {
    Keys.push_back(0);
    Keys.push_back(scanCode);
  }
  void EndCsi(uint8_t final);
  void EndSs3(uint8_t final);
  // The cursor keys, alike after CSI and SS3.
  void CursorKey(uint8_t final);

  State State_ = State::Ground;
  std::string Params_;  // parameter and intermediate bytes of the sequence
  bool Overlong_ = false;
  Utf8Decoder Utf8_;
};

// How long a lone ESC waits for the rest of a sequence.
constexpr int kEscapeWaitMs = 25;

// The keyboard of the terminal on fd. A terminal is put into raw mode
// (TtyEnterRaw) and restored when the keyboard goes; other descriptors
// (a pipe) are read as they are.
struct TtyKeyboard : Keyboard {
  explicit TtyKeyboard(int fd = 0);
  ~TtyKeyboard() override;
  TtyKeyboard(const TtyKeyboard&) = delete;
  TtyKeyboard& operator=(const TtyKeyboard&) = delete;

  // Never waits, except up to EscapeWaitMs right after an ESC or an
  // unfinished character arrived.
  bool KeyPressed() override;
  uint8_t ReadKey() override;
  // -1 once the input has ended.
  int PollFd() const override { return Eof_ ? -1 : Fd_; }
  void NothingArrived() override { Gate_.Empty(); }
  // The terminal went away (end of input, a hang-up without a signal) and
  // every key that came before it has been read.
  bool Closed() const override { return Eof_ && Decoder_.Keys.empty(); }
  bool Raw() const { return Raw_; }

  // How long a lone ESC waits for the rest of a sequence (tests lengthen
  // it).
  int EscapeWaitMs = kEscapeWaitMs;

 private:
  bool ReadAvailable(int timeoutMs);

  int Fd_;
  bool Raw_ = false;
  bool Eof_ = false;
  KeyDecoder Decoder_;
  std::chrono::steady_clock::time_point LastByte_{};
  PollGate Gate_;
};

// Saves the settings of the terminal on fd (only the first time until
// TtyRestore) and puts it into raw mode: no echo, no line editing, no
// signal keys, no input or output translation, reads that never wait.
// Arms TtyRestore for every way out of the program. False when fd is no
// terminal.
bool TtyEnterRaw(int fd);
// Raw mode again after a program had the terminal (TtyRestore before it):
// the exit still restores the settings found at the start, not what the
// program left behind.
bool TtyReenterRaw(int fd);
// Puts back the saved terminal settings and resets the renderer's screen.
// Idempotent and async-signal-safe; registered as an exit procedure, with
// std::atexit and as the emergency restore of the signal handlers.
void TtyRestore();

}  // namespace platform
