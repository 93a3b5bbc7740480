// Login, registration and the password change.
#include "session/login.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "base/text.h"
#include "door/config.h"
#include "door/door.h"
#include "engine/dispatch.h"
#include "platform/args.h"
#include "platform/clock.h"
#include "platform/datafile.h"
#include "platform/dospath.h"
#include "platform/pc.h"
#include "players/names.h"
#include "players/player_record.h"
#include "screen/screen.h"
#include "session/ends.h"
#include "session/login_guard.h"
#include "session/state.h"

namespace session {

using door::DoorNewLine;
using door::DoorReadKey;
using door::DoorWrite;
using door::DoorWriteLn;
using screen::PauseMs;
using screen::PressEnter;
using screen::ShowHeader;

namespace {

// The key a sysop chat hands back when it ends: never part of a password
// (the two password readers must agree, or the password could not be
// typed again at login).
constexpr uint8_t kAfterChat = 3;

// Wrong passwords a call may type for a character that exists.
constexpr uint8_t kTries = 3;

constexpr const char* kNameExists = "Den Namen gibts schon!";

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

// The lines of DONTUSE.LST (a DOS text: CR LF ends a line, ^Z the text);
// empty when there is no list.
std::vector<std::string> ForbiddenNames() {
  const std::string dosPath = platform::HomeDir() + "\\DONTUSE.LST";
  if (!platform::FileExists(dosPath)) return {};
  std::string text;
  if (!door::ReadDosFile(dosPath, text)) platform::IoHalt(errno, false, "DONTUSE.LST");
  return base::DosLines(text);
}

// ---- the login guard ----

std::string GuardPath() { return platform::HostPath(platform::HomeDir() + "\\" + std::string(kGuardFile)); }

// The caller's address for the limits; "" for a caller the board brought.
std::string Address() { return AddressKey(door::gDoor.Caller.Peer); }

std::string OnNode() { return " on node " + std::to_string(door::gDoor.Config.NodeNumber); }

// A line for the sysop in the front end's log (standard error): time, the
// caller's peer, what happened. Not while the local screen is drawn on a
// terminal, which the line would spoil.
void LogLine(const std::string& what) {
  if (platform::ThePc().ScreenWatched) return;
  char stamp[32];
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
  const std::string& peer = door::gDoor.Caller.Peer;
  const std::string line = std::string(stamp) + " " + (peer.empty() ? "-" : peer) + " " + what + "\n";
  (void)!write(STDERR_FILENO, line.data(), line.size());
}

// Last words before the call ends without a game.
[[noreturn]] void EndCall(const std::string& text) {
  DoorNewLine();
  DoorWriteLn(text);
  PauseMs(2000);
  QuitWithoutSave();
}

// Ends the call while the caller's address is locked out.
void RefuseLockedOut() {
  const std::string address = Address();
  if (address.empty()) return;
  const int64_t left =
      LockedOutFor(ReadGuardFile(GuardPath()), address, platform::UnixSeconds(), door::gDoor.Config.Guard);
  if (left == 0) return;
  LogLine("refused: locked out after failed logins");
  EndCall(LockedOutText(left));
}

// A wrong password for a character that exists: logged, counted for the
// call and for the caller's address, then a pause that grows with each;
// the last of the call's tries ends it.
void WrongPassword() {
  const uint8_t n = ++gSession.WrongPasswords;
  LogLine("wrong password for " + gSession.PlayerName + OnNode() + " (" + std::to_string(n) + " of " +
          std::to_string(kTries) + ")");
  if (const std::string address = Address(); !address.empty()) {
    const door::GuardConfig& cfg = door::gDoor.Config.Guard;
    const int64_t now = platform::UnixSeconds();
    std::vector<GuardEntry> after;
    if (AddGuardEntry(GuardPath(), {now, GuardEvent::FailedLogin, address}, cfg, {}, &after) == GuardWrite::Failed)
      LogLine(std::string("cannot keep the failed login in GUARD.DAT: ") + std::strerror(errno));
    else if (LockedOutFor(after, address, now, cfg) > 0)
      LogLine("locks out " + address + " for " + std::to_string(cfg.LockoutMinutes) + " minutes after " +
              std::to_string(cfg.LockoutFails) + " failed logins");
  }
  if (n >= kTries) EndCall("Dreimal falsches PW - das reicht! Tschuess.");
  const int left = kTries - n;
  DoorNewLine();
  DoorWriteLn("Falsches PW! Noch " + std::to_string(left) + (left == 1 ? " Versuch" : " Versuche") +
              ", dann is Feierabend.");
  PauseMs(static_cast<int16_t>(1000 << n));
}

[[noreturn]] void TooManyNewCharacters() {
  LogLine("refused a new character for " + gSession.PlayerName + ": " +
          std::to_string(door::gDoor.Config.Guard.NewPerHour) + " from " + Address() + " in the last hour");
  EndCall("Von deiner Adresse gabs diese Stunde schon genug neue Charaktere.\r\nKomm spaeter wieder!");
}

// Whether the caller's address may make a new character now.
bool MayRegisterHere() {
  const std::string address = Address();
  return address.empty() ||
         MayRegister(ReadGuardFile(GuardPath()), address, platform::UnixSeconds(), door::gDoor.Config.Guard);
}

// Counts a new character for the caller's address, unless it has made as
// many as it may (checked again under the file's lock: two at once from
// one address cannot both slip through).
bool ReserveNewCharacter() {
  const std::string address = Address();
  if (address.empty()) return true;
  const door::GuardConfig& cfg = door::gDoor.Config.Guard;
  const int64_t now = platform::UnixSeconds();
  const GuardWrite w =
      AddGuardEntry(GuardPath(), {now, GuardEvent::NewCharacter, address}, cfg,
                    [&](const std::vector<GuardEntry>& entries) { return MayRegister(entries, address, now, cfg); });
  if (w == GuardWrite::Failed)
    LogLine(std::string("cannot keep the new character in GUARD.DAT: ") + std::strerror(errno));
  return w != GuardWrite::Refused;
}

[[noreturn]] void InPlayElsewhere() {
  LogLine("refused: " + gSession.PlayerName + " is in play on another node");
  DoorNewLine();
  DoorWriteLn("Der Charakter spielt grad schon auf einem anderen Node!");
  EndCall("Zweimal gleichzeitig is nich - erst da raus, dann hier rein.");
}

// The name asked again after a forbidden one, by the rules of the first
// question (players/names.h), and not one that exists.
std::string AskNewName() {
  for (;;) {
    const std::string typed = door::DoorReadLn();
    const std::string name = players::CallerName(typed);
    std::string problem = players::NameFaultText(players::CheckCallerName(typed));
    if (problem.empty() && players::FindName(name) >= 0) problem = kNameExists;
    if (problem.empty()) return name;
    DoorWriteLn(problem);
    DoorWrite("Gib einen Neuen Namen ein:");
  }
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
    gSession.PlayerName = AskNewName();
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
    RefuseLockedOut();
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
    if (!players::ClaimCharacter(static_cast<uint32_t>(index))) InPlayElsewhere();
    gSession.Player = rec;
    gSession.RecordIndex = static_cast<int32_t>(index);
    engine::RoomDispatch();
    return true;
  }
  // No password of a character that does not exist can be wrong: the
  // caller is new (or mistyped his name).
  const bool exists = players::FindName(gSession.PlayerName) >= 0;
  if (exists) WrongPassword();
  for (;;) {
    DoorNewLine();
    DoorWriteLn("Neuer User ? (J/N/Q)");
    const uint8_t key = UpKey(DoorReadKey());
    if (key == 'J') {
      // A second character of a name would take the first one's messages
      // and place in WHOiSON.
      if (exists || players::FindName(gSession.PlayerName) >= 0) {
        DoorNewLine();
        DoorWriteLn(std::string(kNameExists) + " Mit dem richtigen PW kommst du rein.");
        PauseMs(2000);
        return false;
      }
      if (!MayRegisterHere()) TooManyNewCharacters();
      return Registration();
    }
    if (key == 'N') return false;
    if (key == 'Q') QuitWithoutSave();
  }
}

bool Registration() {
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
  if (!ReserveNewCharacter()) TooManyNewCharacters();
  const int64_t index = players::AppendNewCharacter(gSession.Player);
  if (index < 0) {
    // Another node registered the name meanwhile.
    DoorNewLine();
    DoorWriteLn("Zu spaet - " + std::string(kNameExists) + " Einer war grad schneller.");
    PauseMs(2000);
    return false;
  }
  if (!players::ClaimCharacter(static_cast<uint32_t>(index))) InPlayElsewhere();
  gSession.RecordIndex = static_cast<int32_t>(index);
  LogLine("new character " + gSession.PlayerName + OnNode());
  if (platform::DebugMode()) {
    DoorWriteLn(base::IntToStr(gSession.RecordIndex));
    PressEnter();
  }
  engine::RoomDispatch();
  return true;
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
