#include "network/kxnetworkwrapper.h"

namespace {
kxNetworkWrapper::DuelModeQuery g_query = nullptr;
}

void kxNetworkWrapper::SetDuelModeQuery(DuelModeQuery query) { g_query = query; }

kxNetworkWrapper::DuelModeQuery kxNetworkWrapper::GetDuelModeQuery() { return g_query; }

bool kxNetworkWrapper::IsOnlineDuel() {
  if (g_query == nullptr) return false;
  const int32_t mode = g_query();
  return mode == kDuelModeOnline0 || mode == kDuelModeOnline1;
}
