// Code page 437 inside, UTF-8 outside.
#include "platform/line.h"

namespace platform {

void Utf8Line::WriteByte(uint8_t b) {
  if (b < 0x80) {
    Inner_->WriteByte(b);
    return;
  }
  for (char c : Cp437ToUtf8(b)) Inner_->WriteByte(static_cast<uint8_t>(c));
}

void Utf8Line::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    // ASCII up to the next byte that needs converting, in one piece.
    size_t plain = 0;
    while (plain < bytes.size() && static_cast<uint8_t>(bytes[plain]) < 0x80) ++plain;
    if (plain) Inner_->Write(bytes.substr(0, plain));
    if (plain == bytes.size()) return;
    Inner_->Write(Cp437ToUtf8(static_cast<uint8_t>(bytes[plain])));
    bytes.remove_prefix(plain + 1);
  }
}

bool Utf8Line::ByteReady() {
  while (In_.empty() && Inner_->ByteReady()) {
    const uint8_t b = Inner_->ReadByte();
    for (uint8_t c : Dec_.Feed(b)) {
      // A multi-byte character that names one of the PC's picture glyphs
      // of 1..31 or 127 is no control key: it counts as unknown.
      if (b >= 0x80 && (c < 0x20 || c == 0x7F)) c = '?';
      In_.push_back(c);
    }
  }
  return !In_.empty();
}

uint8_t Utf8Line::ReadByte() {
  if (!ByteReady()) return 0;
  const uint8_t c = In_.front();
  In_.pop_front();
  return c;
}

}  // namespace platform
