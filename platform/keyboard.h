// The local keyboard as the PC's keyboard BIOS gives it: plain keys as
// their byte, extended keys as 0 followed by the scan code.
#pragma once
#include <cstdint>
#include <deque>
#include <string_view>

namespace platform {

// PC scan codes of the extended keys the door knows.
namespace scan {
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66,
                  F9 = 67, F10 = 68, F11 = 133, F12 = 134;
constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                  PgDn = 81, Ins = 82, Del = 83;
}  // namespace scan

struct Keyboard {
  virtual ~Keyboard() = default;
  virtual bool KeyPressed() = 0;
  // The next key byte; 0 when none is waiting.
  virtual uint8_t ReadKey() = 0;
  // A descriptor to poll for new keys, or -1.
  virtual int PollFd() const { return -1; }
  // A wait's poll found nothing on PollFd: until the next wait, the
  // keyboard need not ask the host again.
  virtual void NothingArrived() {}
  // True when no key can ever come again (input at its end).
  virtual bool Closed() const { return false; }
  // Every new key wakes a wait on PollFd, or no key can come: the door
  // may sleep until something is due instead of looking every tick.
  virtual bool Wakes() const { return PollFd() >= 0 || Closed(); }
};

// No keyboard (a door running without a local console).
struct NullKeyboard : Keyboard {
  bool KeyPressed() override { return false; }
  uint8_t ReadKey() override { return 0; }
  bool Closed() const override { return true; }
};

// Keys queued by a test, PC codes as they are (0 + scan for extended keys).
struct ScriptedKeyboard : Keyboard {
  void Type(std::string_view keys) {
    for (char c : keys) Keys.push_back(static_cast<uint8_t>(c));
  }
  void Extended(uint8_t scanCode) {
    Keys.push_back(0);
    Keys.push_back(scanCode);
  }
  bool KeyPressed() override { return !Keys.empty(); }
  uint8_t ReadKey() override {
    if (Keys.empty()) return 0;
    uint8_t k = Keys.front();
    Keys.pop_front();
    return k;
  }
  bool Closed() const override { return CloseWhenEmpty && Keys.empty(); }
  std::deque<uint8_t> Keys;
  // The script's end ends the input, so a waiting session cannot hang.
  bool CloseWhenEmpty = true;
};

}  // namespace platform
