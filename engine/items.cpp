// Inventory operations and the rules for the character's values.
//
// The operations work on the in-memory record. They do not re-read the
// stored record first: that would throw away whatever the player achieved
// since the last save (a mission stage, the location, flags).
#include "engine/items.h"

#include <string>

#include "door/door.h"
#include "players/player_record.h"
#include "screen/screen.h"
#include "session/state.h"

namespace engine {

using session::gSession;

namespace {
std::string Cut(std::string_view item) { return std::string(item.substr(0, 20)); }

// The first slot 1..9 holding exactly `item`, or 0.
size_t SlotOf(const std::string& item) {
  for (size_t i = 1; i <= 9; ++i)
    if (gSession.Player.Items[i] == item) return i;
  return 0;
}
}  // namespace

void GiveItem(std::string_view item) {
  door::DoorNewLine();
  auto& items = gSession.Player.Items;
  for (size_t i = 1; i <= 9; ++i) {
    if (!players::IsFreeSlot(items[i])) continue;
    items[i] = Cut(item);
    door::DoorWriteLn("OK. Du hast das nu...");
    screen::PressEnter();
    return;
  }
  door::DoorWriteLn("Du kannst nicht nochmehr rumschleppen");
  screen::PressEnter();
}

bool HasItem(std::string_view item) {
  door::DoorNewLine();
  return SlotOf(Cut(item)) != 0;
}

void ExchangeItem(std::string_view needed, std::string_view gift) {
  door::DoorNewLine();
  if (const size_t slot = SlotOf(Cut(needed)); slot != 0) {
    gSession.Player.Items[slot] = Cut(gift);
  } else {
    screen::ShowHeader();
    door::DoorWriteLn("Das kannst du nicht bekommen da du das benoetigte nicht hast.");
    screen::PressEnter();
  }
  players::SavePlayer();
}

void DropItem(std::string_view item) {
  if (const size_t slot = SlotOf(Cut(item)); slot != 0) {
    gSession.Player.Items[slot] = "nix";
    return;
  }
  screen::ShowHeader();
  door::DoorWriteLn("Du hast das nicht...");
  screen::PressEnter();
}

void Heal(int amount) {
  int8_t& hp = gSession.Player.HitPoints;
  hp = hp > 100 - amount ? int8_t{100} : static_cast<int8_t>(hp + amount);
}

void HealFully() { gSession.Player.HitPoints = 100; }

int32_t Wrapped(int32_t value, int32_t delta) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(delta));
}

int8_t Wrapped(int8_t value, int delta) {
  return static_cast<int8_t>(static_cast<uint8_t>(value) + static_cast<uint8_t>(delta));
}

bool CanPay(int32_t price) { return gSession.Player.Money >= price; }

void Pay(int32_t price, Save save) { Earn(static_cast<int32_t>(0u - static_cast<uint32_t>(price)), save); }

void Earn(int32_t amount, Save save) {
  gSession.Player.Money = Wrapped(gSession.Player.Money, amount);
  if (save == Save::Now) session::SavePlayer();
}

}  // namespace engine
