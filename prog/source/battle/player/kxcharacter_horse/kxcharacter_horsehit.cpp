// The horse's hit shapes and attacks: four shape groups by the rider's side,
// the contact reactions that turn the horse's attack contacts into the
// rider's hits, the guard-response reaction, the attack boxes the horse's
// motion opens and closes, and the direct-damage events of its motion.

#include <cstring>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerattackorder.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/kxhitshapewords.h"
#include "battle/player/kxmultihitstate.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "math/kxcollisioncontact.h"

namespace {

constexpr uint32_t kAttackPass = 2;
constexpr uint32_t kDirectMoveAttackBit = 0x40u;
constexpr int32_t kEventAttackOn = 32;

const kxSideGroupWords kBody = {{kxGroupWords(0x10, 0, 0, 0), kxGroupWords(0x20, 0, 0, 0)},
                                {kxGroupWords(0x400, 0, 2, 0), kxGroupWords(0x200, 0, 1, 0)}};
const kxSideGroupWords kAttack = {{kxGroupWords(0x200, 0, 0, 0), kxGroupWords(0x400, 0, 0, 0)},
                                  {kxGroupWords(0x420, 0, 0x22, 0), kxGroupWords(0x210, 0, 0x11, 0)}};
const kxSideGroupWords kGuardPoint = {{kxGroupWords(0, 0, 0x10, 0), kxGroupWords(0, 0, 0x20, 0)},
                                      {kxGroupWords(0x400, 0, 2, 0), kxGroupWords(0x200, 0, 1, 0)}};
const kxSideGroupWords kGuardResponse = {{kxGroupWords(0, 0, 0x80, 0), kxGroupWords(0, 0, 0x100, 0)},
                                         {kxGroupWords(0x20, 0, 0, 0), kxGroupWords(0x10, 0, 0, 0)}};

kxCharacter_Horse* HorseOf(void* userData) { return IsKindOf<kxCharacter_Horse>(static_cast<kxGameActor*>(userData)); }

// The body boxes report to the rider, whose hook before the collision
// dispatch takes them (fighters leave such contacts to the other party).
void BodyContact(void* userData, kxCollisionContact* contact) {
  (void)contact;
  if (kxCharacterBase* c = IsKindOf<kxCharacterBase>(static_cast<kxGameActor*>(userData))) c->OnEmptyHook0();
}
void AttackContact(void* userData, kxCollisionContact* contact) {
  if (kxCharacter_Horse* h = HorseOf(userData)) h->OnCollision(contact);
}
void GuardPointContact(void* userData, kxCollisionContact* contact) {
  if (kxCharacter_Horse* h = HorseOf(userData)) h->OnCollisionReaction5(contact);
}
void GuardResponseContact(void* userData, kxCollisionContact* contact) {
  if (kxCharacter_Horse* h = HorseOf(userData)) h->OnCollisionExtra(contact);
}

void PlaceBoxes(kxGameObjAttachSet& set, const zokxVector3& position) {
  const zokxVector3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f), one(1.0f, 1.0f, 1.0f);
  for (int32_t i = 0; i < set.GetCount(); ++i) set.PlaceOnAxes(i, position, x, y, z, one);
}

bool KnownCharacterContact(const kxCollisionContact& c) {
  return c.otherOwnerKind == Component::kOwnerPlayer && c.otherOwnerId >= 0;
}

// The character a character's hits count for: itself, or the side's
// fighter for a directly moved one.
kxCharacterBase* MainOf(kxCharacterBase* c) {
  if (c == nullptr || c->GetDirectMove() == 0) return c;
  const kxPlayer* p = IsKindOf<kxPlayer>(c);
  kxPlayer* main = p != nullptr ? kxGame::GetDuelPlayer2(p->GetSide()) : nullptr;
  return main != nullptr ? main : c;
}

// Whether the rider's hit-shape group 0 is a throw or of kind 19.
bool RiderGroupIsThrowLike(const kxPlayer& rider) {
  const kxHitShapeGroup* g = rider.GetHitShapeGroup(0);
  if (g == nullptr) return false;
  const kxDamageParamRow* row = GetDamageParam(g->spec.damageId);
  kxFlagSet128 flags;
  kxHitShapeGroup::GetFlags(g->spec, &flags);
  return kxHitShapeGroup::MatchesFlags(flags, row) || kxHitShapeGroup::IsKind19(flags, row);
}

}  // namespace

// ---- Shapes ----

