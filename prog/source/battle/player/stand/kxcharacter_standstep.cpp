// What a Stand does inside its owner's frame steps: its control step at the
// duel rate, its animation and movement, its work after the collision
// passes, its reduced fall and landing, its facing and its drawing; its five
// hit-shape sets with their body capsule, and its aura and its appear and
// disappear effects.

#include <cmath>

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxhitshapegroup.h"
#include "battle/player/kxhitshapewords.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/stand/kxcharacter_stand.h"
#include "battle/character/kxcharactermanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "math/kxcollisioncontact.h"

namespace {

const char* const kAura = "AURA";
constexpr int32_t kAuraEffectId = 53;
constexpr int32_t kAppearEffectId = 51;
constexpr int32_t kDisappearEffectId = 52;
constexpr int32_t kShapeCount = 5;

// The aura record the aura is (re)started with.
const kxEffectGroupEntry kAuraRecord[] = {{kAuraEffectId, "T0_01", "t0"}};

// The shapes carry the character they report as their user data.
kxPlayer* PlayerOf(void* userData) { return IsKindOf<kxPlayer>(static_cast<kxGameActor*>(userData)); }

void BodyShapeContact(void* userData, kxCollisionContact* contact) {
  if (kxPlayer* p = PlayerOf(userData)) p->OnDamageTouch(contact);
}
void AttackShapeContact(void* userData, kxCollisionContact* contact) {
  if (kxPlayer* p = PlayerOf(userData)) p->OnCollision(contact);
}
void CapsuleContact(void* userData, kxCollisionContact* contact) {
  if (kxPlayer* p = PlayerOf(userData)) p->OnBodyTouch(contact);
}
void GuardPointContact(void* userData, kxCollisionContact* contact) {
  if (kxPlayer* p = PlayerOf(userData)) p->OnGuardPointTouch(contact);
}
void GuardResponseContact(void* userData, kxCollisionContact* contact) {
  if (kxPlayer* p = PlayerOf(userData)) p->OnGuardResponseTouch(contact);
}

// Every box at `position` on the world axes with unit scale.
void PlaceBoxes(kxGameObjAttachSet& set, const zokxVector3& position) {
  const zokxVector3 x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f), one(1.0f, 1.0f, 1.0f);
  for (int32_t i = 0; i < set.GetCount(); ++i) set.PlaceOnAxes(i, position, x, y, z, one);
}

zokxVector3 Flat(const zokxVector3& v) { return zokxVector3(v.x, v.y, 0.0f); }

}  // namespace

// ---- Hit shapes ----

void kxCharacter_Stand::BuildDamageShapes(int32_t side, kxHitBoxParam param) {
  (void)side;
  kxGameActor* reportedOwner = owner != nullptr ? static_cast<kxGameActor*>(owner) : this;
  kxHitObbGroup::Build(GetBodyShapes(), reportedOwner, param, &BodyShapeContact);
  GetBodyShapes().DisableAll();
}

