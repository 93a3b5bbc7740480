/*
 * Turns a caller's peer text into an address key, keeps timestamped entries under that key in a
 * text file, and works out two limits from them. LockedOutFor and MayRegister touch no file: they
 * judge the entry list and the time they are given. Keys are compared as plain strings, so callers
 * should pass both functions what AddressKey returned. AddGuardEntry reads, prunes, asks, appends
 * and rewrites under one write lock, so two doors cannot both pass the same check or lose each
 * other's entry.
 */
#include "players/login_guard.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/datafile.h"

namespace players {

namespace {
// A guard file larger than this is read only this far (a full one has a
// few hundred kilobytes).
constexpr size_t kMaxGuardBytes = 1 << 20;
constexpr int64_t kHour = 3600;

// What is kept: enough for the lockout's span twice over (a lockout ends
// a span after the last of its failures) and for the hour of new
// characters.
int64_t KeepSeconds(const door::GuardConfig& cfg) {
  // With 15 minutes the doubled span is 1800 s, so the hour wins; with 45 it is 5400 s.
  return std::max<int64_t>(2 * int64_t(cfg.LockoutMinutes) * 60, kHour);
}

bool ReadAll(int fd, std::string& out) {
  char buf[16384];
  while (out.size() < kMaxGuardBytes) {
    // Reading at out.size() makes the descriptor's own position irrelevant and resumes correctly
    // after a short read.
    const ssize_t n = pread(fd, buf, sizeof buf, static_cast<off_t>(out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    out.append(buf, size_t(n));
  }
  return true;
}
}  // namespace

std::string AddressKey(std::string_view peer) {
  std::string host(peer.substr(0, peer.find(' ')));  // "1.2.3.4 (via 5.6.7.8:9)": the caller's
  if (!host.empty() && host[0] == '[') {
    const size_t close = host.find(']');
    // "[2001:db8::1]:5678" has its bracket at 12, so 11 characters are taken. Without a closing
    // bracket the host is empty, which both parsers below reject.
    host = close == std::string::npos ? "" : host.substr(1, close - 1);
  } else if (std::count(host.begin(), host.end(), ':') == 1) {
    host.resize(host.find(':'));  // IPv4 with its port
  }
  char text[INET6_ADDRSTRLEN] = "";
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return inet_ntop(AF_INET, &v4, text, sizeof text) ? text : "";
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) != 1) return "";
  if (IN6_IS_ADDR_V4MAPPED(&v6)) {
    std::memcpy(&v4, v6.s6_addr + 12, 4);
    return inet_ntop(AF_INET, &v4, text, sizeof text) ? text : "";
  }
  std::memset(v6.s6_addr + 8, 0, 8);  // one household's network
  return inet_ntop(AF_INET6, &v6, text, sizeof text) ? std::string(text) + "/64" : "";
}

std::vector<GuardEntry> ParseGuard(std::string_view text) {
  std::vector<GuardEntry> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string line(text.substr(at, end - at));
    at = end + 1;
    long long secs = 0;
    char kind = 0;
    char addr[64] = "";
    int used = 0;
    // %n does not count towards the 3. Comparing it with the line's length rejects trailing text
    // and addresses cut at 63 characters.
    if (std::sscanf(line.c_str(), "%lld %c %63s%n", &secs, &kind, addr, &used) != 3 ||
        size_t(used) != line.size() || (kind != 'F' && kind != 'N'))
      continue;  // a torn or foreign line
    out.push_back(GuardEntry{int64_t(secs), GuardEvent(kind), addr});
  }
  return out;
}

std::string FormatGuard(const std::vector<GuardEntry>& entries) {
  std::string out;
  for (const GuardEntry& e : entries)
    out += std::to_string(e.At) + " " + char(e.Event) + " " + e.Address + "\n";
  return out;
}

