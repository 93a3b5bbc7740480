/*
 * Keeps time as milliseconds since local midnight, read from one Clock that SetSystemClock can
 * replace. Ticks and time of day are that count reduced to a single day. The date is asked of the
 * clock separately, so it does not follow from the count.
 */
#include "platform/clock.h"

#include <ctime>
#include <time.h>

namespace platform {
namespace {
int64_t MonoMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}
Clock* gClock = nullptr;
}  // namespace

RealClock::RealClock() : StartMonoMs_(MonoMs()) {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  time_t secs = ts.tv_sec;
  tm local{};
  localtime_r(&secs, &local);
  StartOfDayMs_ = (int64_t(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 +
                  ts.tv_nsec / 1'000'000;
}

// Wall time is read only at construction. After that the monotonic clock does the counting, so
// setting the system's time mid-session makes no jump here.
int64_t RealClock::NowMs() { return StartOfDayMs_ + (MonoMs() - StartMonoMs_); }

Date Clock::Today() {
  const time_t secs = time(nullptr);
  tm local{};
  localtime_r(&secs, &local);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void RealClock::SleepMs(int64_t ms) {
  if (ms <= 0) return;
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>((ms % 1000) * 1'000'000)};
  nanosleep(&ts, nullptr);
}

Clock& SystemClock() {
  if (gClock) return *gClock;
  static RealClock real;
  return real;
}

void SetSystemClock(Clock* clock) { gClock = clock; }

uint32_t TicksFromMs(int64_t msOfDay) {
  msOfDay %= kMsPerDay;
  if (msOfDay < 0) msOfDay += kMsPerDay;
  // Multiplying first keeps the precision and needs 64 bits: noon, 43200000 ms, gives 786520.
  return static_cast<uint32_t>(msOfDay * int64_t(kTicksPerDay) / kMsPerDay);
}

uint32_t BiosTicks() { return TicksFromMs(SystemClock().NowMs()); }

TimeOfDay GetTime() {
  int64_t ms = SystemClock().NowMs() % kMsPerDay;
  return TimeOfDay{int(ms / 3'600'000), int(ms / 60'000 % 60), int(ms / 1000 % 60),
                   int(ms / 10 % 100)};
}

Date GetDate() { return SystemClock().Today(); }

int64_t UnixSeconds() {
  Clock& c = SystemClock();
  if (!c.IsVirtual()) return int64_t(time(nullptr));
  const Date d = c.Today();
  tm day{};
  day.tm_year = d.Year - 1900;
  day.tm_mon = d.Month - 1;
  day.tm_mday = d.Day;
  // NowMs is not reduced to a day, so a clock run past midnight carries into the next date.
  return int64_t(timegm(&day)) + c.NowMs() / 1000;
}

}  // namespace platform
