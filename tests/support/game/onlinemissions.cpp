#include "onlinemissions.h"

#include "base/rxdatetime.h"

namespace testsupport {

namespace {

int64_t g_serverTime = 0;
int32_t g_language = 1;
bool g_duelRunning = true;
const kxOnlineMissionDuel* g_duel = nullptr;

int64_t FakeServerTime() { return g_serverTime; }
int32_t FakeLanguage() { return g_language; }
bool FakeDuel(kxOnlineMissionDuel* out) {
  if (!g_duelRunning || g_duel == nullptr) return false;
  *out = *g_duel;
  return true;
}

}  // namespace

int64_t ScopedOnlineMissions::BaseSeconds() {
  rxDateTime base;
  base.year = 2022;
  base.month = 9;
  base.day = 1;
  uint64_t ticks = 0;
  base.ToFileTime(&ticks);
  return static_cast<int64_t>(ticks / 10000000);
}

ScopedOnlineMissions::ScopedOnlineMissions(int64_t week) {
  duel_.mode = 7;
  g_duel = &duel_;
  g_duelRunning = true;
  g_language = 1;
  kxOnlineMissionManager::SetClockSource(&FakeServerTime);
  kxOnlineMissionManager::SetLanguageSource(&FakeLanguage);
  kxOnlineMissionManager::SetDuelSource(&FakeDuel);
  kxOnlineMissionManager::SetInstance(&manager_);
  SetWeek(week);
}

ScopedOnlineMissions::~ScopedOnlineMissions() {
  kxOnlineMissionManager::SetInstance(nullptr);
  kxOnlineMissionManager::SetDuelSource(nullptr);
  kxOnlineMissionManager::SetClockSource(nullptr);
  kxOnlineMissionManager::SetLanguageSource(nullptr);
  g_duel = nullptr;
}

void ScopedOnlineMissions::Load(const OnlineMissionParamBuilder& table) {
  payload_ = table.Build();
  manager_.LoadPayload(payload_.data(), payload_.size());
}

void ScopedOnlineMissions::SetServerTime(int64_t seconds) {
  g_serverTime = seconds;
  manager_.UpdateCampaign();
}

void ScopedOnlineMissions::SetLanguage(int32_t language) {
  g_language = language;
  manager_.UpdateCampaign();
}

void ScopedOnlineMissions::SetDuelRunning(bool running) { g_duelRunning = running; }

}  // namespace testsupport