void kxCharacter_Horse::SetupHitShapes(int32_t side) {
  const bool direct = GetDirectMove() != 0;
  auto param = [&](const kxSideGroupWords& set, int32_t priority, const char* label) {
    return kxSideHitBoxParam(set, side, kShapeCount, Component::kOwnerPlayer, priority, kAttackPass, label);
  };
  kxGameActor* bodyOwner = rider_ != nullptr ? static_cast<kxGameActor*>(rider_) : this;
  kxHitObbGroup::Build(GetBodyShapes(), bodyOwner, param(kBody, direct ? 2 : 7, "characterStand::m_damageHitSphere"),
                       &BodyContact);
  GetBodyShapes().DisableAll();

  kxHitBoxParam attack = param(kAttack, 5, "characterStand::m_attackHitSphere");
  // Attacks of a horse that is not moved directly also meet the shapes only
  // such attacks reach.
  if (!direct) attack.mask.words[2] |= kDirectMoveAttackBit;
  kxHitObbGroup::Build(GetAttackShapes(), this, attack, &AttackContact);
  GetAttackShapes().DisableAll();
  PlaceBoxes(GetAttackShapes(), GetPositionRef());

  kxHitObbGroup::Build(GetGuardPointShapes(), this, param(kGuardPoint, direct ? 0 : 5, "player::m_guardPointHitSphere"),
                       &GuardPointContact);
  GetGuardPointShapes().DisableAll();
  PlaceBoxes(GetGuardPointShapes(), GetPositionRef());

  kxHitObbGroup::Build(GetGuardResponseShapes(), this, param(kGuardResponse, 5, "player::m_guardResponseHitSphere"),
                       &GuardResponseContact);
  GetGuardResponseShapes().DisableAll();
  PlaceBoxes(GetGuardResponseShapes(), GetPositionRef());

  ResetBodyShapeSize("");
  InitBodyCapsuleRadius();
  // Contacts name the horse by its object id.
  kxCharacterManager& characters = manager_;
  if (characters.Find(GetObjectId()) == nullptr) characters.AddCharacter(this);
}

void kxCharacter_Horse::ReleaseHitShapes() {
  // The manager's entry stays: the manager owns the objects it holds.
  GetBodyShapes().Clear();
  GetAttackShapes().Clear();
  GetGuardPointShapes().Clear();
}

// ---- Contacts ----

kxPlayer* kxCharacter_Horse::GetDamageReceiver(const kxDamageInfo& hit) {
  (void)hit;
  if (rider_ == nullptr || rider_->GetHorse() != this || rider_->IsRiding() == 0) return nullptr;
  return rider_;
}

kxCharacterBase* kxCharacter_Horse::FindContactObject(const kxCollisionContact& contact) const {
  if (contact.otherOwnerId < 0) return nullptr;
  return IsKindOf<kxCharacterBase>(manager_.Find(static_cast<uint32_t>(contact.otherOwnerId)));
}

bool kxCharacter_Horse::RiderCanAct() const {
  return rider_ != nullptr && rider_->IsCtrlEnabled() && !rider_->IsInHitStop() && !rider_->IsTimeStopped();
}

void kxCharacter_Horse::OnCollisionReaction0(kxCollisionContact* contact) {
  if (contact == nullptr || rider_ == nullptr) return;
  kxCharacterBase* target = FindContactObject(*contact);
  kxPlayer* fighter = IsKindOf<kxPlayer>(target);
  if (fighter != nullptr && fighter->GetDirectMove() != 0 && fighter->GetSide() != rider_->GetSide() &&
      fighter->GetCounterHitWord() != 0)
    pushed_ = fighter;

  [&] {
    if (!RiderCanAct() || target == nullptr) return;
    const kxCollisionGroupSet* masks = GetCollisionGroupMasks();
    const bool damageContact = KnownCharacterContact(*contact) && contact->otherGroups.Intersects(masks[0]);
    kxCharacterBase* main = MainOf(target);
    if (target == lastTouched_ || main == lastTouchedMain_) return;
    lastTouchedMain_ = main;
    if (pushed_ != nullptr && pushed_ != target) {
      // Between a support character and its side's fighter the nearer one
      // to the linked player takes the hit.
      float toTarget = 0.0f, toSupport = 0.0f;
      const kxPlayer* linked = fighter != nullptr ? fighter->GetLinkedPlayer() : nullptr;
      const kxSupportChara* support = fighter != nullptr ? kxGame::GetDuelSupportChara(fighter->GetSide()) : nullptr;
      if (linked != nullptr && support != nullptr) {
        zokxVector3 d;
        toTarget = zokxVector3::Sub(target->GetPositionRef(), d, linked->GetPositionRef()).Length();
        toSupport = zokxVector3::Sub(support->GetPosition(), d, linked->GetPositionRef()).Length();
      }
      if (toTarget > toSupport) return;
    }
    if (!damageContact || fighter == nullptr) return;
    const kxPlayerAttackOrder* order = rider_->GetAttackOrder();
    if (order != nullptr && order->IsClashedWith(static_cast<int32_t>(target->GetObjectId()), false)) return;
    const kxMultiHitState* multiHit = rider_->GetMultiHitState();
    if (multiHit != nullptr && !multiHit->CanHit(static_cast<int32_t>(main->GetObjectId()))) return;
    rider_->AttackWithGroup(fighter, contact->point, 0);
  }();

  ApplyStagedContact(*contact);
}