int64_t LockedOutFor(const std::vector<GuardEntry>& entries, std::string_view address, int64_t now,
                     const door::GuardConfig& cfg) {
  const size_t need = cfg.LockoutFails;
  const int64_t span = int64_t(cfg.LockoutMinutes) * 60;
  // A zero in either setting turns the lockout off; it also keeps need - 1 below from wrapping.
  if (need == 0 || span == 0 || address.empty()) return 0;
  std::vector<int64_t> fails;
  for (const GuardEntry& e : entries)
    if (e.Event == GuardEvent::FailedLogin && e.Address == address) fails.push_back(e.At);
  std::sort(fails.begin(), fails.end());
  int64_t until = 0;
  // Each window of `need` sorted failures is tested by its first and last. With need 3 and span
  // 600, failures at 0, 300 and 600 lock until 1200, so at 1000 the answer is 200. Too few
  // failures never enter the loop.
  for (size_t i = need - 1; i < fails.size(); ++i)
    if (fails[i] - fails[i + 1 - need] <= span) until = std::max(until, fails[i] + span);
  return until > now ? until - now : 0;
}

bool MayRegister(const std::vector<GuardEntry>& entries, std::string_view address, int64_t now,
                 const door::GuardConfig& cfg) {
  if (cfg.NewPerHour == 0 || address.empty()) return true;
  const auto made = std::count_if(entries.begin(), entries.end(), [&](const GuardEntry& e) {
    // An entry exactly one hour old no longer counts.
    return e.Event == GuardEvent::NewCharacter && e.Address == address && e.At > now - kHour;
  });
  return made < cfg.NewPerHour;
}

std::vector<GuardEntry> ReadGuardFile(const std::string& hostPath) {
  const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  const bool ok = platform::LockRange(fd, F_RDLCK, 0, 0, true) && ReadAll(fd, text);
  close(fd);  // and with it the lock
  return ok ? ParseGuard(text) : std::vector<GuardEntry>{};
}

GuardWrite AddGuardEntry(const std::string& hostPath, const GuardEntry& entry, const door::GuardConfig& cfg,
                         const std::function<bool(const std::vector<GuardEntry>&)>& allow,
                         std::vector<GuardEntry>* after) {
  const int fd = platform::OpenDataFile(hostPath, true);
  if (fd < 0) return GuardWrite::Failed;
  std::string text;
  if (!platform::LockRange(fd, F_WRLCK, 0, 0, true) || !ReadAll(fd, text)) {
    // close() may change errno, which the caller is promised.
    const int e = errno;
    close(fd);
    errno = e;
    return GuardWrite::Failed;
  }
  std::vector<GuardEntry> entries = ParseGuard(text);
  const int64_t oldest = entry.At - KeepSeconds(cfg);
  // Pruning comes before `allow`, which therefore sees neither expired entries nor the new one. A
  // refusal leaves the file unpruned.
  std::erase_if(entries, [&](const GuardEntry& e) { return e.At <= oldest; });
  if (allow && !allow(entries)) {
    close(fd);
    return GuardWrite::Refused;
  }
  entries.push_back(entry);
  if (entries.size() > kMaxGuardEntries) entries.erase(entries.begin(), entries.end() - kMaxGuardEntries);
  const std::string out = FormatGuard(entries);
  // Pruning can make the text shorter than before; without the truncation, old lines would remain
  // behind it.
  const bool written = platform::WriteAll(fd, reinterpret_cast<const uint8_t*>(out.data()), out.size(), 0) &&
                       ftruncate(fd, static_cast<off_t>(out.size())) == 0;
  const int e = errno;
  close(fd);
  if (!written) {
    errno = e;
    return GuardWrite::Failed;
  }
  if (after) *after = std::move(entries);
  return GuardWrite::Added;
}

std::string LockedOutText(int64_t seconds) {
  // Rounds up: 60 gives 1, 61 gives 2.
  const int64_t minutes = (seconds + 59) / 60;
  return "Von deiner Adresse kamen zu viele falsche PWs. Komm in " + std::to_string(minutes) +
         (minutes == 1 ? " Minute" : " Minuten") + " wieder!";
}

}  // namespace players
