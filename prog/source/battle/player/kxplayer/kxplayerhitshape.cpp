// The fighter's hit shapes and their contacts, its hit-shape groups and the
// hit records it builds from them.
//
// Five shape sets take part in collision: attack boxes, damage boxes,
// guard-point boxes, guard-response boxes and the body capsule. Their
// groups and masks depend on the duel side, so that a fighter's shapes only
// ever meet the other side's. An attack box touching a damage box ends in a
// hit record built from hit-shape group 0 and queued on the defender.

#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayerattackorder.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxgameobjattachset.h"
#include "battle/player/damage/kxplayermultihitgenerator.h"
#include "battle/player/kxmultihitstate.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/kxplayerjostle.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "math/kxcollisioncontact.h"

namespace {

// Collision group bits of the fighters' shapes, per side.
constexpr int32_t kDamageBit[2] = {4, 5};
constexpr int32_t kAttackBit[2] = {9, 10};
constexpr int32_t kBodyBit[2] = {13, 14};
constexpr int32_t kStandDamageBit[2] = {19, 20};
constexpr int32_t kGimmickDamageBits[2] = {32, 33};
constexpr int32_t kSkillBit[3] = {64, 65, 66};
constexpr int32_t kGuardPointBit[2] = {68, 69};
constexpr int32_t kNonSupportAttackBit = 70;
constexpr int32_t kGuardResponseBit[2] = {71, 72};

constexpr uint32_t kPushPass = 1;
constexpr uint32_t kAttackPass = 2;
constexpr int32_t kShapeCount = 5;

// Status condition 23 keeps guard points from stopping an attack.
constexpr int32_t kConditionGuardPointImmune = 23;
constexpr int32_t kActDmgGuardBreak = 47;

kxCollisionGroupSet Groups(std::initializer_list<int32_t> bits) {
  kxCollisionGroupSet set;
  for (int32_t b : bits) set.Set(b);
  return set;
}

bool ValidSide(int32_t side) { return side == 0 || side == 1; }

// The duel frame counter, -1 without a duel.
int32_t DuelFrame() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetFrameCount() : -1;
}

// The shapes carry their owner as user data.
kxPlayer* OwnerOf(void* userData) { return IsKindOf<kxPlayer>(static_cast<kxGameActor*>(userData)); }

void AttackContactFn(void* userData, kxCollisionContact* contact) {
  if (kxPlayer* p = OwnerOf(userData)) p->OnCollision(contact);
}
void DamageContactFn(void* userData, kxCollisionContact* contact) {
  if (kxPlayer* p = OwnerOf(userData)) p->OnDamageTouch(contact);
}
void GuardPointContactFn(void* userData, kxCollisionContact* contact) {
  if (kxPlayer* p = OwnerOf(userData)) p->OnGuardPointTouch(contact);
}
void BodyContactFn(void* userData, kxCollisionContact* contact) {
  if (kxPlayer* p = OwnerOf(userData)) p->OnBodyTouch(contact);
}
void GuardResponseContactFn(void* userData, kxCollisionContact* contact) {
  if (kxPlayer* p = OwnerOf(userData)) p->OnGuardResponseTouch(contact);
}

// Switches every box off and puts each at the owner's position on the
// world axes with unit half extents.
void ParkBoxes(kxGameObjAttachSet& set, const zokxVector3& position) {
  set.DisableAll();
  const zokxVector3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f), one(1.0f, 1.0f, 1.0f);
  for (int32_t i = 0; i < set.GetCount(); ++i) set.PlaceOnAxes(i, position, x, y, z, one);
}

// Copies at most `size` - 1 characters of a fixed text field from a
// parameter file, read only within the field, and terminates the copy.
void CopyField(char* out, const char* field, size_t size) {
  const size_t len = strnlen(field, size - 1);
  std::memcpy(out, field, len);
  out[len] = '\0';
}

kxCharacterBase* FindCharacter(const kxPlayer& self, int32_t objectId) {
  if (objectId < 0) return nullptr;
  return IsKindOf<kxCharacterBase>(self.GetCharacterManager().Find(static_cast<uint32_t>(objectId)));
}

// The fighter a character's hits count for: a support character's and a
// sub-character's side fighter, otherwise the character itself.
kxCharacterBase* MainCharacterOf(kxCharacterBase* c) {
  kxPlayer* p = IsKindOf<kxPlayer>(c);
  if (p == nullptr || !p->IsSubCharacter()) return c;
  kxPlayer* main = kxGame::GetDuelPlayer2(p->GetSide());
  return main != nullptr ? main : c;
}

}  // namespace

