// LIST and STATUS: two read-only views of USERS.MUD.
#include "base/fields.h"
#include "base/text.h"
#include "door/door.h"
#include "platform/args.h"
#include "platform/pc.h"
#include "players/player_record.h"
#include "screen/screen.h"

namespace players {

using door::DoorNewLine;
using door::DoorWrite;
using door::DoorWriteLn;
using base::IntToStr;
using base::StripControls;

namespace {
constexpr std::string_view kListTitle = "--------- USER LiSTER ---------";

// The spaces on both sides let UserList join name, article and calling directly, as in "X der Y";
// StatusScreen builds its own form with a leading comma instead.
std::string Article(bool female) { return female ? " die " : " der "; }
}  // namespace

void UserList() {
  DoorWriteLn(base::CenterText(kListTitle));
  int lines = 1;
  PlayerScan scan;
  uint32_t index = 0;
  while (const uint8_t* r = NextRecord(scan, index)) {
    // The record in r is already fetched but not yet printed when the question appears; after J it
    // becomes the first entry of the new page.
    if (lines == 22) {
      DoorWriteLn("Mehr? J/N");
      // Upper-casing makes j and n work like J and N. Any other key prints the record and takes
      // lines to 23, so this test does not match again and the rest of the list runs through
      // without a question.
      const std::string key = door::UpCase(std::string(1, static_cast<char>(door::DoorReadKey())));
      if (key == "J") {
        platform::ThePc().Screen->ClrScr();  // the caller's screen scrolls on
        DoorWriteLn(base::CenterText(kListTitle));
        lines = 1;
      } else if (key == "N") {
        screen::PressEnter();
        return;
      }
    }
    // Names and callings are other players' input: no control bytes.
    const std::string name = StripControls(base::FieldText(r + offs::Name, 60));
    const std::string calling = StripControls(base::FieldText(r + offs::Calling, 20));
    DoorWriteLn(base::CenterText(name + Article(r[offs::Flags + 1] != 0) + calling));
    ++lines;
  }
  screen::PressEnter();
}

// Reads only from p, the caller's record in play. index counts from 0: index 0 is shown as user
// no. 1, while the debug line before the header prints it raw.
void StatusScreen(const PlayerRecord& p, int32_t index) {
  // Read once, so the debug parts before and after the status lines always appear together.
  const bool debug = platform::DebugMode();
  if (debug) {
    DoorWriteLn(IntToStr(index));
    screen::PressEnter();
  }
  // Shows the values in play, not the stored ones: re-reading the record
  // here would throw away what the player achieved since the last save.
  screen::ShowHeader();
  DoorWriteLn("[STATS] User no. " + IntToStr(index + 1));
  DoorNewLine();
  DoorWrite("Name ---->" + StripControls(base::NameCase(p.Name)) + (p.Flags[Flag::Female] != 0 ? ", die " : ", der ") +
            StripControls(p.Calling));
  DoorNewLine();
  DoorWriteLn("Kraft die dir noch bleibt ------>" + IntToStr(p.Strength));
  DoorWriteLn("Dein Geld was dir noch bleibt -->" + IntToStr(p.Money));
  DoorWriteLn("Deine HitPoints   -------------->" + IntToStr(p.HitPoints));
  DoorWriteLn("Deine Erfahrungspunkte --------->" + IntToStr(p.Experience));
  // Slots 1 to 9 are listed; slot 0 of Items is not shown. An empty slot prints "nix".
  for (int k = 1; k <= 9; ++k) {
    const std::string& item = p.Items[static_cast<size_t>(k)];
    DoorWriteLn("Item " + IntToStr(k) + " ------------------------->" +
                (item.empty() ? std::string("nix") : StripControls(item)));
  }
  DoorWriteLn("Wo bist du ? ------------------->" + StripControls(p.Location));
  if (debug) {
    DoorWriteLn("Mission ------------------------>" + IntToStr(p.Mission));
    // SystemInfoScreen clears the screen, so this prompt holds the status lines until they are
    // read. That screen ends with a prompt of its own, and the one below follows it in either
    // mode.
    screen::PressEnter();
    screen::SystemInfoScreen();
  }
  screen::PressEnter();
}

}  // namespace players
