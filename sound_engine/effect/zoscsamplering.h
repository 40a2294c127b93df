// Fixed rings of 16,384 32-bit samples with a read and a write index; equal
// indices count as a full ring in both directions.
#pragma once

#include <cstdint>

constexpr uint32_t kZoscSampleRingLength = 16384;

struct zoscSampleRing {
  float samples[kZoscSampleRingLength];
  uint32_t read;
  uint32_t write;
};

// Clears the samples and sets both indices.
void zoscSampleRingInit(zoscSampleRing* ring, uint32_t read, uint32_t write);
// Samples from the read index to the write index.
uint32_t zoscSampleRingReadable(const zoscSampleRing* ring);
// Samples from the write index to the read index.
uint32_t zoscSampleRingWritable(const zoscSampleRing* ring);
// Copies n samples from the read index on, wrapping at the end, and moves
// the read index past them.
void zoscSampleRingRead(zoscSampleRing* ring, float* destination, uint32_t n);
