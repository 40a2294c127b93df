// Per-thread work state of the model chunks on the load threads: set up as
// the first job of every load channel, torn down as its last, and the
// thread's batch finished between the two reference passes of a file.
#pragma once

#include <cstdint>

void zokxChunkModelThreadSetup();
void zokxChunkModelThreadTeardown();
void zokxChunkModelFlushThreadBatch();

// The calling thread's state: whether it is set up, and how many batched
// items wait for the next flush (the model chunks add them).
bool zokxChunkModelThreadIsSetUp();
void zokxChunkModelAddToThreadBatch(uint32_t count);
uint32_t zokxChunkModelThreadBatchSize();
