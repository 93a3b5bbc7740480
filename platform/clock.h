// The PC's clocks: the BIOS tick counter and the time of day.
#pragma once
#include <cstdint>

namespace platform {

// BIOS timer: 18.2065 ticks a second, counting from midnight and wrapping
// back to 0 after 1573040 ticks (0x1800B0), as the BIOS data area does.
constexpr uint32_t kTicksPerDay = 0x1800B0;
constexpr int64_t kMsPerDay = 86'400'000;

struct TimeOfDay {
  int Hour, Minute, Second, Hundredths;
};

// A calendar day: year with four digits, month 1..12, day 1..31.
struct Date {
  int Year, Month, Day;
};

// A clock gives milliseconds since local midnight of the day the session
// started (the value keeps growing past midnight) and can be waited on.
struct Clock {
  virtual ~Clock() = default;
  virtual int64_t NowMs() = 0;
  // Sleeps at most ms milliseconds; the virtual clock simply advances.
  virtual void SleepMs(int64_t ms) = 0;
  // The calendar day now: the system's, unless the clock says otherwise.
  virtual Date Today();
  virtual bool IsVirtual() const { return false; }
};

// Real time: time of day at construction plus a monotonic clock.
struct RealClock : Clock {
  RealClock();
  int64_t NowMs() override;
  void SleepMs(int64_t ms) override;

 private:
  int64_t StartOfDayMs_;
  int64_t StartMonoMs_;
};

// Test time: starts at a given time of day and moves only when waited on
// or advanced, so no test sleeps. Its calendar day stays where it is set
// (5 March 1997 unless a test sets another).
struct VirtualClock : Clock {
  explicit VirtualClock(int64_t startMs = 12 * 3600 * 1000) : Now_(startMs) {}
  int64_t NowMs() override { return Now_; }
  void SleepMs(int64_t ms) override { Now_ += ms > 0 ? ms : 0; }
  Date Today() override { return Today_; }
  bool IsVirtual() const override { return true; }
  void Advance(int64_t ms) { SleepMs(ms); }
  void Set(int64_t ms) { Now_ = ms; }
  void SetDate(Date d) { Today_ = d; }

 private:
  int64_t Now_;
  Date Today_{1997, 3, 5};
};

// The clock in use (a RealClock unless a test or the harness set another).
Clock& SystemClock();
void SetSystemClock(Clock* clock);  // nullptr: back to the real clock

// The BIOS tick count now: 0 .. kTicksPerDay-1.
uint32_t BiosTicks();
// Converts a time of day in ms to BIOS ticks.
uint32_t TicksFromMs(int64_t msOfDay);
// The time of day now.
TimeOfDay GetTime();
// The calendar day now.
Date GetDate();
// Seconds since 1970 now: the system's; on a virtual clock its day (read
// as UTC) and time, so that tests move it as they move the rest.
int64_t UnixSeconds();

}  // namespace platform