// ---- Shapes.

void kxPlayer::CreateAttackShapes() {
  kxHitBoxParam p;
  p.count = kShapeCount;
  p.resultId = Component::kOwnerPlayer;
  p.priority = 5;
  p.passBits = kAttackPass;
  p.label = "player::m_attackHitSphere";
  if (ValidSide(m_side)) {
    const int32_t o = 1 - m_side;
    p.groups = Groups({kAttackBit[m_side]});
    p.mask = Groups({kDamageBit[o], kAttackBit[o], kSkillBit[o], kGuardPointBit[o]});
  }
  if (isSupport == 0) p.mask.Set(kNonSupportAttackBit);
  kxHitObbGroup::Build(GetAttackShapes(), this, p, &AttackContactFn);
  ParkBoxes(GetAttackShapes(), GetPositionRef());
}

void kxPlayer::CreateDamageShapes() {
  kxHitBoxParam p;
  p.count = kShapeCount;
  p.resultId = Component::kOwnerPlayer;
  p.priority = isSupport != 0 ? 2 : 7;
  p.passBits = kAttackPass;
  p.label = "player::m_damageHitSphere";
  if (ValidSide(m_side)) {
    p.groups = Groups({kDamageBit[m_side]});
    p.mask = Groups({kAttackBit[1 - m_side], kGimmickDamageBits[0], kGimmickDamageBits[1]});
  }
  kxHitObbGroup::Build(GetBodyShapes(), this, p, &DamageContactFn);
  // Placed by the body-shape update from the character's coordinates.
  GetBodyShapes().DisableAll();
}

void kxPlayer::CreateGuardPointShapes() {
  kxHitBoxParam p;
  p.count = kShapeCount;
  p.resultId = Component::kOwnerPlayer;
  p.priority = isSupport != 0 ? 0 : 5;
  p.passBits = kAttackPass;
  p.label = "player::m_guardPointHitSphere";
  if (ValidSide(m_side)) {
    const int32_t o = 1 - m_side;
    p.groups = Groups({kGuardPointBit[m_side]});
    p.mask = Groups({kAttackBit[o], kSkillBit[o]});
  }
  kxHitObbGroup::Build(GetGuardPointShapes(), this, p, &GuardPointContactFn);
  ParkBoxes(GetGuardPointShapes(), GetPositionRef());
}

void kxPlayer::CreateBodyCapsule() {
  kxHitBoxParam p;
  p.count = 1;
  p.resultId = Component::kOwnerPlayer;
  p.priority = isSupport != 0 ? 3 : 8;
  p.passBits = kPushPass;
  p.label = "player::m_capsule";
  if (ValidSide(m_side)) {
    p.groups = Groups({kBodyBit[m_side]});
    p.mask = Groups({kBodyBit[1 - m_side]});
  }
  kxHitCapsuleGroup::Build(GetBodyCapsule(), this, p, &BodyContactFn);
  GetBodyCapsule().EnableAll();
}

void kxPlayer::CreateGuardResponseShapes() {
  kxHitBoxParam p;
  p.count = kShapeCount;
  p.resultId = Component::kOwnerPlayer;
  p.priority = 5;
  p.passBits = kAttackPass;
  p.label = "player::m_guardResponseHitSphere";
  if (ValidSide(m_side)) {
    p.groups = Groups({kGuardResponseBit[m_side]});
    p.mask = Groups({kDamageBit[1 - m_side]});
  }
  kxHitObbGroup::Build(GetGuardResponseShapes(), this, p, &GuardResponseContactFn);
  ParkBoxes(GetGuardResponseShapes(), GetPositionRef());
}

void kxPlayer::GetAttackShapeSize(int32_t index, float* x, float* y, float* z) {
  if (x == nullptr || y == nullptr || z == nullptr) return;
  GetAttackShapes().GetShapeSize(index, *x, *y, *z);
}

void kxPlayer::HideDamageShapes(int32_t remember) {
  kxGameObjAttachSet& boxes = GetBodyShapes();
  for (int32_t i = 0; i < 3; ++i) {
    if (boxes.IsEnabled(i)) {
      if (remember != 0) m_hiddenDamageShapes[i] = 1;
      boxes.Disable(i);
    }
  }
  if (remember != 0) m_bodyCapsuleHidden = 1;
  DisableBodyCapsule();
}