void kxCharacter_Horse::ApplyStagedContact(const kxCollisionContact& contact) {
  kxPlayer* fighter = IsKindOf<kxPlayer>(FindContactObject(contact));
  if (fighter == nullptr || rider_ == nullptr) return;
  const kxCollisionGroupSet* masks = GetCollisionGroupMasks();
  bool applies = contact.otherGroups.Intersects(masks[0]) && contact.otherGroups.Intersects(masks[5]);
  if (!applies) {
    const kxCharacter_Stand* stand = IsKindOf<kxCharacter_Stand>(fighter->GetStand());
    const kxPlayer_StandStyle* owner = stand != nullptr ? stand->GetStyleOwner() : nullptr;
    applies = stand != nullptr && stand->linked != 0 && stand->follow != 0 && owner != nullptr && owner->IsStandOut() &&
              owner->standRush == 0;
  }
  if (!applies) return;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr || !duel->GetJudge().HasGoals() || rider_->GetSide() != 0) return;
  if (kxPlayer* side0 = kxGame::GetDuelPlayer2(0)) side0->SetStandDamageFlag();
}

void kxCharacter_Horse::OnCollisionReaction1(kxCollisionContact* contact) {
  if (contact == nullptr || rider_ == nullptr || !rider_->IsCtrlEnabled() || rider_->IsInHitStop()) return;
  if (!KnownCharacterContact(*contact) || !contact->otherGroups.Intersects(GetCollisionGroupMasks()[1])) return;
  kxCharacterBase* target = FindContactObject(*contact);
  const int32_t targetId = target != nullptr ? static_cast<int32_t>(target->GetObjectId()) : -1;
  kxPlayerAttackOrder* order = rider_->GetAttackOrder();
  if (order == nullptr || order->IsClashedWith(targetId, true)) return;
  const kxPlayer* enemy = rider_->GetEnemy();
  const kxMultiHitState* multiHit = rider_->GetMultiHitState();
  if (enemy != nullptr && multiHit != nullptr && !multiHit->CanHit(static_cast<int32_t>(enemy->GetObjectId()))) return;
  // A fighter (or the rider of a horse) on the other end must accept the
  // clash the same way.
  kxPlayer* other = IsKindOf<kxPlayer>(target);
  if (const kxCharacter_Horse* horse = IsKindOf<kxCharacter_Horse>(target)) other = horse->GetRider();
  if (other != nullptr) {
    const kxPlayerAttackOrder* theirs = other->GetAttackOrder();
    if (theirs != nullptr && theirs->IsClashedWith(static_cast<int32_t>(rider_->GetObjectId()), true)) return;
    const kxPlayer* theirEnemy = other->GetEnemy();
    const kxMultiHitState* theirHits = other->GetMultiHitState();
    if (theirEnemy != nullptr && theirHits != nullptr &&
        !theirHits->CanHit(static_cast<int32_t>(theirEnemy->GetObjectId())))
      return;
  }
  order->ResolveAttackClash(*contact);
}

