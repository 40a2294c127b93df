#include "app/rxcomputecontextpool.h"

#include "compute/rxcomputecontext.h"

rxComputeContextPool::rxComputeContextPool() { rxCreateCriticalSection(&m_lock); }

rxComputeContextPool::~rxComputeContextPool() {
  ReleaseAll();
  rxDestroyCriticalSection(&m_lock);
}

rxResult rxComputeContextPool::Initialize() {
  ReleaseAll();
  rxEnterCriticalSection(&m_lock);
  for (rxComputeContext*& context : m_contexts) {
    context = new rxComputeContext();
    context->pool = this;
    m_free.push_back(context);
  }
  rxLeaveCriticalSection(&m_lock);
  return kRxOk;
}

void rxComputeContextPool::ReleaseAll() {
  rxEnterCriticalSection(&m_lock);
  for (rxComputeContext*& context : m_contexts) {
    delete context;
    context = nullptr;
  }
  m_free.clear();
  rxLeaveCriticalSection(&m_lock);
}

void rxComputeContextPool::Return(rxComputeContext* context) {
  rxEnterCriticalSection(&m_lock);
  m_free.push_back(context);
  rxLeaveCriticalSection(&m_lock);
}

rxComputeContext* rxComputeContextPool::Take() {
  rxEnterCriticalSection(&m_lock);
  rxComputeContext* context = nullptr;
  if (!m_free.empty()) {
    context = m_free.front();
    m_free.pop_front();
  }
  rxLeaveCriticalSection(&m_lock);
  return context;
}