void kxPlayer::RestoreDamageShapes() {
  if (m_isPresent == 0) return;
  kxGameObjAttachSet& boxes = GetBodyShapes();
  for (int32_t i = 0; i < 3; ++i) {
    if (m_hiddenDamageShapes[i] != 0) boxes.Enable(i);
    m_hiddenDamageShapes[i] = 0;
  }
  m_bodyCapsuleHidden = 0;
  if (isSupport == 0) EnableBodyCapsule();
}

// ---- Contacts.

void kxPlayer::OnAttackTouchDamage(kxCollisionContact* contact) {
  if (contact == nullptr) return;
  kxCharacterBase* touched = FindCharacter(*this, contact->otherOwnerId);
  kxPlayer* fighter = IsKindOf<kxPlayer>(touched);
  if (fighter != nullptr && fighter->isSupport != 0 && fighter->GetSide() != m_side &&
      fighter->GetCounterHitWord() != 0)
    m_supportHitter = fighter;
  OnShapeContact(this, this, contact);
  if (fighter == nullptr) return;
  bool standHit = contact->otherGroups.Intersects(Groups({kDamageBit[0], kDamageBit[1]})) &&
                  contact->otherGroups.Intersects(Groups({kStandDamageBit[0], kStandDamageBit[1]}));
  if (!standHit && fighter->GetStand() != nullptr && GetCharaId() == 3) {
    // A Stand user's companion taking the hit for it; the Stand kinds answer
    // the engagement test.
    kxPlayer* user = fighter->GetStand()->GetMaster();
    standHit = user != nullptr && user->IsCompanionEngaged();
  }
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (standHit && duel != nullptr && duel->GetJudge().HasGoals() && m_side == 0) {
    if (kxPlayer* side0 = kxGame::GetDuelPlayer2(0)) side0->SetStandDamageFlag();
  }
}

void kxPlayer::OnAttackTouchAttack(kxCollisionContact* contact) {
  if (contact == nullptr) return;
  kxPlayer* other = IsKindOf<kxPlayer>(FindCharacter(*this, contact->otherOwnerId));
  if (isSupport != 0 && other != nullptr && other->isSupport != 0) return;
  if (m_attackOrder == nullptr) return;
  // Overlapping attack shapes touch on every collision pass: an attack
  // clashes with an object once, on the pass where both sides still may hit.
  if (m_attackOrder->IsClashedWith(contact->otherOwnerId, true)) return;
  kxPlayer* ownMain = GetOwnerPlayer();
  if (ownMain != nullptr && ownMain != this && ownMain->GetAttackOrder() != nullptr &&
      ownMain->GetAttackOrder()->IsClashedWith(contact->otherOwnerId, true))
    return;
  const kxPlayer* enemy = GetEnemy();
  const kxMultiHitState* hits = GetMultiHitState();
  if (enemy != nullptr && hits != nullptr && !hits->CanHit(static_cast<int32_t>(enemy->GetObjectId()))) return;
  m_attackOrder->ResolveAttackClash(*contact);
}

void kxPlayer::StepAttackOrderAfterCollision() {
  if (m_attackOrder != nullptr) m_attackOrder->ClearFirstClashes();
}

void kxPlayer::OnAttackTouchGuardPoint(kxCollisionContact* contact) {
  if (contact == nullptr || m_isCtrlEnabled == 0 || IsInHitStop() || IsTimeStopped()) return;
  kxCharacterBase* t = FindCharacter(*this, contact->otherOwnerId);
  if (t != nullptr && (t == m_lastContactA || t == m_lastContactB)) return;
  if (contact->otherOwnerKind == Component::kOwnerPlayer && contact->otherOwnerId >= 0 &&
      contact->otherGroups.Intersects(Groups({kGuardPointBit[0], kGuardPointBit[1]}))) {
    kxPlayer* defender = IsKindOf<kxPlayer>(t);
    bool dropped = defender == nullptr || defender->IsTimeStopped() ||
                   defender->GetHealthConditionCount(kConditionGuardPointImmune) != 0;
    if (!dropped) {
      // A guard point does not stop throws.
      const kxHitShapeGroup& g = m_hitShapeGroups[0];
      const kxDamageParamRow* row = GetDamageParam(g.spec.damageId);
      kxFlagSet128 flags;
      kxHitShapeGroup::GetFlags(g.spec, &flags);
      dropped = kxHitShapeGroup::MatchesFlags(flags, row) || kxHitShapeGroup::IsKind19(flags, row);
    }
    if (!dropped) GuardWithGroup(defender, contact->point, 0);
  }
  m_lastContactA = m_lastContactB = t;
}

