// The sysop chat: rows 19 to 24 of both screens, in two halves of three
// rows; the sysop types in light cyan, the caller in yellow.
#include <string>

#include "base/ascii.h"
#include "door/door.h"
#include "door/sysop.h"
#include "platform/pc.h"

namespace door {
namespace {
constexpr int kWrapColumn = 75;

int Row() { return platform::ThePc().Screen->WhereY(); }
int Column() { return platform::ThePc().Screen->WhereX(); }

// Moves on to the next chat line. Row 24 starts over in the upper half;
// reaching row 22 clears the lower half.
void NewChatLine(bool lineEnd) {
  if (Row() == 24) {
    DoorClearLines(1, 19, 21);
    DoorGotoXY(1, 19);
    DoorWrite("\xaf");
  } else if (lineEnd) {
    DoorWriteLn("");
  }
  if (Row() == 22) {
    DoorClearLines(1, 22, 24);
    DoorGotoXY(1, 22);
  }
}
}  // namespace

void SysopChat() {
  DoorGotoXY(1, 19);
  DoorSetColor(0, 6);
  DoorWrite(" The SYSOP wants to chat with you.       [ESC] to exit.");
  DoorClrEol();
  DoorSetColor(7, 0);
  DoorClearLines(1, 20, 24);
  DoorGotoXY(1, 20);
  DoorWrite("\xaf");
  DoorSetFore(11);

  bool remoteSide = false;
  int wordStart = 0;
  std::string word;
  for (;;) {
    const uint8_t key = DoorReadKey();
    if (gDoor.LastKeyRemote != remoteSide) {
      remoteSide = gDoor.LastKeyRemote;
      DoorSetFore(remoteSide ? 14 : 11);
    }
    // ESC ends the chat; it is not echoed, it would start a sequence on
    // both screens and swallow the next text.
    if (key == base::kEscape) break;
    const char c = static_cast<char>(key);
    DoorWrite(std::string_view(&c, 1));
    if (key == base::kBackspace) {
      DoorWrite(" \b");
      if (!word.empty()) word.pop_back();
    } else if (key == base::kEnter) {
      if (Row() > 23) {
        NewChatLine(false);
      } else {
        DoorWrite("\n");
        if (Row() == 22) NewChatLine(false);
        DoorWrite("\xaf");
      }
      wordStart = 0;
      word.clear();
    } else if (key == ' ') {
      wordStart = Column();
      word.clear();
    } else {
      word.push_back(c);
    }
    if (Column() > kWrapColumn) {
      if (wordStart == 0) {
        NewChatLine(true);
      } else {
        // take the unfinished word down to the next line
        for (int n = Column() - wordStart; n > 0; --n) DoorWrite("\b \b");
        NewChatLine(true);
        DoorWrite(word);
      }
      wordStart = 0;  // no blank on the new line yet
    }
  }
  DoorSetColor(7, 0);
  DoorClearLines(1, 19, 24);
}

}  // namespace door