void kxCharacter_Stand::CreateHitShapes(int32_t side) {
  const bool support = isSupport != 0;
  const int32_t s = side == 0 || side == 1 ? side : -1;
  auto param = [&](const kxSideGroupWords& w, int32_t count, int32_t priority, uint32_t pass, const char* label) {
    return kxSideHitBoxParam(w, side, count, 1, priority, pass, label);
  };
  kxGameActor* reportedOwner = owner != nullptr ? static_cast<kxGameActor*>(owner) : this;

  const kxSideGroupWords body = {{kxGroupWords(0x10, 0, 0, 0), kxGroupWords(0x100020, 0, 0, 0)},
                                 {kxGroupWords(0x400, 0, 3, 0), kxGroupWords(0x200, 0, 3, 0)}};
  BuildDamageShapes(s, param(body, kShapeCount, support ? 2 : 7, 2, "characterStand::m_damageHitSphere"));

  const kxSideGroupWords attack = {{kxGroupWords(0x80200, 0, 0, 0), kxGroupWords(0x400, 0, 0, 0)},
                                   {kxGroupWords(0x420, 0, 0x22, 0), kxGroupWords(0x210, 0, 0x11, 0)}};
  kxHitBoxParam attackParam = param(attack, kShapeCount, 5, 2, "characterStand::m_attackHitSphere");
  // The attacks of a fighter's Stand (not a support character's) also meet
  // the shapes only such attacks reach.
  if (!support) attackParam.mask.words[2] |= 0x40u;
  kxHitObbGroup::Build(GetAttackShapes(), this, attackParam, &AttackShapeContact);
  GetAttackShapes().DisableAll();
  PlaceBoxes(GetAttackShapes(), GetPositionRef());

  const kxSideGroupWords capsule = {{kxGroupWords(0x2000, 0, 0, 0), kxGroupWords(0x4000, 0, 0, 0)},
                                    {kxGroupWords(0x4000, 0, 0, 0), kxGroupWords(0x2000, 0, 0, 0)}};
  kxHitCapsuleGroup::Build(GetBodyCapsule(), this, param(capsule, 1, support ? 3 : 8, 1, "player::m_capsule"),
                           &CapsuleContact);
  GetBodyCapsule().DisableAll();

  const kxSideGroupWords guardPoint = {{kxGroupWords(0, 0, 0x10, 0), kxGroupWords(0, 0, 0x20, 0)},
                                       {kxGroupWords(0x400, 0, 2, 0), kxGroupWords(0x200, 0, 1, 0)}};
  kxHitObbGroup::Build(GetGuardPointShapes(), reportedOwner,
                       param(guardPoint, kShapeCount, support ? 0 : 5, 2, "player::m_guardPointHitSphere"),
                       &GuardPointContact);
  ResetGuardPointShapes();
  PlaceBoxes(GetGuardPointShapes(), GetPositionRef());

  const kxSideGroupWords guardResponse = {{kxGroupWords(0, 0, 0x80, 0), kxGroupWords(0, 0, 0x100, 0)},
                                          {kxGroupWords(0x20, 0, 0, 0), kxGroupWords(0x10, 0, 0, 0)}};
  kxHitObbGroup::Build(GetGuardResponseShapes(), this,
                       param(guardResponse, kShapeCount, 5, 2, "player::m_guardResponseHitSphere"),
                       &GuardResponseContact);
  GetGuardResponseShapes().DisableAll();
  PlaceBoxes(GetGuardResponseShapes(), GetPositionRef());

  SetBodyShapeCount(kShapeCount);
  MarkBodyCapsuleDirty();
  ResetBodyShapeSize("");
  InitBodyCapsuleRadius();
  // The Stand is found by its object id like the other characters.
  kxCharacterManager& characters = GetCharacterManager();
  if (characters.Find(GetObjectId()) == nullptr) characters.AddCharacter(this);
}

void kxCharacter_Stand::DestroyHitShapes() {
  GetBodyShapes().Clear();
  GetAttackShapes().Clear();
  GetGuardPointShapes().Clear();
  GetBodyCapsule().Clear();
  GetGuardResponseShapes().Clear();
  DeleteTasks();
}

// ---- Body capsule ----

int32_t kxCharacter_Stand::IsBodyHitActive() const {
  const kxPlayer_StandStyle* style = GetStyleOwner();
  bool wanted = IsOwnerBodyHitSeparate() != 0;
  if (!wanted && (style == nullptr || style->standBodyHitBlock == 0))
    wanted = IsOwnerStandOut() || IsStandState("SpecialMove");
  return wanted ? bodyHitOn : 0;
}

bool kxCharacter_Stand::BeginBodyCapsuleUpdate(float* radius) {
  kxGameObjCapsuleSet& capsule = GetBodyCapsule();
  if (capsule.GetCount() < 1) return false;
  if (IsBodyHitActive() == 0) {
    if (capsule.IsEnabled(0)) capsule.DisableAll();
    return false;
  }
  if (!capsule.IsEnabled(0)) capsule.EnableAll();
  const kxPlayerParamRow* row = GetCharaParam();
  *radius = row != nullptr ? static_cast<float>(row->bodyHitSize) : 0.0f;
  if (IsCapsuleRadiusOverridden()) *radius = GetCapsuleRadiusOverride();
  MarkBodyCapsuleDirty();
  return true;
}

