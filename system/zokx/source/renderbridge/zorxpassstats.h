#pragma once

#include <cstdint>
#include <vector>

// The render thread's CPU time per pass (layer pass or post filter) in the
// bridge's statistics: the last executed frame's times, one entry per pass
// that ran, and the sums over the frames taken so far. Timed while
// QEL_FRAME_STATS=1 (which also prints the mean per pass on stderr once a
// second) or after zorxSetPassTiming(true).
struct zorxPassStats {
  std::vector<uint32_t> lastMicroseconds;
  std::vector<uint64_t> totalMicroseconds;  // by pass index
  uint64_t frames = 0;                      // executed frames taken in
};

void zorxSetPassTiming(bool on);
// false while no timed frame has been taken in.
bool zorxGetPassStats(zorxPassStats* out);
