#include "battle/player/kxplayermovemanager.h"

#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "kxtask.h"
#include "memory/zokxmemory.h"

namespace {

// Both fighters are circles of this radius on the floor plane.
constexpr float kContactRadius = 10.0f;

class PreCollisionCallback final : public kxTaskCallback {
 public:
  explicit PreCollisionCallback(kxPlayerMoveManager* manager) : manager_(manager) {}
  void Invoke(uint32_t) override { manager_->PreCollisionCheck(); }

 private:
  kxPlayerMoveManager* manager_;
};

// A fighter moving forward keeps the part of its horizontal movement up to
// the contact; its vertical movement stays.
void Shorten(kxPlayer& p, const zokxVector3& movement, float t) {
  if (zokxVector3::Dot(movement, p.GetFacingShown()) <= 0.0f) return;
  zokxVector3& d = p.GetMovement().displacement;
  d.x = movement.x * t;
  d.y = movement.y * t;
}

}  // namespace

kxPlayerMoveManager& kxPlayerMoveManager::GetInstance() {
  static kxPlayerMoveManager instance;
  return instance;
}

void kxPlayerMoveManager::CreateTask() {
  if (m_task != nullptr) return;
  m_task = ZOKX_NEW kxCallbackTask("kxPlayerMoveManager::PreCollisionCheck", kPriority, kMask,
                                   ZOKX_NEW PreCollisionCallback(this));
}

void kxPlayerMoveManager::DestroyTask() {
  if (m_task == nullptr) return;
  zokxDestroy(m_task);
  m_task = nullptr;
}

void kxPlayerMoveManager::PreCollisionCheck() {
  kxPlayer* a = kxGame::GetDuelPlayer2(0);
  kxPlayer* b = kxGame::GetDuelPlayer2(1);
  if (a == nullptr || b == nullptr) return;
  if (a->IsBodyContactSkipped() || b->IsBodyContactSkipped()) return;
  const zokxVector3 va = a->GetMovement().displacement;
  const zokxVector3 vb = b->GetMovement().displacement;
  const zokxVector3& pa = a->GetPositionRef();
  const zokxVector3& pb = b->GetPositionRef();
  const kxMovingSphere circleA{zokxVector3(pa.x, pa.y, 0.0f), va, kContactRadius};
  const kxMovingSphere circleB{zokxVector3(pb.x, pb.y, 0.0f), vb, kContactRadius};
  const bool both = a->GetTunnelCheck() != 0 && b->GetTunnelCheck() != 0;
  float t = -1.0f;
  if (!MovingSphereContact(circleA, circleB, &t)) return;
  // Circles that already overlap push a forward-moving fighter back, but
  // only while both fighters ask for it.
  if (t < 0.0f && !both) return;
  if (t > 1.0f) return;
  if (t < -1.0f) t = -1.0f;
  Shorten(*a, va, t);
  Shorten(*b, vb, t);
}