zokxVector3 kxCharacter_Stand::BodyCapsuleOffset(const zokxVector3& point) const {
  const zokxVector3 s = Flat(point);
  const zokxVector3 o = Flat(owner->GetPositionRef());
  zokxVector3 offset(s.x - o.x, s.y - o.y, 0.0f);
  const kxPlayer_StandStyle* style = GetStyleOwner();
  const bool free = (style != nullptr && style->freeBodyHit != 0) || IsBodyHitFree() != 0;
  if (free) return offset;
  const kxPlayer* enemy = owner->GetEnemy();
  const zokxVector3 e = enemy != nullptr ? Flat(enemy->GetPositionRef()) : o;
  const zokxVector3 line(e.x - o.x, e.y - o.y, 0.0f);
  const float lengthSq = line.x * line.x + line.y * line.y;
  // Onto a zero line the projection is zero.
  const float along = lengthSq > 0.0f ? (offset.x * line.x + offset.y * line.y) / lengthSq : 0.0f;
  return zokxVector3(line.x * along, line.y * along, 0.0f);
}

void kxCharacter_Stand::UpdateBodyCapsule() {
  float radius = 0.0f;
  if (!BeginBodyCapsuleUpdate(&radius)) return;
  zokxVector3 left, right;
  zokxVector3 bottom = GetPositionRef();
  if (GetCoordPosition(&left, "l foot") && GetCoordPosition(&right, "r foot"))
    bottom = zokxVector3((left.x + right.x) * 0.5f, (left.y + right.y) * 0.5f, (left.z + right.z) * 0.5f);
  if (owner != nullptr) {
    const zokxVector3 offset = BodyCapsuleOffset(GetPositionRef());
    zokxVector3 ground;
    owner->GetPosition(&ground);
    bottom.x = ground.x + offset.x;
    bottom.y = ground.y + offset.y;
  }
  zokxVector3 neck;
  float topZ = bottom.z + 30.0f;
  if (GetCoordPosition(&neck, "neck") && neck.z > topZ) topZ = neck.z;
  GetBodyCapsule().SetSegment(0, bottom, zokxVector3(bottom.x, bottom.y, topZ), radius);
}

// ---- Aura and effects ----

bool kxCharacter_Stand::IsAuraVisible() const {
  if (owner == nullptr || owner->IsModelVisible() == 0) return false;
  const kxGameObjDraw* model = GetModel();
  if (model == nullptr) return true;
  return model->GetAlpha() > 0.0f && IsModelVisible() != 0 && CanShowAura() != 0;
}

void kxCharacter_Stand::StartAura() { StartAuraWith(kAuraRecord, 1); }

void kxCharacter_Stand::StartAuraWith(const kxEffectGroupEntry* entries, int32_t count) {
  if (auraEnabled == 0) return;
  kxCharacterEffect* effects = GetEffects();
  effects->StopGroup(kAura, 0);
  effects->PlayGroupList(kAura, entries, count);
  effects->SetGroupScale(kAura, auraScale);
  if (IsAuraVisible())
    effects->ShowGroup(kAura);
  else
    effects->HideGroup(kAura);
}

void kxCharacter_Stand::StopAura() { GetEffects()->StopGroup(kAura, 0); }

namespace {

void PlayStandEffect(kxCharacter_Stand& stand, int32_t effectId, const zokxVector3* position) {
  if (!stand.IsAuraVisible()) return;
  kxCharacterEffect* effects = stand.GetEffects();
  if (position != nullptr)
    effects->PlayAt(effectId, "DEF", *position, 0, -1);
  else
    effects->PlayOnCoord(effectId, "DEF", "trall", "spine1", 1, 0, nullptr, -1);
  effects->SetScale("DEF", stand.auraScale);
}

}  // namespace

void kxCharacter_Stand::PlayAppearEffect(const zokxVector3* position) {
  PlayStandEffect(*this, kAppearEffectId, position);
}

void kxCharacter_Stand::PlayDisappearEffect(const zokxVector3* position) {
  PlayStandEffect(*this, kDisappearEffectId, position);
}

// ---- Contacts ----

void kxCharacter_Stand::OnContact(kxCollisionContact* contact) {
  if (contact == nullptr || owner == nullptr) return;
  kxPlayer* other = contact->otherOwnerId >= 0
                        ? GetCharacterManager().FindPlayer(static_cast<uint32_t>(contact->otherOwnerId))
                        : nullptr;
  if (other != nullptr && other->IsSupportFighter() && other->GetSide() != GetSide()) m_supportHitter = other;
  kxPlayer::OnShapeContact(owner, this, contact);
  const kxCollisionGroupSet* masks = GetCollisionGroupMasks();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (contact->otherGroups.Intersects(masks[0]) && contact->otherGroups.Intersects(masks[5]) && duel != nullptr &&
      duel->GetJudge().HasGoals() && GetSide() == 0)
    owner->SetStandDamageFlag();
}

