// The inventory and the character's values. Items are names in the nine
// slots of the player record; "nix" or an empty slot is free.
#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Puts the item (cut to 20) into the first free slot and says so, or says
// the inventory is full; then PressEnter. Does not save.
void GiveItem(std::string_view item);
// Some slot holds exactly the item.
bool HasItem(std::string_view item);
// The first slot holding `needed` receives `gift`, else a refusal text;
// saves in both cases.
void ExchangeItem(std::string_view needed, std::string_view gift);
// The first slot holding the item becomes "nix", else a refusal text.
// Does not save.
void DropItem(std::string_view item);

// Hit points rise by `amount` but never above 100 (a value above 100 is
// lowered to it).
void Heal(int amount);
// Hit points become 100.
void HealFully();

// Additions that wrap around at the type's range, as the stored values do.
int32_t Wrapped(int32_t value, int32_t delta);
int8_t Wrapped(int8_t value, int delta);

// Money paid and earned: the cash changes, wrapping as the stored value
// does, and the record is saved with it (Save::Now) or left for a later
// save (Save::Later: the scene's own after what else it changes, or
// whatever save comes next).
enum class Save { Now, Later };
// The player carries at least `price` in cash.
bool CanPay(int32_t price);
// The cash goes down by `price`; no check (CanPay is the caller's).
void Pay(int32_t price, Save save = Save::Now);
// The cash goes up by `amount`.
void Earn(int32_t amount, Save save = Save::Now);

}  // namespace engine
