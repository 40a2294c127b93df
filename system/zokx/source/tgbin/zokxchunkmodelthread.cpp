#include "tgbin/zokxchunkmodelthread.h"

namespace {
struct ThreadState {
  bool setUp = false;
  uint32_t batched = 0;
};
thread_local ThreadState t_state;
}  // namespace

void zokxChunkModelThreadSetup() { t_state = ThreadState{true, 0}; }
void zokxChunkModelThreadTeardown() { t_state = ThreadState{}; }

void zokxChunkModelFlushThreadBatch() {
  if (t_state.batched == 0) return;
  t_state.batched = 0;
}

bool zokxChunkModelThreadIsSetUp() { return t_state.setUp; }
void zokxChunkModelAddToThreadBatch(uint32_t count) { t_state.batched += count; }
uint32_t zokxChunkModelThreadBatchSize() { return t_state.batched; }
