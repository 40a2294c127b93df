#pragma once

#include <cstdint>
#include <vector>

// The render thread's CPU time per pass (layer pass or post filter) in the
// bridge's statistics: the last executed frame's times, one entry per pass
// that ran, and the sums over the frames taken so far. Timed while
// QEL_FRAME_STATS=1 (which also prints the mean per pass on stderr once a
// second) or after zorxSetPassTiming(true).
// Where the device has GPU timestamps, the GPU's time per pass (between the
// stamps written at each pass's start) is kept beside it: the GPU entries
// are empty on a device without them.
struct zorxPassStats {
  std::vector<uint32_t> lastMicroseconds;
  std::vector<uint64_t> totalMicroseconds;  // by pass index
  std::vector<uint32_t> lastGpuMicroseconds;
  std::vector<uint64_t> totalGpuMicroseconds;  // by pass index
  uint64_t frames = 0;                         // executed frames taken in
  uint64_t gpuFrames = 0;                      // of them, frames with GPU times
};

void zorxSetPassTiming(bool on);
// false while no timed frame has been taken in.
bool zorxGetPassStats(zorxPassStats* out);