void kxPlayer::OnAttackTouchSkill(kxCollisionContact* contact) {
  if (contact == nullptr || m_isCtrlEnabled == 0 || IsInHitStop() || IsTimeStopped()) return;
  if (contact->otherOwnerKind != Component::kOwnerProjectile) return;
  if (!contact->otherGroups.Intersects(Groups({kSkillBit[0], kSkillBit[1], kSkillBit[2]}))) return;
  const kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager;
  kxGameObjectSkill* s = skills != nullptr && contact->otherOwnerId >= 0
                             ? skills->FindSkill(static_cast<uint32_t>(contact->otherOwnerId))
                             : nullptr;
  if (s == nullptr) return;
  kxCharacterBase* owner = s->GetOwner();
  if (IsKindOf<kxPlayer>(owner) != nullptr) {
    // A fighter's skill object: the attack goes to the fighter of its side.
    kxPlayer* t = kxGame::GetDuelPlayer2(s->side);
    if (t != nullptr && t != m_lastContactA) {
      m_lastContactA = t;
      kxMultiHitState* multiHit = GetMultiHitState();
      if (multiHit == nullptr || multiHit->CanHit(static_cast<int32_t>(t->GetObjectId())))
        AttackWithGroup(t, contact->point, 0);
    }
    return;
  }
  if (owner == nullptr) return;
  kxFlagSet128 own;
  kxHitShapeGroup::GetFlags(m_hitShapeGroups[0].spec, &own);
  if (!own.Test(kxDamageAttr::kelzibu)) return;
  kxFlagSet128 theirs;
  kxHitShapeGroup::GetFlags(s->damageSpec, &theirs);
  if (theirs.Test(kxDamageAttr::kelzibu) && isSupport == 0) OnRushClash(*contact);
}

void kxPlayer::OnBodyTouch(kxCollisionContact* contact) {
  if (contact == nullptr || contact->value != 0.0f) return;
  kxCharacterBase* t = nullptr;
  if (contact->otherOwnerKind == Component::kOwnerPlayer && contact->otherOwnerId >= 0 &&
      contact->otherGroups.Intersects(Groups({kBodyBit[0], kBodyBit[1]})))
    t = FindCharacter(*this, contact->otherOwnerId);
  if (t != nullptr && t->IsDetached()) {
    JostleBody(this, t);
    m_jostleDone = 1;
  } else if (IsKindOf<kxPlayer>(t) != nullptr) {
    JostlePlayers(this, t);
  }
  m_jostleObject = t;
  GetActionManager().NotifyMotionEvent(8, 0);
}

void kxPlayer::CheckGuardPointTouch(kxCollisionContact* contact) {
  if (contact == nullptr || !ValidSide(m_side)) return;
  if (contact->otherOwnerKind == Component::kOwnerPlayer && contact->otherGroups.Has(kAttackBit[1 - m_side]))
    GetActionManager().NotifyMotionEvent(14, 0);
}

void kxPlayer::OnGuardPointTouch(kxCollisionContact* contact) { CheckGuardPointTouch(contact); }

void kxPlayer::OnGuardResponseTouch(kxCollisionContact* contact) {
  if (contact == nullptr || m_isCtrlEnabled == 0 || IsInHitStop() || IsTimeStopped()) return;
  if (contact->otherOwnerKind != Component::kOwnerPlayer || contact->otherOwnerId < 0) return;
  if (!contact->otherGroups.Intersects(Groups({kDamageBit[0], kDamageBit[1]}))) return;
  if (kxCharacterBase* c = FindCharacter(*this, contact->otherOwnerId)) c->SetGuardResponse(1);
}

