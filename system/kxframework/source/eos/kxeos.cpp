#include "eos/kxeos.h"

#include "gameservice/gameservice.h"
#include "memory/zokxmemory.h"

namespace gs = platform::gameservice;

namespace {

kxEos* g_eos = nullptr;

void DeliverResult(void* user, uint64_t call, const void* data, uint32_t size, bool ioFailure) {
  kxEos::CallResult* result = static_cast<kxEos::CallResult*>(user);
  if (result->call != call) return;
  result->call = 0;  // the service ends the registration with the delivery
  if (result->object != nullptr && result->function != nullptr)
    (result->object->*result->function)(data, size, ioFailure);
}

}  // namespace

void kxEos::CallResult::Set(uint64_t newCall, kxEos* target, ResultFn fn) {
  Release();
  object = target;
  function = fn;
  call = newCall;
  if (call != 0) gs::RegisterCallResult(call, callbackId, &DeliverResult, this);
}

void kxEos::CallResult::Release() {
  if (call == 0) return;
  gs::UnregisterCallResult(call);
  call = 0;
}

kxEos* kxEos::Get(bool create) {
  if (g_eos == nullptr && create) {
    zokxScopedHeapId heap(0);
    g_eos = ZOKX_NEW kxEos();
  }
  return g_eos;
}

void kxEos::Terminate() {
  kxEos* eos = g_eos;
  g_eos = nullptr;
  zokxDestroy(eos);
}

kxEos::~kxEos() {
  ticket.clear();
  ticket.shrink_to_fit();
  ticketCall.Release();
}
