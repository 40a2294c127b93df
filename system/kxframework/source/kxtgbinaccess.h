// Document access of the framework kernel: load a container file and wait,
// take a binary chunk's payload, release. By default these go to the
// engine's document manager (and fail quietly while it is not initialised);
// tests install their own.
#pragma once

#include <cstdint>

struct kxTgbinAccess {
  // Loads the document of `path` (or takes the one already loaded) and waits
  // for it; false when there is none. Each success is paired with release.
  bool (*loadAndWait)(const char* path) = nullptr;
  // The payload of the binary chunk `chunkName` of the loaded document
  // `path`; false when the document or the chunk is missing.
  bool (*findBinaryChunk)(const char* path, const char* chunkName, const uint8_t** data, int32_t* size) = nullptr;
  void (*release)(const char* path) = nullptr;
};

// Installs the operations (copied); null restores the document manager's.
void kxSetTgbinAccess(const kxTgbinAccess* access);
const kxTgbinAccess& kxGetTgbinAccess();