void kxPlayer::OnShapeContact(kxPlayer* subject, kxPlayer* player, kxCollisionContact* contact) {
  if (subject == nullptr || player == nullptr || contact == nullptr) return;
  if (subject->m_isCtrlEnabled == 0 || subject->IsInHitStop() || subject->IsTimeStopped()) return;
  kxCharacterBase* other = FindCharacter(*subject, contact->otherOwnerId);
  if (other == nullptr) return;
  const kxCollisionGroupSet* masks = GetCollisionGroupMasks();
  const bool damageContact =
      contact->otherOwnerKind == Component::kOwnerPlayer && contact->otherGroups.Intersects(masks[0]);
  // One contact per character and control step: the slot is cleared after
  // every control step, and repeated hits are the multi-hit record's call.
  kxCharacterBase* main = MainCharacterOf(other);
  if (main == player->m_lastContactA) return;
  player->m_lastContactA = main;
  kxPlayer* candidate = player->m_supportHitter;
  if (candidate != nullptr && candidate != other) {
    // Between a support character and its side's fighter the nearer one to
    // the linked player takes the hit.
    float toOther = 0.0f, toSupport = 0.0f;
    const kxPlayer* target = IsKindOf<kxPlayer>(other);
    const kxPlayer* linked = target != nullptr ? target->GetLinkedPlayer() : nullptr;
    const kxSupportChara* support = target != nullptr ? kxGame::GetDuelSupportChara(target->GetSide()) : nullptr;
    if (linked != nullptr && support != nullptr) {
      zokxVector3 d;
      toOther = zokxVector3::Sub(other->GetPositionRef(), d, linked->GetPositionRef()).Length();
      toSupport = zokxVector3::Sub(support->GetPosition(), d, linked->GetPositionRef()).Length();
    }
    if (toOther > toSupport) return;
  }
  if (!damageContact) return;
  // The striking character's own hit list and multi-hit state decide: a
  // Stand's blow counts its hits on the Stand, not on its owner.
  const int32_t targetId = static_cast<int32_t>(other->GetObjectId());
  if (player->m_attackOrder != nullptr && player->m_attackOrder->IsClashedWith(targetId, false)) return;
  kxMultiHitState* multiHit = player->GetMultiHitState();
  if (multiHit != nullptr && !multiHit->CanHit(static_cast<int32_t>(main->GetObjectId()))) return;
  if (kxPlayer* target = IsKindOf<kxPlayer>(other)) player->AttackWithGroup(target, contact->point, 0);
}

namespace {

// The player and the other character of the running direct-damage scan.
thread_local kxPlayer* t_directPlayer = nullptr;
thread_local kxPlayer* t_directOther = nullptr;

constexpr int32_t kEventDamageDirect = 48;
constexpr int32_t kEventDamageDirectMe = 49;
constexpr int32_t kEventDamageInfo = 51;
// The super attack's leader deals its animation's damage information
// itself when it lets the opponent go.
constexpr int32_t kActionGhaLeader = 125;

}  // namespace

void kxPlayer::RunDirectDamageEvents(kxPlayer* subject, kxPlayer* player, kxPlayer* other) {
  if (subject == nullptr) return;
  kxPlayer* const savedPlayer = t_directPlayer;
  kxPlayer* const savedOther = t_directOther;
  t_directPlayer = player;
  t_directOther = other;
  subject->DispatchMotionEvents(kEventDamageDirect, -1);
  subject->DispatchMotionEvents(kEventDamageDirectMe, -1);
  subject->DispatchMotionEvents(kEventDamageInfo, -1);
  t_directPlayer = savedPlayer;
  t_directOther = savedOther;
}

// Outside the direct-damage scan (the main dispatch of the animation) the
// kinds stay pending: the scan consumes them. The scan hands the hits of a
// direct-damage or damage-information event to the player's multi-hit
// generator, which queues them on the target (the first at once, in the
// same pre-control step), so each hit of the event's count lands once.
int32_t kxPlayer::OnME_DAMAGE_SET_DIRECT(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (t_directPlayer == nullptr) return 0;
  if (event == nullptr || event->damage == nullptr) return 1;
  // A special move whose direct attack the opponent has invalidated spends
  // the event without striking.
  const auto* move = IsKindOf<kxPlAct_SpecialMove>(t_directPlayer->GetActionManager().GetCurrentAction());
  if (move != nullptr && move->IsDirectAttackInvalidated()) return 1;
  kxPlayer* target = GetEnemy();
  kxPlayerMultiHitGenerator* generator = t_directPlayer->GetMultiHitGenerator();
  if (target == nullptr || generator == nullptr) return 1;
  char coord[sizeof event->text];
  CopyField(coord, event->text, sizeof coord);
  generator->AddDirectHits(target, *event->damage, coord);
  return 1;
}

