#pragma once
// A small calendar date of the render engine, with conversions to and from
// file times (100-nanosecond intervals since 1 January 1601, UTC).

#include "base/rxresult.h"

#include <cstdint>

struct rxDateTime {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  // Whole milliseconds x 1,000,000.
  std::int32_t nanoseconds = 0;

  // Each returns 0, or 0x80000000 with the record unchanged when the date
  // is not a valid one (years 1601-30827).
  rxResult AddDays(std::int16_t days);
  rxResult FromFileTime(std::uint64_t fileTime);
  rxResult ToFileTime(std::uint64_t* fileTime) const;
  // Converts this UTC date to local time.
  rxResult ToLocal(rxDateTime* local) const;

  bool operator==(const rxDateTime&) const = default;
};
