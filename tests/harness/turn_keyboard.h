// A local keyboard that takes turns with the caller's line, for sessions
// where the order of the sysop's keys and the caller's bytes matters.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/line.h"

namespace testing_zox {

// Local keys, caller's bytes and checks in a fixed order: a turn of the
// caller reaches the line only when the line is empty and the local keys
// before it are used up, and the local keys after it wait for the line.
struct TurnKeyboard : platform::Keyboard {
  struct Turn {
    enum { Local, Remote, Check } Kind;
    std::string Bytes;
    std::function<void()> Fn;
  };
  explicit TurnKeyboard(platform::TestLine& line) : Line(line) {}
  TurnKeyboard& Local(std::string_view k) { return Add({Turn::Local, std::string(k), {}}); }
  TurnKeyboard& Key(uint8_t scan) { return Local(std::string{'\0', static_cast<char>(scan)}); }
  TurnKeyboard& Remote(std::string_view b) { return Add({Turn::Remote, std::string(b), {}}); }
  TurnKeyboard& Check(std::function<void()> fn) { return Add({Turn::Check, "", std::move(fn)}); }

  bool KeyPressed() override {
    // A local key in the pass that reads the caller's last byte would
    // replace it: the keys wait one pass longer.
    if (!Line.Input.empty()) {
      LineBusy = true;
      return false;
    }
    if (LineBusy) {
      LineBusy = false;
      return false;
    }
    for (;;) {
      if (Turns.empty() && DropAtEnd) Line.CarrierOn = false;  // the script is over
      if (!Line.Input.empty()) {
        LineBusy = true;
        return false;
      }
      if (Turns.empty()) return false;
      Turn& t = Turns.front();
      if (t.Kind == Turn::Local) {
        if (!t.Bytes.empty()) return true;
      } else if (t.Kind == Turn::Remote) {
        Line.Feed(t.Bytes);
      } else {
        t.Fn();
      }
      Turns.pop_front();
    }
  }
  uint8_t ReadKey() override {
    if (!KeyPressed()) return 0;
    std::string& b = Turns.front().Bytes;
    const uint8_t k = static_cast<uint8_t>(b.front());
    b.erase(0, 1);
    return k;
  }

  TurnKeyboard& Add(Turn t) {
    Turns.push_back(std::move(t));
    return *this;
  }
  platform::TestLine& Line;
  std::deque<Turn> Turns;
  bool LineBusy = false;
  bool DropAtEnd = true;  // the carrier drops when the turns are used up
};

}  // namespace testing_zox
