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

 private:
  rxComputeContext* m_contexts[kContextCount] = {};
  std::deque<rxComputeContext*> m_free;
  rxCriticalSection m_lock;
};
