#include "battle/player/kxplayer/kxplayerjostle.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "cmn/kxgame.h"

namespace {

constexpr float kEpsilon = 1.1920929e-7f;

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x + b.x, a.y + b.y, a.z + b.z); }
zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }
zokxVector3 Mul(const zokxVector3& a, float s) { return zokxVector3(a.x * s, a.y * s, a.z * s); }
float Dot(const zokxVector3& a, const zokxVector3& b) { return zokxVector3::Dot(a, b); }

// The flattened, normalised duel axis; false without a duel manager, an
// axis or a horizontal part.
bool JostleAxis(zokxVector3* u) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  kxDuelManager::Vec3 axis;
  if (duel == nullptr || duel->GetDuelAxis(&axis) == 0) return false;
  zokxVector3 flat(axis.x, axis.y, 0.0f);
  const float length = flat.Length();
  if (!(length > kEpsilon)) return false;
  *u = Mul(flat, 1.0f / length);
  return true;
}

zokxVector3 Proj(const zokxVector3& v, const zokxVector3& u) { return Mul(u, Dot(v, u)); }

bool DirectionHolds() {
  return kxBattleDirectionManager::IsDirecting(-1) &&
         (kxBattleDirectionManager::IsDirectionKind(4, -1) || kxBattleDirectionManager::IsDirectionKind(9, -1));
}

// A logic step spread over two frames pushes half as much per frame.
float PushDivisor() {
  return kxGame::BothPlayersReady() && kxGame::IsDrawRate60() && kxGame::IsEvenDuelFrame() ? 6.0f : 3.0f;
}

kxJostleSample Sample(const kxCharacterBase& c, const zokxVector3& u) {
  kxJostleSample s;
  c.GetPushCentre(s.centre, 0);
  s.radius = c.GetPushRadius(0);
  s.movement = c.GetMovement().displacement;
  s.along = Proj(s.movement, u);
  s.speed = Dot(s.along, u);
  s.across = Sub(s.movement, s.along);
  return s;
}

// The corrected movement on the axis becomes the character's horizontal
// movement of the frame; its vertical movement stays.
void Store(kxCharacterBase& c, const zokxVector3& movement) {
  zokxVector3& d = c.GetMovement().displacement;
  d.x = movement.x;
  d.y = movement.y;
}

void StoreWithStand(kxPlayer& p, const zokxVector3& movement) {
  Store(p, movement);
  if (kxPlayer* stand = p.GetStand()) Store(*stand, movement);
}

bool IsBlown(const kxPlayer& p) {
  return IsKindOf<kxPlAct_Dmg_Blown>(p.GetActionManager().GetCurrentAction()) != nullptr;
}

}  // namespace

void JostlePlayers(kxPlayer* a, kxCharacterBase* bBase) {
  kxPlayer* b = IsKindOf<kxPlayer>(bBase);
  if (a == nullptr || b == nullptr || a->GetSide() != 0 || DirectionHolds()) return;
  zokxVector3 u;
  if (!JostleAxis(&u)) return;
  kxJostleSample sa = Sample(*a, u);
  kxJostleSample sb = Sample(*b, u);
  zokxVector3 d = Proj(Sub(sb.centre, sa.centre), u);
  d.z = 0.0f;
  const float dist = d.Length();
  zokxVector3 n = d;
  zokxVector3 m(0.0f, 0.0f, 0.0f);
  if (dist > 0.0f) {
    n = Mul(d, 1.0f / dist);
    m.Set(-n.x, -n.y, 0.0f);
  }
  const zokxVector3 opposed = Dot(sa.along, sb.along) < 0.0f ? Add(sa.along, sb.along) : zokxVector3(0.0f, 0.0f, 0.0f);
  const float overlap = sa.radius + sb.radius - dist;
  // Standing fighters overlapping by more than a body, A facing away from
  // B, cross over: the push directions swap.
  const bool standA = a->GetGroundState() == kxCharacterBase::kStanding || a->CanCrossInJostle();
  const bool standB = b->GetGroundState() == kxCharacterBase::kStanding || b->CanCrossInJostle();
  if (standA && standB && a->GetDownKind() == 0 && b->GetDownKind() == 0 &&
      (overlap > 2.0f * sa.radius || overlap > 2.0f * sb.radius) && Dot(n, a->GetFacingShown()) < 0.0f) {
    n = Mul(n, -1.0f);
    m = Mul(m, -1.0f);
  }
  float push = static_cast<float>(overlap * (1.0 / PushDivisor()));
  if (!a->IsMoveStopped()) {
    if (IsBlown(*a) && !a->CanCrossInJostle()) push *= 0.5f;
    if (Dot(sa.along, n) >= 0.0f) sa.movement = Add(sa.movement, opposed);
    sa.movement = Add(Add(sa.movement, sa.across), Mul(m, push));
  }
  if (!b->IsMoveStopped()) {
    if (IsBlown(*b) && !b->CanCrossInJostle()) push *= 0.5f;
    if (Dot(sb.along, m) >= 0.0f) sb.movement = Add(sb.movement, opposed);
    sb.movement = Add(Add(sb.movement, sb.across), Mul(n, push));
  }
  StoreWithStand(*a, Proj(sa.movement, u));
  StoreWithStand(*b, Proj(sb.movement, u));
}

void JostleBody(kxPlayer* a, kxCharacterBase* b) {
  if (a == nullptr || b == nullptr || DirectionHolds()) return;
  zokxVector3 u;
  if (!JostleAxis(&u)) return;
  const kxJostleSample sa = Sample(*a, u);
  const kxJostleSample sb = Sample(*b, u);
  zokxVector3 w(sb.movement.x, sb.movement.y, 0.0f);
  if (w.LengthSquared() > kEpsilon) w.Normalize();
  const zokxVector3 flatA(sa.movement.x, sa.movement.y, 0.0f);
  const zokxVector3 d(sa.centre.x - sb.centre.x, sa.centre.y - sb.centre.y, 0.0f);
  zokxVector3 result(sa.movement.x, sa.movement.y, 0.0f);
  // A moving against B's motion ahead of B is carried along.
  if (Dot(w, flatA) < 0.0f && Dot(d, w) > 0.0f) result.Set(sb.movement.x, sb.movement.y, 0.0f);
  const float dw = Dot(d, w);
  const float overlap = sa.radius + sb.radius - (dw < 0.0f ? -dw : dw);
  if (overlap > 0.0f) result = Add(result, Mul(w, overlap / PushDivisor()));
  Store(*a, Proj(result, u));
}

void kxPlayer::JostleBodies() {
  // The general body jostle: the opponent, while the push shapes overlap
  // along the line of the duel.
  kxPlayer* enemy = GetEnemy();
  zokxVector3 u;
  if (enemy == nullptr || !JostleAxis(&u)) return;
  zokxVector3 a, b;
  GetPushCentre(a, 0);
  enemy->GetPushCentre(b, 0);
  const float distance = Dot(Sub(b, a), u);
  if (GetPushRadius(0) + enemy->GetPushRadius(0) - (distance < 0.0f ? -distance : distance) <= 0.0f) return;
  JostlePlayers(this, enemy);
}

// A fighter held by the other side's time stop is not pushed.
bool kxPlayer::IsMoveStopped() const { return IsTimeStopped(); }
