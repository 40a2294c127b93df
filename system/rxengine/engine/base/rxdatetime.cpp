#include "base/rxdatetime.h"

#include <ctime>

namespace {
constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kTicksPerDay = 86400 * kTicksPerSecond;
// Days from 1 January 1601 to 1 January 1970.
constexpr std::int64_t kDays1601To1970 = 134774;

// Days since 1 January 1970 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t* y, unsigned* m, unsigned* d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<std::int64_t>(yoe) + era * 400 + (*m <= 2);
}

bool IsLeap(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(unsigned y, unsigned m) {
  static const unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool ToTicks(const rxDateTime& t, std::int64_t* ticks) {
  if (t.year < 1601 || t.year > 30827 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 || t.nanoseconds < 0 ||
      t.nanoseconds >= 1000000000)
    return false;
  const std::int64_t days = DaysFromCivil(t.year, t.month, t.day) + kDays1601To1970;
  const std::int64_t milliseconds = t.nanoseconds / 1000000;
  *ticks = days * kTicksPerDay + (t.hour * 3600 + t.minute * 60 + t.second) * kTicksPerSecond + milliseconds * 10000;
  return true;
}

bool FromTicks(std::int64_t ticks, rxDateTime* t) {
  if (ticks < 0) return false;
  const std::int64_t days = ticks / kTicksPerDay;
  std::int64_t rest = ticks % kTicksPerDay;
  std::int64_t y;
  unsigned m, d;
  CivilFromDays(days - kDays1601To1970, &y, &m, &d);
  if (y > 30827) return false;
  t->year = static_cast<std::uint16_t>(y);
  t->month = static_cast<std::uint16_t>(m);
  t->day = static_cast<std::uint16_t>(d);
  t->hour = static_cast<std::uint16_t>(rest / (3600 * kTicksPerSecond));
  rest %= 3600 * kTicksPerSecond;
  t->minute = static_cast<std::uint16_t>(rest / (60 * kTicksPerSecond));
  rest %= 60 * kTicksPerSecond;
  t->second = static_cast<std::uint16_t>(rest / kTicksPerSecond);
  rest %= kTicksPerSecond;
  t->nanoseconds = static_cast<std::int32_t>(rest / 10000) * 1000000;
  return true;
}
}  // namespace

rxResult rxDateTime::AddDays(std::int16_t days) {
  std::int64_t ticks;
  rxDateTime result;
  if (!ToTicks(*this, &ticks) || !FromTicks(ticks + days * kTicksPerDay, &result)) return kRxFail;
  *this = result;
  return kRxOk;
}

rxResult rxDateTime::FromFileTime(std::uint64_t fileTime) {
  rxDateTime result;
  if (fileTime >= 0x8000000000000000ull || !FromTicks(static_cast<std::int64_t>(fileTime), &result)) return kRxFail;
  *this = result;
  return kRxOk;
}

rxResult rxDateTime::ToFileTime(std::uint64_t* fileTime) const {
  std::int64_t ticks;
  if (!fileTime || !ToTicks(*this, &ticks)) return kRxFail;
  *fileTime = static_cast<std::uint64_t>(ticks);
  return kRxOk;
}

rxResult rxDateTime::ToLocal(rxDateTime* local) const {
  std::int64_t ticks;
  if (!local || !ToTicks(*this, &ticks)) return kRxFail;
  const std::int64_t unixTicks = ticks - kDays1601To1970 * kTicksPerDay;
  std::int64_t seconds = unixTicks / kTicksPerSecond;
  std::int64_t fraction = unixTicks % kTicksPerSecond;
  if (fraction < 0) {
    fraction += kTicksPerSecond;
    --seconds;
  }
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return kRxFail;
  // The local calendar fields, with the zone's offset for that date.
  const std::int64_t localTicks = (seconds + tm.tm_gmtoff + kDays1601To1970 * 86400) * kTicksPerSecond + fraction;
  rxDateTime result;
  if (!FromTicks(localTicks, &result)) return kRxFail;
  *local = result;
  return kRxOk;
}