int32_t kxPlayer::OnME_DAMAGE_SET_DIRECT_ME(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (t_directPlayer == nullptr) return 0;
  if (event == nullptr || event->damage == nullptr) return 1;
  kxPlayer* player = t_directPlayer;
  kxPlayer* other = t_directOther != nullptr ? t_directOther : this;
  player->AttackAsSelfDamage(other, event->damage, nullptr);
  return 1;
}

int32_t kxPlayer::OnME_DAMAGE_INFO(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (t_directPlayer == nullptr) return 0;
  if (event == nullptr || event->damage == nullptr) return 1;
  if (GetActionManager().GetCurrentId() == kActionGhaLeader) return 1;
  kxPlayer* target = GetEnemy();
  kxPlayerMultiHitGenerator* generator = t_directPlayer->GetMultiHitGenerator();
  if (target == nullptr || generator == nullptr) return 1;
  char coord[sizeof event->text];
  CopyField(coord, event->text, sizeof coord);
  generator->AddInfoHits(target, *event->damage, coord, nullptr);
  return 1;
}

// ---- Groups.

kxHitShapeGroup* kxPlayer::GetHitShapeGroup(int32_t kind) {
  return kind >= 0 && kind < kHitShapeGroupCount ? &m_hitShapeGroups[kind] : nullptr;
}

const kxHitShapeGroup* kxPlayer::GetHitShapeGroup(int32_t kind) const {
  return kind >= 0 && kind < kHitShapeGroupCount ? &m_hitShapeGroups[kind] : nullptr;
}

const char* kxPlayer::GetHitShapeGroupName(int32_t kind) const {
  const kxHitShapeGroup* g = GetHitShapeGroup(kind);
  return g != nullptr ? g->name.c_str() : "";
}

const kxDamageSpec* kxPlayer::GetHitShapeGroupSpec(int32_t kind) const {
  const kxHitShapeGroup* g = GetHitShapeGroup(kind);
  return g != nullptr ? &g->spec : nullptr;
}

void kxPlayer::SetHitShapeGroup(int32_t kind, const kxDamageSpec* spec, const char* name) {
  CtrlHitStopHook(kind);
  kxHitShapeGroup* g = GetHitShapeGroup(kind);
  if (g == nullptr) return;
  if (spec != nullptr) {
    g->spec = *spec;
    g->frameStamp = DuelFrame();
  }
  if (name != nullptr) g->name = name;
  // Status, self, fighter-specific and unused kinds keep the last attack.
  if (spec != nullptr && kind != 3 && kind != 5 && kind != 6 && kind != 7) m_damageSpec = *spec;
}

void kxPlayer::ResetHitShapeGroup(int32_t index) {
  if (kxHitShapeGroup* g = GetHitShapeGroup(index)) g->Reset();
}

void kxPlayer::ResetHitShapeGroups() {
  for (kxHitShapeGroup& g : m_hitShapeGroups) g.Reset();
}

// ---- Hit records.

kxPlayer* kxPlayer::GetAttackBody(int32_t* bodyA, int32_t* bodyB) {
  int32_t a = 0, b = 0;
  kxPlayer* acting = this;
  if (kxPlayer* second = GetSecondBody()) {
    b = 1;
    const int32_t id = GetActionManager().GetCurrentId();
    if (id == 0 || id == 1 || id == 2 || id == 11) {
      acting = second;
      b = 0;
    }
  }
  // Styles and fighter classes with a second body decide their own words.
  acting->GetOwnAttackBodyWords(&a, &b);
  if (b != 0) {
    const kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(GetActionManager().GetCurrentAction());
    if (move != nullptr && move->IsOwnBodyAttack()) b = 0;
  }
  if (bodyA != nullptr) *bodyA = a;
  if (bodyB != nullptr) *bodyB = b;
  return acting;
}

