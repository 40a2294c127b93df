#pragma once
// What the built-in codecs share: the operations of a codec that keeps no
// shared work and no per-stream resources, and the byte readers of their
// headers.

#include <cstdint>

#include "mixer/zoscplugin.h"

inline zoscResult zoscCodecNoWorkSize(const void*, uint32_t, uint32_t* out) {
  *out = 0;
  return kZoscOk;
}
inline zoscResult zoscCodecNoWork(void*, const void*, uint32_t) { return kZoscOk; }
inline zoscResult zoscCodecNoTerm(void*) { return kZoscOk; }
inline zoscResult zoscCodecNoStreamStep(void*) { return kZoscOk; }
inline uint32_t zoscCodecAlwaysFinished(void*) { return 1; }
// The stream steps of a codec without a data window (the synthesisers).
inline zoscResult zoscCodecNoSeek(void*, uint32_t) { return kZoscOk; }
inline uint32_t zoscCodecAlwaysReady(void*, uint32_t) { return 1; }
inline zoscResult zoscCodecNoWriteRegion(void*, void** pointer, uint32_t* size, uint32_t* offset) {
  if (pointer != nullptr) *pointer = nullptr;
  if (size != nullptr) *size = 0;
  if (offset != nullptr) *offset = 0;
  return kZoscOk;
}
inline zoscResult zoscCodecNoCommit(void*, uint32_t) { return kZoscOk; }

inline uint32_t zoscReadBe32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
inline uint32_t zoscReadLe32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
inline uint16_t zoscReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
