#pragma once

#include <cstdint>
#include <vector>

// CPU time the render thread spends on each pass of an executed frame. A
// pass is a run of commands whose sort keys agree above `passShift` bits
// (the bridge's sequence: one layer pass or post filter). Off by default:
// each pass costs two reads of the thread's CPU clock.
void rxSetPassTiming(bool on, uint32_t passShift);
bool rxPassTimingEnabled();

// The last timed frame's times in microseconds, one per pass that held
// commands, in execution order, and how many frames have been timed (0: no
// frame yet, and the vectors are left empty). `gpuTimes`: the GPU's time
// per pass from timestamps between the passes, empty on a device without
// timestamps.
uint64_t rxGetLastPassTimes(std::vector<uint32_t>* times, std::vector<uint32_t>* gpuTimes = nullptr);
