/*
 * Length-prefixed text fields, written so that equal text always gives equal bytes.
 */
#include "base/fields.h"

#include <cstring>

namespace base {

void PutField(uint8_t* at, size_t width, std::string_view s) {
  const size_t n = s.size() < width ? s.size() : width;
  // The length is a single byte, so width must not exceed 255.
  at[0] = static_cast<uint8_t>(n);
  std::memcpy(at + 1, s.data(), n);
  std::memset(at + 1 + n, 0, width - n);
}

std::string_view FieldText(const uint8_t* at, size_t width) {
  size_t n = at[0];
  if (n > width) n = width;
  return std::string_view(reinterpret_cast<const char*>(at + 1), n);
}

}  // namespace base
