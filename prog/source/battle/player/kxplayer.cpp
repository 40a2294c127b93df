#include "battle/player/kxplayer.h"

#include "battle/player/health/kxhealthmanager.h"
#include "kxkernelmemory.h"

kxPlayer::~kxPlayer() {
  kxDelete(m_health);
  m_health = nullptr;
}

void kxPlayer::SetupPlayer() {
  if (m_health == nullptr) m_health = kxNew<kxHealthManager>(this);
}

void kxPlayer::AddHealthRequest(const kxHealthRequest& request) {
  if (m_health != nullptr) m_health->Add(request);
}

int32_t kxPlayer::GetHealthConditionCount(int32_t conditionId) const {
  return m_health != nullptr ? m_health->GetCount(conditionId) : 0;
}

int32_t kxPlayer::GetHealthConditionLevel(int32_t conditionId) const {
  if (m_health == nullptr) return 0;
  if (conditionId != 53) return m_health->GetCount(conditionId);
  if (m_health->IsAgingAtLeast3()) return 3;
  if (m_health->IsAgingAtLeast2()) return 2;
  return m_health->IsAgingAtLeast1() ? 1 : 0;
}
