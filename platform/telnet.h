// The telnet options of a caller's connection. The front end's greeting
// (server/greeting.cpp) speaks them first, then hands the socket to the
// door, whose line (platform/line_socket.cpp) speaks them again on the
// same connection: both must agree, so both take them from here.
#pragma once
#include <libtelnet.h>

#include <array>
#include <cstddef>

namespace platform {

// The door echoes what is typed, sends no go-ahead, and both ways are
// binary (code page 437 and UTF-8 pass as they are). An option not listed
// is refused when the client offers it.
inline constexpr telnet_telopt_t kTelnetOptions[] = {
    {TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DONT},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {-1, 0, 0},
};

// The table above followed by `extra` (options only one end speaks, such
// as the greeting's questions about the terminal), ended like it.
template <size_t N>
constexpr auto TelnetOptionsWith(const telnet_telopt_t (&extra)[N]) {
  constexpr size_t kOwn = std::size(kTelnetOptions) - 1;
  std::array<telnet_telopt_t, kOwn + N + 1> all{};
  for (size_t i = 0; i < kOwn; ++i) all[i] = kTelnetOptions[i];
  for (size_t i = 0; i < N; ++i) all[kOwn + i] = extra[i];
  all[kOwn + N] = {-1, 0, 0};
  return all;
}

// Offers the options of the table at the start of a connection.
inline void OfferTelnetOptions(telnet_t* t) {
  telnet_negotiate(t, TELNET_WILL, TELNET_TELOPT_ECHO);
  telnet_negotiate(t, TELNET_WILL, TELNET_TELOPT_SGA);
  telnet_negotiate(t, TELNET_WILL, TELNET_TELOPT_BINARY);
  telnet_negotiate(t, TELNET_DO, TELNET_TELOPT_BINARY);
}

}  // namespace platform
