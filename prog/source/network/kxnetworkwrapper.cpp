#include "network/kxnetworkwrapper.h"

namespace {
kxNetworkWrapper::DuelModeQuery g_query = nullptr;
int32_t g_systemDialogShowing = 0;
int32_t g_connectionLevel = kxNetworkWrapper::kConnectionUnmeasured;
}  // namespace

void kxNetworkWrapper::SetDuelModeQuery(DuelModeQuery query) { g_query = query; }

kxNetworkWrapper::DuelModeQuery kxNetworkWrapper::GetDuelModeQuery() { return g_query; }

bool kxNetworkWrapper::IsOnlineDuel() {
  if (g_query == nullptr) return false;
  const int32_t mode = g_query();
  return mode == kDuelModeOnline0 || mode == kDuelModeOnline1;
}

void kxNetworkWrapper::SetSystemDialogShowing(int32_t showing) { g_systemDialogShowing = showing != 0 ? 1 : 0; }

int32_t kxNetworkWrapper::IsSystemDialogShowing() { return g_systemDialogShowing; }

namespace {
int32_t g_useCheckResult = 0;
}  // namespace

void kxNetworkWrapper::SetUseCheckResult(int32_t result) { g_useCheckResult = result; }

int32_t kxNetworkWrapper::GetUseCheckResult() { return g_useCheckResult; }

int32_t kxNetworkWrapper::GetConnectionLevel() { return g_connectionLevel; }

void kxNetworkWrapper::SetConnectionLevel(int32_t level) {
  g_connectionLevel = level >= 0 && level <= 3 ? level : kConnectionUnmeasured;
}
