// The string fields of the data files: a length byte, then room for
// `width` characters. Text longer than the room is cut; the bytes behind
// the text are zeros. This header includes nothing of the game.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace base {

// Bytes a field of `width` characters takes.
constexpr size_t FieldSize(size_t width) { return width + 1; }

// Writes s, cut to width, into the FieldSize(width) bytes at `at`.
void PutField(uint8_t* at, size_t width, std::string_view s);
// The text of the field at `at`; a stored length beyond width reads as
// the whole room, so a damaged record never reads past its field.
std::string_view FieldText(const uint8_t* at, size_t width);

}  // namespace base
