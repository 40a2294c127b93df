#include "battle/player/kxplayer.h"

#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayerdrawdirector.h"
#include "kxkernelmemory.h"

kxPlayer::~kxPlayer() {
  kxDelete(m_health);
  m_health = nullptr;
  kxDelete(m_damageExpression);
  m_damageExpression = nullptr;
  kxDelete(m_drawDirector);
  m_drawDirector = nullptr;
  kxDelete(m_effects);
  m_effects = nullptr;
}

void kxPlayer::SetupPlayer() {
  if (m_effects == nullptr) {
    m_effects = kxNew<kxCharacterEffect>();
    if (m_effects != nullptr) m_effects->Bind(nullptr, nullptr);
  }
  if (m_health == nullptr) m_health = kxNew<kxHealthManager>(this);
  if (m_damageExpression == nullptr) m_damageExpression = kxNew<kxPlayerDamageExpression>(this);
  if (m_drawDirector == nullptr) m_drawDirector = kxNew<kxPlayerDrawDirector>(this);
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