void kxPlayer::BuildAttackRecord(kxDamageInfo* record, const kxDamageSpec& spec, int32_t sourceKind, const char* name,
                                 kxPlayer* defender) {
  (void)defender;
  if (record == nullptr) return;
  const int32_t id = static_cast<int32_t>(GetObjectId());
  record->attackerObjectId = id;
  record->senderObjectId = id;
  record->attackerSide = m_side;
  record->attackDirection = m_savedDirection;
  record->FillFromAttackSpec(spec, sourceKind, name, this);
  record->comboOpening = m_timerBState;

  // The lettering at the named bone (or the fighter's position).
  char bone[kxDamageSpec::kEffectNameSize];
  char lettering[kxDamageSpec::kEffectNameSize];
  CopyField(bone, spec.effectCoordName, sizeof bone);
  CopyField(lettering, spec.effectName, sizeof lettering);
  zokxVector3 point = GetPositionRef();
  float sign = 1.0f;
  if (std::strlen(bone) >= 2) {
    zokxVector3 at;
    if (GetCoordPosition(&at, bone)) {
      point = at;
      sign = m_facing == 1 ? 1.0f : -1.0f;
    }
  }
  if (std::strlen(lettering) >= 2)
    record->SetHitEffect(lettering, point, static_cast<float>(spec.effectOffsetX) * sign,
                         static_cast<float>(spec.effectOffsetY));

  if (sourceKind == 0) {
    int32_t a = 0, b = 0;
    kxPlayer* acting = GetAttackBody(&a, &b);
    kxPlayerActionCommand* action = acting->GetActionManager().GetCurrentAction();
    record->attackerAction = action;
    if (const kxPlAct_NormalAttack* normal = IsKindOf<kxPlAct_NormalAttack>(action))
      record->attackerAirState = normal->posture;
    if (const kxPlAct_SpecialMove* move = IsKindOf<kxPlAct_SpecialMove>(action)) record->attackerButton = move->button;
    if (action != nullptr) record->attackerActionStartFrame = action->GetStartFrame();
    record->attackBodyA = a;
    record->attackBodyB = b;
    // The repetition tables keep the attacking bodies apart.
    record->attackerActionSlot = b >= 0 && b < 3 ? b : 0;
  } else if (sourceKind == 2) {
    int32_t a = 0, b = 0;
    kxPlayerActionCommand* action = GetAttackBody(&a, &b)->GetActionManager().GetCurrentAction();
    if (action != nullptr) record->attackerActionStartFrame = action->GetStartFrame();
  }

  AdjustAttackRecord(record);
  if (kxPlayerActionCommand* current = GetActionManager().GetCurrentAction()) current->ModifyHit(record);
  if (GetProxyAttacker() != nullptr) record->proxyAttack = 1;
}

void kxPlayer::QueueOnTarget(const kxDamageInfo& record, kxPlayer* target) {
  if (target == nullptr) return;
  target = target->GetDamageReceiver(record);
  if (target == nullptr) return;
  if (kxPlayerDamage* damage = target->GetDamage()) damage->QueueDamage(record);
}

void kxPlayer::AttackWithGroup(kxPlayer* target, const zokxVector3& position, int32_t kind) {
  const kxHitShapeGroup* g = GetHitShapeGroup(kind);
  if (target == nullptr || g == nullptr || target->IsSnailEndPending()) return;
  kxDamageInfo record;
  BuildAttackRecord(&record, g->spec, kind, g->name.c_str(), target);
  record.hitPosition = position;
  QueueOnTarget(record, target);
}

void kxPlayer::AttackWithSpec(kxPlayer* target, const kxDamageSpec* spec, const char* effectName, int32_t sourceKind,
                              const char* attackName, float recovery) {
  if (target == nullptr || spec == nullptr) return;
  SetHitShapeGroup(sourceKind, spec, nullptr);
  kxDamageInfo record;
  BuildAttackRecord(&record, *spec, sourceKind, attackName, target);
  record.AddExtraName(effectName != nullptr && effectName[0] != '\0' ? effectName : "trall");
  record.reservedRate = recovery;
  QueueOnTarget(record, target);
}

void kxPlayer::AttackAsStatusDamage(kxPlayer* target, const kxDamageSpec* spec, const char* name) {
  AttackWithSpec(target, spec, name, 6, nullptr, -1.0f);
}

void kxPlayer::AttackAsScripted(kxPlayer* target, const kxDamageSpec* spec, const char* name, const char* attackName) {
  AttackWithSpec(target, spec, name, 2, attackName, -1.0f);
}

void kxPlayer::AttackAsScriptedWithRecovery(kxPlayer* target, const kxDamageSpec* spec, const char* name,
                                            const char* attackName, float recovery) {
  AttackWithSpec(target, spec, name, 2, attackName, recovery);
}

