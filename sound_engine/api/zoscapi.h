// The sound engine's client functions. The client calls them from one
// thread; each answers a result code (0 success, 0x800000xx failure).
#pragma once

#include <cstdint>

#include "api/zoschandle.h"
#include "core/zoscresult.h"
#include "memory/zoscmemory.h"
#include "object/zoscglobals.h"

struct zoscFileOps;
struct zoscOutputSettings;

// What the client passes to zoscInitialize, in the order the engine reads it.
struct zoscSettings {
  void* memory = nullptr;  // a block the engine manages as its pool, or null
  uint32_t memorySize = 0;
  uint64_t unused[2] = {0, 0};
  const uint8_t* streamKey = nullptr;  // 24 bytes for the enciphered codecs, or null
  int32_t fileThreadPriority = 0;      // negative: above normal
  const zoscFileOps* fileOps = nullptr;
  const zoscAllocatorCallbacks* allocator = nullptr;  // used when no block is given
  uint64_t streamRequestValue = 0;
  uint32_t streamChunkSize = 0;    // the engine keeps at least 65,536
  uint32_t streamBufferCount = 0;  // the engine keeps at least 2
  uint8_t preloadTones = 0;
};

// Starts a run: memory, the object lists and command queue, the file
// worker, the mixer on the output (null settings: the default device), the
// built-in objects. 0x80000001 when already initialised, 0x80000005 for null
// settings, 0x80000004 when the memory source or a structure of the start
// cannot be made, 0x8000000d when the output cannot be opened. A failed
// start gives back everything it made.
zoscResult zoscInitialize(const zoscSettings* settings, const zoscOutputSettings* output);
// Ends the run: stops every voice, waits for the output thread to end them
// and to flush every object, then closes the output and frees the engine's
// structures; every handle becomes stale. When the output mixes no period
// for the stall time (2 s) the remaining periods are run on this thread.
zoscResult zoscShutdown();
// Commits every command posted so far for the next mix period.
zoscResult zoscUpdate();

// Loads the configuration image (version 2 when it starts "zosc", else
// version 3): its buses, groups and the other records become engine objects.
// `out`, when given, is reset first and bound to the configuration object.
// 0x80000021 when a configuration is loaded already. The image stays the
// client's for the run.
zoscResult zoscLoadConfig(const void* image, uint32_t size, zoscHandle* out);
// 2 for a version-2 configuration, 1 for version 3, 0 before one is loaded.
uint32_t zoscGetConfigKind();
// The TPC item list of a position (null beyond the count).
const void* zoscGetTpcList(uint32_t index);
// A player made from the default player template, linked into the players
// after the next update and period.
zoscResult zoscCreatePlayer(zoscHandle* out);

zoscResult zoscGetMasterBus(zoscHandle* out);
// A null out answers 0 for an existing group without binding anything.
zoscResult zoscGetGroup(const char* name, zoscHandle* out);
// Loads a bank image (version 3, or version 2 by its first bytes) and binds
// `out` to it. The image stays the client's until the bank is released and
// finished. 0x80000005 for a null image or out, 0x80000021 when a bank of
// the same id is loaded, else the reader's code.
zoscResult zoscLoadBank(const void* image, uint32_t size, zoscHandle* out);
// False while the engine is not initialised or after it was shut down.
bool zoscIsBankLoaded(const char* name);
zoscResult zoscGetListener(zoscHandle* out);
zoscResult zoscSetPause(bool pause);
zoscResult zoscGetChannelCount(uint32_t* out);
// Modes 0-3; 0x80000006 above.
zoscResult zoscSetSpeakerMode(uint32_t mode);
// Modes 0-1; 0x80000006 above.
zoscResult zoscSetCoordinateSystem(uint32_t mode);
