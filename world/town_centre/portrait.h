// The player's own portrait and his choices in the dialogues of every
// region.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace world {

// The player's own portrait at the head of a dialogue screen (clears).
void ShowPortrait();
// ShowPortrait, the lines, a number with DoorReadByte, until it lies in
// lo..hi.
uint8_t PlayerChoice(std::initializer_list<std::string_view> lines, uint8_t lo, uint8_t hi);
// What the player says: ShowPortrait, the lines, PressEnter.
void PlayerSays(std::initializer_list<std::string_view> lines);

}  // namespace world
