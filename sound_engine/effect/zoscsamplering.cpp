#include "effect/zoscsamplering.h"

#include <algorithm>
#include <cstring>

void zoscSampleRingInit(zoscSampleRing* ring, uint32_t read, uint32_t write) {
  std::memset(ring->samples, 0, sizeof(ring->samples));
  ring->read = read % kZoscSampleRingLength;
  ring->write = write % kZoscSampleRingLength;
}

uint32_t zoscSampleRingReadable(const zoscSampleRing* ring) {
  return ring->read < ring->write ? ring->write - ring->read : ring->write - ring->read + kZoscSampleRingLength;
}

uint32_t zoscSampleRingWritable(const zoscSampleRing* ring) {
  return ring->write < ring->read ? ring->read - ring->write : ring->read - ring->write + kZoscSampleRingLength;
}

void zoscSampleRingRead(zoscSampleRing* ring, float* destination, uint32_t n) {
  while (n > 0) {
    const uint32_t piece = std::min(n, kZoscSampleRingLength - ring->read);
    std::memcpy(destination, ring->samples + ring->read, piece * sizeof(float));
    destination += piece;
    n -= piece;
    ring->read = (ring->read + piece) % kZoscSampleRingLength;
  }
}