void kxCharacter_Horse::OnCollisionReaction3(kxCollisionContact* contact) {
  if (contact == nullptr || !RiderCanAct()) return;
  kxCharacterBase* target = FindContactObject(*contact);
  if (target != nullptr && (target == lastTouched_ || target == lastTouchedMain_)) return;
  if (KnownCharacterContact(*contact) && contact->otherGroups.Intersects(GetCollisionGroupMasks()[2])) {
    kxPlayer* defender = IsKindOf<kxPlayer>(target);
    const bool dropped = defender == nullptr || defender->IsTimeStopped() ||
                         defender->GetHealthConditionCount(23) != 0 || RiderGroupIsThrowLike(*rider_);
    if (dropped) return;
    rider_->GuardWithGroup(defender, contact->point, 0);
  }
  lastTouched_ = lastTouchedMain_ = pushed_ = target;
}

void kxCharacter_Horse::OnCollisionExtra(kxCollisionContact* contact) {
  if (contact == nullptr || !RiderCanAct()) return;
  if (!KnownCharacterContact(*contact) || !contact->otherGroups.Intersects(GetCollisionGroupMasks()[0])) return;
  if (kxCharacterBase* c = FindContactObject(*contact)) c->SetAuxFlagC(1);
}

// ---- Attack boxes ----

int32_t kxCharacter_Horse::OnME_ATKHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  const int32_t box = (event->kind - kEventAttackOn) / 2;
  if (box < 0 || box >= kShapeCount || rider_ == nullptr) return 1;
  int32_t count = 1, interval = 3;
  if (event->damage != nullptr) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(event->damage);
    int32_t c = 0, i = 0;
    std::memcpy(&c, bytes + 140, sizeof c);
    std::memcpy(&i, bytes + 144, sizeof i);
    if (c > 1) {
      count = c;
      if (i > 0) interval = i;
    }
  }
  const kxPlayerActionManager& actions = rider_->GetActionManager();
  const int32_t current = actions.GetCurrentId();
  int32_t elapsed = actions.GetFrameCounter().wholeFrames;
  if (current == 0 || current == 1 || current == 2 || current == 11) {
    const kxPlayer* partner = rider_->GetLinkedPlayer();
    elapsed = partner != nullptr ? partner->GetActionManager().GetFrameCounter().wholeFrames : 0;
  }
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const int32_t duelFrame = duel != nullptr ? duel->GetTimerManager().GetFrameCount() : 0;
  if (kxMultiHitState* state = rider_->GetMultiHitState()) state->Start(count, interval, box, elapsed, duelFrame);
  rider_->ResetMultiHit(0);

  kxGameObjAttachSet& attack = GetAttackShapes();
  attack.Enable(box);
  attack.SetOffsetFactors(box, 0.0f, 0.0f, 0.0f);
  attack.SetHalfExtents(box, static_cast<float>(event->a0), static_cast<float>(event->a2),
                        static_cast<float>(event->a1));
  char name[sizeof event->text2 + 1];
  std::memcpy(name, event->text2, sizeof event->text2);
  name[sizeof event->text2] = '\0';
  rider_->SetHitShapeGroup(0, event->damage, name);
  lastTouched_ = nullptr;
  pushed_ = nullptr;
  return 1;
}

int32_t kxCharacter_Horse::OnME_ATKHIT_OFF(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
  attackOffCountdown_ = 1;
  return 1;
}

// ---- Direct damage ----

void kxCharacter_Horse::ProcessDirectDamage() {
  if (rider_ == nullptr) return;
  directScan_ = 1;
  DispatchMotionEvents(48, -1);
  DispatchMotionEvents(49, -1);
  directScan_ = 0;
}

// Outside the scan of ProcessDirectDamage both kinds stay pending.
int32_t kxCharacter_Horse::OnME_DAMAGE_SET_DIRECT(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (directScan_ == 0) return 0;
  if (rider_ == nullptr || event->damage == nullptr) return 1;
  const kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(rider_->GetActionManager().GetCurrentAction());
  if (move != nullptr && move->IsDirectAttackInvalidated()) return 1;
  kxPlayer* enemy = rider_->GetEnemy();
  if (enemy == nullptr) return 1;
  char name[sizeof event->text + 1];
  std::memcpy(name, event->text, sizeof event->text);
  name[sizeof event->text] = '\0';
  rider_->AttackAsScripted(enemy, event->damage, nullptr, name);
  return 1;
}

int32_t kxCharacter_Horse::OnME_DAMAGE_SET_DIRECT_ME(const kxMotionEventRecord* event,
                                                     const kxMotionEventRecord* next) {
  (void)next;
  if (directScan_ == 0) return 0;
  if (rider_ == nullptr || event->damage == nullptr) return 1;
  rider_->AttackAsSelfDamage(rider_, event->damage, nullptr);
  return 1;
}