bool kxCharacter_Stand::OwnerDamageSettled() const {
  if (owner == nullptr) return true;
  const kxPlayerActionManager& actions = owner->GetActionManager();
  if (IsKindOf<const kxPlAct_Damage>(actions.GetCurrentAction()) == nullptr) return true;
  const int32_t unitsPerFrame = 3000 / kxActionFrameRate();
  const int32_t frames = unitsPerFrame > 0 ? actions.GetClock() / unitsPerFrame : 0;
  return frames > 2;
}

// ---- Steps ----

void kxCharacter_Stand::PreCtrl() {
  kxPlayer::PreCtrlBody();
  placedThisFrame = 0;
}

void kxCharacter_Stand::Ctrl() {
  if (isSupport != 0 && !kxIsCameraFree()) return;
  const bool ownerActive = owner != nullptr && owner->IsCtrlEnabled();
  kxCharacterEffect* effects = GetEffects();
  if (kxGame::IsEvenDuelFrame()) {
    m_didLogicFrame = 0;
    m_didSubStep = 0;
    m_didCtrl = 0;
    bool frozen = !ownerActive || IsInHitStop() || IsHitStopRequested();
    if (IsActive() != 0) {
      m_ctrlStarted = 1;
      if (ownerActive) {
        if (kxGameObjDraw* model = GetModel(); model != nullptr && IsModelVisible() != 0) model->FinishFrame();
        UpdateInput();
        CtrlMove();
      }
    }
    if (owner != nullptr && owner->IsTimeStopped() && OwnerDamageSettled()) {
      GetMovement().displacement.Set(0.0f, 0.0f, 0.0f);
      CtrlAnmNoSpeed();
      frozen = true;
    }
    kxPlayerActionManager& actions = GetActionManager();
    if (frozen) {
      if (auraFrozen == 0) {
        effects->SetGroupFlags(kAura, 0, 1);
        auraFrozen = 1;
      }
      if (m_isCtrlEnabled != 0 && !IsFreezeCountingA()) actions.CtrlInput();
      actions.ApplyRequest();
      stateManager.ApplyRequestedState();
      if (ownerActive) m_didSubStep = 1;
    } else {
      if (auraFrozen == 1) {
        effects->SetGroupFlags(kAura, 0, 0);
        auraFrozen = 0;
      }
      CtrlHitStopHook(2);
      CtrlHitStopHook(3);
      CtrlHitStopHook(4);
      if (m_threadedWork > 0 && --m_threadedWork == 0) {
        ResetAttackShapes();
        ResetHitShapeGroup(0);
      }
      actions.Update();
      UpdateStandState();
      m_didLogicFrame = 1;
    }
    m_didCtrl = 1;
  }
  if (kxGame::IsOddDuelFrame() && IsActive() != 0 && ownerActive) {
    if (kxGameObjDraw* model = GetModel(); model != nullptr && IsModelVisible() != 0) model->FinishFrame();
    if (kxGame::IsDrawRate60()) CtrlInputPost();
    CtrlMove();
    if ((m_didLogicFrame != 0 || IsHitStopPending()) && kxGame::BothPlayersReady()) {
      SaveSnapshot(1);
      RestoreSnapshot(0);
      SyncModelTransform();
    }
    GetActionManager().CtrlInterFrame();
    if (m_didLogicFrame != 0) UpdateStandState();
  }
}

void kxCharacter_Stand::CtrlAnmAndMove() {
  PreCtrlAnmAndMove0();
  if (isSupport != 0 && !kxIsCameraFree()) return;
  const bool stepped = m_didLogicFrame != 0;
  auto shake = [this]() {
    if (m_didSubStep == 0) return;
    CountShake();
    RefreshTrailMatrix();
    if (!kxBattleDirectionManager::IsDirectionKind(6, -1)) ApplyShake();
  };
  const bool rate60 = kxGame::IsDrawRate60();
  if (rate60 && !kxGame::IsOddDuelFrame()) {
    if (stepped) {
      StartPendingAnimation(0);
      UpdateModel();
      DispatchBetweenFrameEvents(-1, -1);
      SaveSnapshot(0);
      IntegrateMovement();
    } else {
      shake();
    }
    if (kxGame::BothPlayersReady() && IsHitStopPending()) {
      SaveSnapshot(0);
      zokxVector3& d = GetMovement().displacement;
      d = zokxVector3(d.x * 0.5f, d.y * 0.5f, d.z * 0.5f);
    }
  } else {
    if (stepped) {
      if (!rate60) StartPendingAnimation(0);
      UpdateModel();
      DispatchMotionEvents(-1, -1);
      if (rate60) SaveSnapshotMovement(1);
      IntegrateMovement();
    } else {
      shake();
    }
    if (m_didCtrl != 0) {
      if (kxGameObjDraw* model = GetModel()) model->Refresh();
      UpdateCollisionShapes();
      if (m_keepAttackShapes == 0) ResetAttackShapes();
      m_lastContactA = nullptr;
    }
  }
  // Replaces the flags the control step set in this frame.
  if (IsAuraVisible())
    GetEffects()->ShowGroup(kAura);
  else
    GetEffects()->HideGroup(kAura);
  PostCtrlAnmAndMove();
}

