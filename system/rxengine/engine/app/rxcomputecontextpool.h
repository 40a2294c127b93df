#pragma once
// The window's 32 compute contexts, handed out first in, first out.

#include <cstdint>
#include <deque>

#include "base/rxresult.h"
#include "base/rxthread.h"
#include "compute/rxcomputecontext.h"

class rxComputeContextPool : public rxComputeContextPoolBase {
 public:
  static constexpr int kContextCount = 32;

  rxComputeContextPool();
  ~rxComputeContextPool() override;
  // Creates the 32 contexts, all free, in creation order.
  rxResult Initialize() override;
  void ReleaseAll() override;
  // Puts a context back at the end of the free queue (any thread).
  void Return(rxComputeContext* context) override;
  // The oldest free context, or null when all are out (any thread).
  rxComputeContext* Take();
  // The oldest free context; while all are out, blocks until one comes back
  // (any thread; contexts go back as they execute). Null only for a pool
  // that holds no contexts.
  rxComputeContext* TakeWait();

 private:
  rxComputeContext* m_contexts[kContextCount] = {};
  std::deque<rxComputeContext*> m_free;
  rxCriticalSection m_lock;
  // Signalled by every return; a waiter that takes a context passes the
  // signal on while more are free, so no waiter misses one.
  rxEvent m_returned;
};
