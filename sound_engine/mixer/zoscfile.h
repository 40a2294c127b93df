// File access of the sound engine: a table of 16 POSIX files and one worker
// thread, "zoscFileAsyncRequest", that serves a ring of 48 request records
// (open, close, read, seek) in posting order and reports each through a
// completion callback called on the worker. The client may install its own
// four file operations instead of the POSIX files at engine start.
//
// A file is named by its slot index + 1 (0 means no file); with client
// operations it is whatever handle their open returned.
//
// Threads: any thread posts; the queue lock serialises the posters. The
// worker is the only consumer: it reads the write index and the records
// without the lock and writes only the read index and the queued flags.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"

// Results of the file layer (beside the engine's table).
constexpr zoscResult kZoscFileClientFailed = 0x80000000;
constexpr zoscResult kZoscFileNotCurrent = 0x80000001;
constexpr zoscResult kZoscFileTooLarge = 0x80000002;
constexpr zoscResult kZoscFileCannotOpen = 0x80000003;
constexpr zoscResult kZoscFileNotOpen = 0x80000004;
constexpr zoscResult kZoscFileNoSlot = 0x80000005;
constexpr zoscResult kZoscFileRingFull = 0x80000008;

constexpr uint32_t kZoscFileSlots = 16;
constexpr uint32_t kZoscFileRequestSlots = 48;
constexpr uint32_t kZoscFileTableBytes = 408;
constexpr uint32_t kZoscFileRequestQueueBytes = 2832;

// The client's file operations; the offset of seek counts from the start.
struct zoscFileOps {
  void* (*open)(const char* path) = nullptr;
  bool (*close)(void* handle) = nullptr;
  bool (*seek)(void* handle, uint64_t offset) = nullptr;
  uint64_t (*read)(void* buffer, uint64_t size, void* handle) = nullptr;
};

// Called on the worker with the request's result and the user pointer.
using zoscFileCallback = zoscResult (*)(zoscResult result, void* user);

enum zoscFileRequestKind : uint32_t {
  kZoscFileRequestOpen = 0,
  kZoscFileRequestClose = 1,
  kZoscFileRequestRead = 2,
  kZoscFileRequestSeek = 3,
};

// Set-up, at engine start in this order, and stop after the mixer core.
zoscResult zoscFileTableInit();
// 0x80000001 when no table is current.
zoscResult zoscFileTableTerm();
zoscResult zoscFileTableSize(uint32_t* out);
// Copies the four operations; null returns to the POSIX files.
void zoscSetFileOps(const zoscFileOps* ops);
// The worker's priority as the system's thread priority value (0 normal,
// 1 above normal, 2 and up highest); a negative value selects above normal.
zoscResult zoscSetFileThreadPriority(int32_t priority);
// The thread priority index (os::ThreadPriority) the next worker gets.
int zoscFileThreadPriorityIndex();
// Sets up the queue and starts the worker. 0x80000004 when the lock, the
// event or the thread cannot be made; 0x80000001 when a queue runs already.
zoscResult zoscFileRequestStart();
// Ends the worker: requests still queued are dropped without callbacks.
// 0x80000001 when no queue is current.
zoscResult zoscFileRequestStop();
zoscResult zoscFileRequestQueueSize(uint32_t* out);
bool zoscFileRequestRunning();

// Requests: 0, or 0x80000008 when the ring holds 47 waiting requests (the
// callback then receives 0x80000008 at once). Without a running worker the
// answer is 0x80000003, also given to the callback.
zoscResult zoscFileRequestOpen(const char* path, uint64_t value, uint64_t* outFile, zoscFileCallback callback,
                               void* user);
zoscResult zoscFileRequestClose(uint64_t file, zoscFileCallback callback, void* user);
// Moves to `offset` from the start of the file.
zoscResult zoscFileRequestSeek(uint64_t file, uint64_t offset, zoscFileCallback callback, void* user);
// `outRead` may be null.
zoscResult zoscFileRequestRead(uint64_t file, void* buffer, uint64_t byteCount, uint64_t* outRead,
                               zoscFileCallback callback, void* user);
// Queued close, read and seek requests for the file (opens are not counted).
// A queued request cannot be withdrawn: close a file or free a read buffer
// only once this is 0.
uint32_t zoscFileCountPending(uint64_t file);

// Direct operations on the table, 0-based indexes.
// 0x80000005 without a free slot, 0x80000003 when the file cannot be opened.
zoscResult zoscFileOpen(const char* path, uint32_t* outIndex);
// 0x80000004 for a slot not in use.
zoscResult zoscFileClose(uint32_t index);
// 0x80000002 for more than 0xFFFFFFFF bytes; short reads are no error.
// 0x80000004 for a slot not in use.
zoscResult zoscFileRead(uint32_t index, void* buffer, uint64_t byteCount, uint64_t* outRead);
// Origin 0 start, 1 current, 2 end; any other origin leaves the position.
// The low 32 bits of the new position go to outPosition (may be null).
zoscResult zoscFileSeek(uint32_t index, int64_t offset, uint32_t origin, uint64_t* outPosition);
// A slot just marked in use, or -1.
int32_t zoscFileAllocSlot();
void zoscFileFreeSlot(int32_t index);
// The size taken at open (low 32 bits), 0 for a slot not in use.
uint32_t zoscFileSize(uint32_t index);
