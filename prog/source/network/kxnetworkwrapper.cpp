#include "network/kxnetworkwrapper.h"

#include "network/kxnetrecordkeeping.h"

namespace {
kxNetworkWrapper::DuelModeQuery g_query = nullptr;
int32_t g_systemDialogShowing = 0;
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

int32_t kxNetworkWrapper::GetConnectionQuality() { return kxNetGetConnectionQuality(nullptr); }
