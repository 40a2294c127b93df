#include "battle/player/kxmultihitstate.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"

namespace {

constexpr float kFloatMax = 3.4028235e38f;

float ClampWait(float v) { return v < 0.0f ? 0.0f : (v > kFloatMax ? kFloatMax : v); }

}  // namespace

void kxMultiHitState::Start(int32_t maxHits, int32_t intervalFrames, int32_t groupKind, int32_t startActionFrame,
                            int32_t startDuelFrame) {
  m_interval = ClampWait(static_cast<float>(intervalFrames - 1));
  m_maxHits = maxHits;
  m_groupKind = groupKind;
  m_startActionFrame = startActionFrame;
  m_startDuelFrame = startDuelFrame;
  m_targets.clear();
}

void kxMultiHitState::Clear() {
  m_interval = 0.0f;
  m_maxHits = m_groupKind = m_startActionFrame = m_startDuelFrame = 0;
  m_targets.clear();
}

const kxMultiHitState::Target* kxMultiHitState::Find(int32_t targetId) const {
  for (const Target& t : m_targets)
    if (t.id == targetId) return &t;
  return nullptr;
}

void kxMultiHitState::CountHit(int32_t targetId) {
  for (Target& t : m_targets) {
    if (t.id != targetId) continue;
    if (t.count < 2147483646) ++t.count;
    t.wait = m_interval;
    return;
  }
  m_targets.push_back(Target{targetId, 0.0f, 1});
}

bool kxMultiHitState::CanHit(int32_t targetId) const {
  const Target* t = Find(targetId);
  return (t != nullptr ? t->count : 0) < m_maxHits && (t == nullptr || t->wait <= 0.0f);
}

bool kxMultiHitState::HasHitsLeft(int32_t targetId) const {
  const Target* t = Find(targetId);
  return (t != nullptr ? t->count : 0) < m_maxHits;
}

void kxMultiHitState::Tick() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const float slow = duel != nullptr ? kxDuelSpeedRate : 1.0f;
  const float speed = (m_owner != nullptr ? m_owner->GetSpeedRate() : 1.0f) * slow;
  for (Target& t : m_targets)
    if (t.wait > 0.0f) t.wait = ClampWait(t.wait - speed);
}
