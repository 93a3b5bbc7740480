// The login guard: what callers from one address did lately (failed
// logins, new characters). The doors write it to GUARD.DAT in the
// installation; the front end reads it when a caller connects, so it also
// holds across restarts and for inetd, where no front end lives on.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "door/door.h"

namespace players {

constexpr std::string_view kGuardFile = "GUARD.DAT";
// Entries kept at most; the oldest go first.
constexpr size_t kMaxGuardEntries = 4096;

// The address the limits count by, from a peer as the front end names it
// ("1.2.3.4:5678", "[2001:db8::1]:5678", or a bare address; anything
// after a blank, as a proxy named behind it, ignored): IPv4 as it
// is, IPv6 by its /64 network ("2001:db8:0:1::/64"), an IPv4 address
// mapped into IPv6 as IPv4. "" when the peer is no network address.
std::string AddressKey(std::string_view peer);

enum class GuardEvent : char { FailedLogin = 'F', NewCharacter = 'N' };

struct GuardEntry {
  int64_t At = 0;  // seconds since 1970
  GuardEvent Event = GuardEvent::FailedLogin;
  std::string Address;  // an AddressKey
  bool operator==(const GuardEntry&) const = default;
};

// The file is text, one entry a line: "<seconds> <F|N> <address>". Lines
// that are no entry are skipped.
std::vector<GuardEntry> ParseGuard(std::string_view text);
std::string FormatGuard(const std::vector<GuardEntry>& entries);

// Seconds until `address` is let in again, 0 when it may come: LockoutFails
// failed logins within LockoutMinutes lock it out until LockoutMinutes
// after the last of them.
int64_t LockedOutFor(const std::vector<GuardEntry>& entries, std::string_view address, int64_t now,
                     const door::GuardConfig& cfg);
// Whether `address` may make another new character now: fewer than
// NewPerHour in the hour before.
bool MayRegister(const std::vector<GuardEntry>& entries, std::string_view address, int64_t now,
                 const door::GuardConfig& cfg);

// The guard file's entries, read under a shared lock; none when it is
// missing or cannot be read.
std::vector<GuardEntry> ReadGuardFile(const std::string& hostPath);

enum class GuardWrite { Added, Refused, Failed };
// Adds `entry` under the file's write lock (made with mode 0660 when
// missing), dropping what is too old for any limit and the oldest beyond
// kMaxGuardEntries. With `allow`, only when it says yes to the entries as
// they were (Refused otherwise). `after` gets the entries as written.
// Failed (errno set) when the file cannot be used.
GuardWrite AddGuardEntry(const std::string& hostPath, const GuardEntry& entry, const door::GuardConfig& cfg,
                         const std::function<bool(const std::vector<GuardEntry>&)>& allow = {},
                         std::vector<GuardEntry>* after = nullptr);

// What a locked-out caller is told, with the minutes left (rounded up).
std::string LockedOutText(int64_t seconds);

}  // namespace players