void kxCharacter_Stand::AfterCharacterCollisionA() {
  const bool between = kxGame::IsOddDuelFrame();
  if (between) {
    StepAttackOrderAfterCollision();
    OnEmptyHook1();
  }
  CtrlFall();
  if (IsModelVisible() != 0) {
    SyncModelTransform();
    if ((owner == nullptr || !owner->IsTimeStopped()) && (AreFirstLookAtsEnabled() || IsThirdLookAtEnabled())) {
      if (!IsHitStopPending()) {
        UpdateLookTarget();
        CtrlHeadLook();
        if (AreFirstLookAtsEnabled()) UpdateLookAt();
        if (IsThirdLookAtEnabled()) UpdateThirdLookAt();
      }
      UpdateModelPose();
    }
  }
  if (between && IsModelVisible() != 0) UpdateCollisionShapes();
}

void kxCharacter_Stand::AfterCharacterCollisionWork() {
  if (!kxGame::IsOddDuelFrame()) return;
  if (IsModelVisible() != 0) UpdateLinkedObject();
  const zokxVector3& p = GetPositionRef();
  if ((!kxBattleDirectionManager::IsDirecting(-1) && m_modelSnapPending == 0) || GetModel() == nullptr) {
    SetStoredPosition(p.x, p.y, p.z);
  } else {
    SnapModelToCoord();
    m_modelSnapPending = 0;
  }
}

void kxCharacter_Stand::CtrlFall() {
  kxMoveRecord& movement = GetMovement();
  const float verticalBefore = movement.displacement.z;
  zokxVector3 slide;
  ProbeFloorContact(&slide, movement.displacement);
  zokxVector3 adjusted = slide;
  ClipMoveAgainstEnemy(adjusted, slide);
  GetForcedMove() = kxForcedMove();
  if (isSupport != 0 && !kxIsCameraFree()) return;
  if (kxGame::IsDrawRate60() && kxGame::IsEvenDuelFrame() && placedThisFrame != 0 && kxGame::BothPlayersReady())
    adjusted = zokxVector3(adjusted.x * 2.0f, adjusted.y * 2.0f, adjusted.z * 2.0f);
  const zokxVector3& p = GetPositionRef();
  SetPosition(zokxVector3(p.x + adjusted.x, p.y + adjusted.y, p.z + adjusted.z));
  movement.displacement = adjusted;
  const zokxVector3 actor = GetPositionRef();
  const zokxVector3 lifted(actor.x, actor.y, actor.z + 50.0f);
  zokxVector3 ground;
  int32_t attribute = 0;
  const float h = ProbeGround(&ground, &attribute, lifted, GetUp()) ? actor.z - ground.z : lifted.z;
  if (GetGroundState() == kInAir && h < 5.0f && verticalBefore <= 1.0f) {
    SetGroundState(kStanding);
    SendActionEvent(9, 0);
  }
}

void kxCharacter_Stand::UpdateFacing(int32_t force) {
  if (owner == nullptr || !owner->IsAutoTurnEnabledNow()) return;
  if (force == 0 && GetGroundState() == kInAir) return;
  const int32_t ownerFacing = owner->GetFacing();
  if (GetModelFlip() != ownerFacing) return;
  SetMirrorMode(ownerFacing == 0 ? 1 : 0);
  SyncModelTransform();
  SetReturnFrames(5);
  UpdateBookPages(0);
}

void kxCharacter_Stand::DrawBody() {
  if (kxBattleDirectionManager::IsDirectionKind(16, -1)) return;
  if (isSupport != 0 && kxIsCameraAnimating()) return;
  kxPlayer::DrawBody();
}
