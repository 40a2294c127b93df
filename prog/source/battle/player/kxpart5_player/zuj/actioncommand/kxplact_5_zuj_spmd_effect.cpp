#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_spmd_effect.h"

#include <cmath>

#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "effects/zokxeffectmanager.h"
#include "math/zokxmatrix.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZUJ_SPMD_Effect, "kxPlAct_5_ZUJ_SPMD_Effect", kxPlAct_SpecialMove_Decorator);

namespace {
constexpr const char* kForceKey = "Force";
constexpr const char* kForceName = "5ZUJ_FORCE";
// Axes no longer than this are left as they are.
constexpr float kMinAxisLength = 1.1920929e-7f;
}  // namespace

kxPlAct_5_ZUJ_SPMD_Effect::kxPlAct_5_ZUJ_SPMD_Effect(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                     kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {}

bool kxPlAct_5_ZUJ_SPMD_Effect::LoadParameters(const cmnXmlElement* element, kxSpmData* data) {
  (void)data;
  EffectEntry entry;
  kxSpmData::ReadFloat(element, "startTime", &entry.startTime);
  kxSpmData::ReadFloat(element, "endTime", &entry.endTime);
  kxSpmData::ReadFloat(element, "startScale", &entry.startScale);
  kxSpmData::ReadFloat(element, "endScale", &entry.endScale);
  if (const char* coord = kxSpmData::FindText(element, "attachCoord")) entry.attachCoord = coord;
  // The first reading wins.
  effects.emplace(kForceKey, entry);
  return true;
}

void kxPlAct_5_ZUJ_SPMD_Effect::StepEffects(float t) {
  if (owner == nullptr) return;
  kxCharacterEffect* fx = owner->GetEffects();
  for (auto& [key, e] : effects) {
    if (e.finished != 0) continue;
    if (e.started == 0) {
      if (t < e.startTime) continue;
      const bool attached = !e.attachCoord.empty() && owner->FindCoord(e.attachCoord.c_str()) != nullptr;
      zokxVector3 at;
      owner->GetPosition(&at);
      const int32_t handle = attached ? fx->PlayOnCoord(kForceEffect, kForceName, e.attachCoord.c_str(),
                                                        e.attachCoord.c_str(), 1, 0, nullptr, -1)
                                      : fx->PlayAt(kForceEffect, kForceName, at, 0, -1);
      // A refused request (-1; every other value is the effect's key) is
      // asked again on the next step.
      if (handle == -1) continue;
      e.handle = handle;
      e.started = 1;
    }
    if (t >= e.endTime) {
      fx->StopByKey(e.handle, 0);
      e.handle = -1;
      e.finished = 1;
      continue;
    }
    ScaleEffect(e, t);
  }
}

void kxPlAct_5_ZUJ_SPMD_Effect::ScaleEffect(const EffectEntry& e, float t) const {
  // An unattached effect keeps its own size.
  if (e.endTime <= e.startTime || e.attachCoord.empty() || owner->FindCoord(e.attachCoord.c_str()) == nullptr) return;
  // The entry keeps the effect's key; the engine's handle exists once the
  // request has started.
  const int32_t handle = owner->GetEffects()->FindHandle(kForceName);
  zokxEffectManager* engine = zokxEffectManager::GetInstance();
  if (handle < 0 || engine == nullptr || !engine->IsActive(handle, 0)) return;
  zokxMatrix44* current = engine->GetEffectMatrix(handle);
  if (current == nullptr) return;
  const float s = (e.endScale - e.startScale) * (t - e.startTime) / (e.endTime - e.startTime) + e.startScale;
  zokxMatrix44 m = *current;
  for (int c = 0; c < 3; ++c) {
    const float length = std::sqrt(m.m[0][c] * m.m[0][c] + m.m[1][c] * m.m[1][c] + m.m[2][c] * m.m[2][c]);
    if (length <= kMinAxisLength) continue;
    for (int r = 0; r < 3; ++r) m.m[r][c] *= s / length;
  }
  engine->SetMatrix(handle, &m);
  engine->SetEffectValue(handle, owner->GetSpeedRate());
}

bool kxPlAct_5_ZUJ_SPMD_Effect::Ctrl() {
  StepEffects(manager != nullptr ? manager->GetFrameCounter().frames : 0.0f);
  return kxPlAct_SpecialMove_Decorator::Ctrl();
}

void kxPlAct_5_ZUJ_SPMD_Effect::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_SpecialMove_Decorator::End(nextId, next);
  kxCharacterEffect* fx = owner != nullptr ? owner->GetEffects() : nullptr;
  for (auto& [key, e] : effects) {
    if (e.started != 0 && e.finished == 0 && fx != nullptr) fx->StopByKey(e.handle, 0);
    e.handle = -1;
    e.started = 0;
    e.finished = 0;
  }
}

kxPlAct_5_ZUJ_SPMD_Jump::kxPlAct_5_ZUJ_SPMD_Jump(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                 kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_5_ZUJ_SPMD_Jump::Ctrl() {
  const bool result = kxPlAct_SpecialMove_Decorator::Ctrl();
  if (owner != nullptr && owner->GetInput().IsHighDirection()) manager->RequestActionNow(kActJumpPrepare, 0);
  return result;
}

bool kxPlAct_5_ZUJ_SPMD_Jump::LoadParameters(const cmnXmlElement* element, kxSpmData* data) {
  (void)element, (void)data;
  return true;
}

kxPlAct_5_ZUJ_SPMD_RecoverDamage::kxPlAct_5_ZUJ_SPMD_RecoverDamage(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                                                   kxPlayerActionManager* manager, const char* name,
                                                                   int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_5_ZUJ_SPMD_RecoverDamage::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
  if (owner != nullptr)
    if (kxPlayerDamage* damage = owner->GetDamage()) damage->RefundCurrentDamage();
}
