// Login, registration and the password change.
#include "session/login.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "base/text.h"
#include "door/door.h"
#include "engine/dispatch.h"
#include "platform/args.h"
#include "platform/datafile.h"
#include "platform/dospath.h"
#include "players/player_record.h"
#include "session/ends.h"
#include "session/screen.h"
#include "session/state.h"

namespace session {

using door::DoorNewLine;
using door::DoorReadKey;
using door::DoorWrite;
using door::DoorWriteLn;

namespace {

// The key a sysop chat hands back when it ends: never part of a password
// (the two password readers must agree, or the password could not be
// typed again at login).
constexpr uint8_t kAfterChat = 3;

uint8_t UpKey(uint8_t key) { return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 'a' + 'A') : key; }

// Password keys until Enter, each stored key answered with "*"; blanks
// beep and are dropped, Escape ends the session.
void ReadPasswordKeys(std::string& typed) {
  for (;;) {
    const uint8_t key = DoorReadKey();
    if (key == 0) {  // first half of an extended key: both halves ignored
      DoorReadKey();
      continue;
    }
    if (key == kAfterChat) continue;
    if (key == base::kBackspace) {
      if (!typed.empty()) {
        typed.pop_back();
        DoorWrite("\b \b");
      }
      continue;
    }
    if (key == base::kEscape) QuitWithoutSave();
    if (key == ' ' || key == base::kEnter) {
      DoorWrite("\a");
      if (key == base::kEnter) return;
      continue;
    }
    if (typed.size() < 255) typed.push_back(static_cast<char>(key));
    DoorWrite("*");
  }
}

// The lines of DONTUSE.LST (CR LF or LF ends, ^Z ends the text); empty
// when there is no list.
std::vector<std::string> ForbiddenNames() {
  std::vector<std::string> lines;
  const std::string dosPath = platform::HomeDir() + "\\DONTUSE.LST";
  if (!platform::FileExists(dosPath)) return lines;
  const std::string path = platform::HostPath(dosPath);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) platform::IoHalt(errno, false, "DONTUSE.LST");
  std::string text;
  char buf[4096];
  for (;;) {
    const ssize_t r = read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      platform::IoHalt(errno, false, "DONTUSE.LST");
    }
    if (r == 0) break;
    text.append(buf, static_cast<size_t>(r));
  }
  close(fd);
  if (const size_t eof = text.find('\x1a'); eof != std::string::npos) text.resize(eof);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// Every line of the list counts; a new name is checked against the whole
// list again.
void CheckForbiddenName() {
  const std::vector<std::string> names = ForbiddenNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] != gSession.PlayerName) continue;
    DoorWriteLn("Du kannst diesen Namen nicht benutzen!");
    DoorNewLine();
    DoorWrite("Gib einen Neuen Namen ein:");
    gSession.PlayerName = base::StripControls(door::DoorReadLn());
    DoorNewLine();
    DoorWriteLn("Du kannst dieses PW nicht benutzen!");
    DoorNewLine();
    DoorWrite("Gib ein neues PW ein:");
    gSession.TypedPassword.clear();
    ReadPasswordKeys(gSession.TypedPassword);
    i = static_cast<size_t>(-1);  // from the first line again
  }
}

}  // namespace

void Login() { PasswordEntry(); }

void PasswordEntry() {
  do {
    gSession.TypedPassword.clear();
    ShowHeader();
    DoorWrite("Gib dein PW (fuer dieses Spiel) ein ---> ");
    ReadPasswordKeys(gSession.TypedPassword);
  } while (!LoginCheck());
}

bool LoginCheck() {
  // The stored fields hold 60 and 10 characters: longer input is compared
  // as it was stored, so such a character can log in again.
  players::FollowReplacedPlayerFile();
  players::PlayerRecord rec;
  if (const int64_t index = players::FindPlayer(gSession.PlayerName, gSession.TypedPassword, &rec); index >= 0) {
    gSession.Player = rec;
    gSession.RecordIndex = static_cast<int32_t>(index);
    engine::RoomDispatch();
    return true;
  }
  for (;;) {
    DoorNewLine();
    DoorWriteLn("Neuer User ? (J/N/Q)");
    const uint8_t key = UpKey(DoorReadKey());
    if (key == 'J') {
      Registration();
      return true;
    }
    if (key == 'N') return false;
    if (key == 'Q') QuitWithoutSave();
  }
}

void Registration() {
  uint8_t sex = 0;
  for (;;) {
    ShowHeader();
    DoorWriteLn("Willkommen im ZOX!ZUB v2.6 - Du musst, bevor du spielen kannst,");
    DoorWriteLn("dich hier eintragen mit Rasse/Berufung & Geschlecht");
    CheckForbiddenName();
    DoorNewLine();
    DoorWrite("Dein Geschlecht: (M)aennlich/(W)eiblich   ");
    sex = UpKey(DoorReadKey());
    if (sex == 'M' || sex == 'W') break;
  }
  const bool female = sex == 'W';
  DoorNewLine();
  DoorWriteLn("Deine gewuenschte Rasse/Berufung (Zwerg/Messias/Baecker etc.): ");
  DoorNewLine();
  DoorWrite(gSession.PlayerName);
  DoorWrite(female ? ", die " : ", der ");
  const std::string calling = door::DoorReadLn();

  gSession.Player = players::NewCharacter(gSession.PlayerName, gSession.TypedPassword, calling, female);
  const uint32_t index = players::AppendPlayer(gSession.Player);
  gSession.RecordIndex = static_cast<int32_t>(index);
  if (platform::DebugMode()) {
    DoorWriteLn(base::IntToStr(gSession.RecordIndex));
    PressEnter();
  }
  engine::RoomDispatch();
}

void ChangePassword() {
  std::string& typed = gSession.TypedPassword;
  do {
    ShowHeader();
    DoorWrite("Gib dein neues PW (fuer dieses Spiel) ein ---> ");
    typed.clear();
    for (;;) {
      const uint8_t key = DoorReadKey();
      if (key == base::kEnter || key == base::kEscape) break;
      if (key == 0) {
        DoorReadKey();
        continue;
      }
      // Backspace is ignored; a blank could never be typed at login.
      if (key == base::kBackspace || key == ' ' || key == kAfterChat) continue;
      if (typed.size() < 255) typed.push_back(static_cast<char>(key));
      door::LocalWrite("*");
    }
  } while (typed.empty());
  gSession.Player.Password = typed.substr(0, 10);
}

}  // namespace session
