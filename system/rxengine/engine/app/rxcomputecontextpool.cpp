#include "app/rxcomputecontextpool.h"

#include "compute/rxcomputecontext.h"

rxComputeContextPool::rxComputeContextPool() {
  rxCreateCriticalSection(&m_lock);
  rxCreateEventWithState(&m_returned, false);
}

rxComputeContextPool::~rxComputeContextPool() {
  ReleaseAll();
  rxDestroyEvent(&m_returned);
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
  rxSetEvent(&m_returned);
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

rxComputeContext* rxComputeContextPool::TakeWait() {
  for (;;) {
    rxEnterCriticalSection(&m_lock);
    rxComputeContext* context = nullptr;
    bool more = false;
    bool none = true;
    for (rxComputeContext* c : m_contexts) none = none && c == nullptr;
    if (!m_free.empty()) {
      context = m_free.front();
      m_free.pop_front();
      more = !m_free.empty();
    }
    rxLeaveCriticalSection(&m_lock);
    if (context) {
      if (more) rxSetEvent(&m_returned);
      return context;
    }
    if (none) return nullptr;
    rxWaitEvent(&m_returned);
  }
}