void kxPlayer::AttackAsSelfDamage(kxPlayer* target, const kxDamageSpec* spec, const char* name) {
  AttackWithSpec(target, spec, name, 7, nullptr, -1.0f);
}

void kxPlayer::GuardWithRecord(kxDamageInfo* record, kxPlayer* target, const zokxVector3& position) {
  if (record == nullptr || target == nullptr) return;
  record->hitPosition = position;
  record->hitResult = 12;
  QueueOnTarget(*record, target);
  OnAttackGuarded(*record, target);
  if (kxMultiHitState* multiHit = GetMultiHitState()) {
    const kxCharacterBase* counted = MainCharacterOf(target);
    multiHit->CountHit(static_cast<int32_t>(counted->GetObjectId()));
  }
}

void kxPlayer::GuardWithGroup(kxPlayer* target, const zokxVector3& position, int32_t kind) {
  const kxHitShapeGroup* g = GetHitShapeGroup(kind);
  if (target == nullptr || g == nullptr) return;
  kxDamageInfo record;
  BuildAttackRecord(&record, g->spec, kind, g->name.c_str(), target);
  GuardWithRecord(&record, target, position);
}

// ---- Cameras and small tests.

bool kxPlayer::GetHitCameraOverride(zokxAnm** anm, float* transition, float* blend) const {
  if (m_hitCameraOverride.anm == nullptr) return false;
  if (anm != nullptr) *anm = m_hitCameraOverride.anm;
  if (transition != nullptr) *transition = m_hitCameraOverride.transition;
  if (blend != nullptr) *blend = m_hitCameraOverride.blend;
  return true;
}

void kxPlayer::SetHitCameraOverride(zokxAnm* anm, float transition, float blend) {
  m_hitCameraOverride.anm = anm;
  m_hitCameraOverride.transition = transition;
  m_hitCameraOverride.blend = blend;
}

void kxPlayer::ClearHitCameraOverride() { SetHitCameraOverride(nullptr, -1.0f, -1.0f); }

bool kxPlayer::IsHitCameraAllowed() const {
  if (m_isSetUp == 0 || hitCameraFlag == 0) return false;
  const kxPlayerActionCommand* own = GetActionManager().GetCurrentAction();
  if (own != nullptr && !own->AllowsHitCamera()) return false;
  const kxPlayer* opponent = GetEnemy();
  const kxPlayerActionCommand* theirs = opponent != nullptr ? opponent->GetActionManager().GetCurrentAction() : nullptr;
  return theirs == nullptr || theirs->AllowsOpponentHitCamera();
}

bool kxPlayer::FindHitResult(zokxAnm** anm, float* transition, float* blend) {
  if (!IsHitCameraAllowed()) return false;
  zokxAnm* a = nullptr;
  float t = -1.0f, b = -1.0f;
  if (!GetHitCameraOverride(&a, &t, &b)) {
    if (!GetModelCameraAnm(&a, &t, &b)) return false;
  }
  if (a == nullptr) return false;
  if (anm != nullptr) *anm = a;
  if (transition != nullptr) *transition = t;
  if (blend != nullptr) *blend = b;
  return true;
}

bool kxPlayer::IsPairCameraReady() const {
  const kxPlayer* opponent = GetEnemy();
  return m_isSetUp != 0 && pairCameraFlag != 0 && opponent != nullptr && !IsTimeStopped() &&
         !opponent->IsTimeStopped() && cameraHoldWord != 0 && opponent->pairCameraFlag != 0;
}

bool kxPlayer::CurrentHitLacksBit11() const {
  if (m_playerDamage == nullptr) return true;
  return !m_playerDamage->GetCurrentHit().attributes.Test(kxDamageAttr::KnockDown);
}

bool kxPlayer::HasChipDamage(int32_t reactionKind, const kxFlagSet128& attributes) const {
  (void)reactionKind;
  return attributes.Test(kxDamageAttr::ChipDamageA) || attributes.Test(kxDamageAttr::ChipDamageB);
}

bool kxPlayer::IsDamageRowWeaker(const kxPlayer* fighter, const kxDamageParamRow* a, const kxDamageParamRow* b) {
  if (a == nullptr || b == nullptr) return false;
  if (fighter != nullptr && fighter->GetActionManager().GetCurrentId() == kActDmgGuardBreak) return false;
  return a->paramA < b->paramB;
}
