#include "battle/player/kxpart3_player/waj/kxstand_3_koj_bunshin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxcharacter_base/kxbodymodel.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxhitshapewords.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxpart3_player/waj/kxstand_3_koj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "database/kxparampayload.h"
#include "kxkernelmemory.h"
#include "math/kxcollisioncontact.h"
#include "math/kxshapes.h"
#include "model/zokxclump.h"

namespace {

const int32_t kDirectAttack = kxFindMotionEventCommand("ME_DAMAGE_SET_DIRECT");
const int32_t kDirectSelf = kxFindMotionEventCommand("ME_DAMAGE_SET_DIRECT_ME");
// Group 3: the fighter's own attacks of its special kinds.
constexpr int32_t kCloneHitGroup = 3;
constexpr int32_t kShapeCount = 5;
// The attack-shape events: the opening kinds of the five shapes and the
// closing kind after each.
constexpr int32_t kFirstShapeOn = 32;  // ME_ATKHIT_ON
constexpr int32_t kLastShapeOff = 41;  // ME_ATKHIT5_OFF

// The character sets of the default state masks: set 0 a fighter's damage
// shapes, set 5 a Stand's.
constexpr int32_t kFighterDamageSet = 0;
constexpr int32_t kStandDamageSet = 5;

kxStand_3_KOJ_Bunshin* CloneOf(void* userData) {
  return static_cast<kxStand_3_KOJ_Bunshin*>(static_cast<kxGameActor*>(userData));
}

void AttackContact(void* userData, kxCollisionContact* contact) { CloneOf(userData)->OnAttackContact(contact); }
// The clone's other sets stay shut; a touch of theirs has nothing to do.
void QuietContact(void*, kxCollisionContact*) {}

float DistanceSq(const zokxVector3& a, const zokxVector3& b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return x * x + y * y + z * z;
}

}  // namespace

kxStand_3_KOJ_Bunshin::kxStand_3_KOJ_Bunshin(kxCharacterManager& manager, kxStand_3_KOJ* stand)
    : kxCharacterBase(manager), stand_(stand) {
  for (int32_t& state : eventStates_) state = 1;
}

kxStand_3_KOJ_Bunshin::~kxStand_3_KOJ_Bunshin() {
  if (kxGameObjDraw* model = GetModel()) {
    SetModel(nullptr);
    kxDelete(model);
  }
}

void kxStand_3_KOJ_Bunshin::SetupClone(int32_t charaId, int32_t colour, int32_t side) {
  SetCharaId(charaId);
  SetColour(colour);
  side_ = side;
  SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
  SetDirection(zokxVector3(0.0f, 0.0f, 1.0f), true);
  // The motions are the Stand's own (its code), the common ones the
  // Stands'.
  const char* code = GetCharaCode();
  if (code != nullptr) {
    char own[96], chunk[64];
    std::snprintf(own, sizeof own, "data/spc/%sprm.bin.tgbin", code);
    std::snprintf(chunk, sizeof chunk, "%sprm_mot", code);
    LoadMotionSet(kxGetLoadedDocument(own), chunk, 0);
    LoadMotionSet(kxGetLoadedDocument("data/spc/Xcmn02prm.bin.tgbin"), "Xcmn02prm_mot", 1);
  }
  if (GetModel() == nullptr) {
    const char* model = GetCharaModelCode(charaId, colour);
    const kxCharaFileSet* files = stand_ != nullptr ? stand_->GetCharaFileSet() : nullptr;
    if (model != nullptr && kxCreateBodyModel(*this, charaId, model, model,
                                              files != nullptr ? &files->fileTable : nullptr, colour) != nullptr)
      SetAnm(kStanceAnm, 1.0f, -1, 0, 0, 0, 0);
  }
  SetActive(kActive);
}

void kxStand_3_KOJ_Bunshin::ApplySnapshot(const StandPoseSnapshot& pose) {
  if (stand_ == nullptr || stand_->IsSupportBody() != 0) return;
  kxGameObjDraw* model = GetModel();
  if (model == nullptr) return;
  ++applied_;
  if (pose.animId != 0 && pose.animId != model->anmId) SetAnm(pose.animId, 1.0f, -1, 0, 0, 0, 0);
  zokxVector<zokxClump*> clumps;
  model->GetMainPlayer().FindClumps(nullptr, &clumps, false);
  if (static_cast<int32_t>(clumps.size()) != pose.clumpCount) return;
  for (size_t i = 0; i < clumps.size(); ++i)
    if (clumps[i] != nullptr) clumps[i]->SetMatrix(pose.clumps[i]);
  SetPosition(pose.position);
  SetDirection(pose.direction, true);
  SetModelMatrix(pose.world);
  SetModelScale(pose.scale);
  SyncModelTransform();
  kxAnmMirror& player = model->GetMainPlayer();
  player.frame = player.previousFrame = pose.animTime;
  player.frameValue = static_cast<float>(pose.animTime);
}

void kxStand_3_KOJ_Bunshin::FrameUpdate() {
  if (IsActive() != kActive || stand_ == nullptr) return;
  if (stand_->IsInHitStop() && !stand_->IsHitStopPending()) return;
  kxGameObjDraw* model = GetModel();
  if (model == nullptr) return;
  const int32_t before = model->GetTime();
  UpdateModel();
  // A restarted animation arms its attacks again.
  if (model->anmId != lastAnm_ || model->GetTime() < before) {
    for (int32_t& state : eventStates_) state = 1;
    lastAnm_ = model->anmId;
    GetAttackShapes().DisableAll();
  }
  if (!stand_->AreClonesShown()) {
    GetAttackShapes().DisableAll();
    GetGuardPointShapes().DisableAll();
    GetGuardResponseShapes().DisableAll();
    return;
  }
  AttackShapeStep();
}

void kxStand_3_KOJ_Bunshin::AttackShapeStep() {
  kxGameObjAttachSet& shapes = GetAttackShapes();
  const kxGameObjDraw* model = GetModel();
  const kxMotionRow* row = GetCurrentMotionRow();
  if (shapes.GetCount() == 0 || model == nullptr || row == nullptr || row->events == nullptr) return;
  const int32_t time = model->GetTime();
  const int32_t count = row->eventCount < kEventCount ? row->eventCount : kEventCount;
  for (int32_t i = 0; i < count; ++i) {
    const kxMotionEventRecord& event = row->events[i];
    if (event.kind < kFirstShapeOn || event.kind > kLastShapeOff) continue;
    const int32_t frame = event.frame == kxMotionEventFrameSpecial1 ? 0 : event.frame;
    if (eventStates_[i] == 2 || frame * 100 > time) continue;
    if (!TestEventCondition(event.requiredFlags, event.excludedFlags)) continue;
    eventStates_[i] = 2;
    const int32_t number = (event.kind - kFirstShapeOn) / 2;
    if ((event.kind - kFirstShapeOn) % 2 != 0) {
      shapes.Disable(number);
      continue;
    }
    // A new blow: its shapes, and no one touched yet.
    hitShapes_.Reset();
    if (event.damage != nullptr) hitShapes_.spec = *event.damage;
    char name[sizeof event.text2 + 1];
    std::memcpy(name, event.text2, sizeof event.text2);
    name[sizeof event.text2] = '\0';
    hitShapes_.name = name;
    lastContact_ = nullptr;
    preferredTarget_ = nullptr;
    shapes.Enable(number);
  }
  PlaceAttackShapes(shapes, row->events, row->eventCount);
}

// ---- Collision.

void kxStand_3_KOJ_Bunshin::SetupCollision(int32_t side) {
  auto param = [&](const kxSideGroupWords& w, int32_t priority, uint32_t pass, const char* label) {
    return kxSideHitBoxParam(w, side, kShapeCount, 1, priority, pass, label);
  };
  // The sets of the Stand's own shapes, but for the attack set: it meets
  // only the other side's damage shapes, and no one's set reaches it (a
  // clone neither clashes with a blow nor is guarded against).
  const kxSideGroupWords body = {{kxGroupWords(0x10, 0, 0, 0), kxGroupWords(0x100020, 0, 0, 0)},
                                 {kxGroupWords(0x400, 0, 3, 0), kxGroupWords(0x200, 0, 3, 0)}};
  kxHitObbGroup::Build(GetBodyShapes(), this, param(body, 7, 2, "3KOJ_Bunshin::m_damageHitSphere"), &QuietContact);
  GetBodyShapes().DisableAll();
  const kxSideGroupWords attack = {{kxGroupWords(0, 0, 0, 0), kxGroupWords(0, 0, 0, 0)},
                                   {kxGroupWords(0x20, 0, 0, 0), kxGroupWords(0x10, 0, 0, 0)}};
  kxHitObbGroup::Build(GetAttackShapes(), this, param(attack, 5, 2, "characterStand::m_attackHitSphere"),
                       &AttackContact);
  GetAttackShapes().DisableAll();
  const kxSideGroupWords capsule = {{kxGroupWords(0x2000, 0, 0, 0), kxGroupWords(0x4000, 0, 0, 0)},
                                    {kxGroupWords(0x4000, 0, 0, 0), kxGroupWords(0x2000, 0, 0, 0)}};
  kxHitBoxParam capsuleParam = param(capsule, 8, 1, "3KOJ_Bunshin::m_capsule");
  capsuleParam.count = 1;
  kxHitCapsuleGroup::Build(GetBodyCapsule(), this, capsuleParam, &QuietContact);
  GetBodyCapsule().DisableAll();
  const kxSideGroupWords guardPoint = {{kxGroupWords(0, 0, 0x10, 0), kxGroupWords(0, 0, 0x20, 0)},
                                       {kxGroupWords(0x400, 0, 2, 0), kxGroupWords(0x200, 0, 1, 0)}};
  kxHitObbGroup::Build(GetGuardPointShapes(), this, param(guardPoint, 5, 2, "player::m_guardPointHitSphere"),
                       &QuietContact);
  GetGuardPointShapes().DisableAll();
  const kxSideGroupWords guardResponse = {{kxGroupWords(0, 0, 0x80, 0), kxGroupWords(0, 0, 0x100, 0)},
                                          {kxGroupWords(0x20, 0, 0, 0), kxGroupWords(0x10, 0, 0, 0)}};
  kxHitObbGroup::Build(GetGuardResponseShapes(), this, param(guardResponse, 5, 2, "player::m_guardResponseHitSphere"),
                       &QuietContact);
  GetGuardResponseShapes().DisableAll();
  hitShapes_.Reset();
  lastContact_ = nullptr;
  preferredTarget_ = nullptr;
}

void kxStand_3_KOJ_Bunshin::ReleaseCollision() {
  GetBodyShapes().Clear();
  GetAttackShapes().Clear();
  GetBodyCapsule().Clear();
  GetGuardPointShapes().Clear();
  GetGuardResponseShapes().Clear();
  lastContact_ = nullptr;
  preferredTarget_ = nullptr;
}

void kxStand_3_KOJ_Bunshin::OnAttackContact(kxCollisionContact* contact) {
  if (contact == nullptr || stand_ == nullptr || stand_->IsInHitStop() || !stand_->IsCtrlEnabled()) return;
  kxCharacterBase* other =
      contact->otherOwnerId >= 0
          ? IsKindOf<kxCharacterBase>(stand_->GetCharacterManager().Find(static_cast<uint32_t>(contact->otherOwnerId)))
          : nullptr;
  kxPlayer* fighter = IsKindOf<kxPlayer>(other);
  if (fighter != nullptr && fighter->IsSupportFighter() && fighter->GetSide() != side_ && fighter->IsInGuardAction())
    preferredTarget_ = fighter;
  if (other != nullptr && !PassesHeightFilter(*other, *contact)) return;
  // One touch a character and blow.
  if (other == nullptr || other == lastContact_) return;
  lastContact_ = other;
  if (preferredTarget_ != nullptr && other != preferredTarget_) {
    // Between the other side's support character and another character
    // the nearer one takes the blow.
    const kxSupportChara* support = side_ == 0 || side_ == 1 ? kxGame::GetDuelSupportChara(1 - side_) : nullptr;
    if (support != nullptr &&
        DistanceSq(other->GetPositionRef(), GetPositionRef()) > DistanceSq(support->GetPosition(), GetPositionRef()))
      return;
  }
  const kxCollisionGroupSet* masks = GetCollisionGroupMasks();
  const bool damageShape = contact->otherGroups.Intersects(masks[kFighterDamageSet]);
  if (fighter != nullptr && contact->otherOwnerKind == Component::kOwnerPlayer && damageShape) {
    // The clone's blow is the Stand's: group 3, struck where it touched.
    stand_->SetHitShapeGroup(kCloneHitGroup, &hitShapes_.spec, hitShapes_.name.c_str());
    stand_->AttackWithGroup(fighter, contact->point, kCloneHitGroup);
  }
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (damageShape && contact->otherGroups.Intersects(masks[kStandDamageSet]) && duel != nullptr &&
      duel->GetJudge().HasGoals() && side_ == 0)
    if (kxPlayer* owner = stand_->GetMaster()) owner->SetStandDamageFlag();
}

bool kxStand_3_KOJ_Bunshin::PassesHeightFilter(kxCharacterBase& other, const kxCollisionContact& contact) {
  const kxMotionEntry& height = stand_->GetMoveData().m_atkHitHeight;
  if (!height.Runs() || !(height.p2 > 0.0f)) return true;
  if (contact.otherOwnerKind != Component::kOwnerPlayer ||
      !contact.otherGroups.Intersects(GetCollisionGroupMasks()[kFighterDamageSet]))
    return true;
  const BVObb* first = GetAttackShapes().Get(0);
  if (first == nullptr) return true;
  const kxGameObjAttachSet& damage = other.GetBodyShapes();
  bool any = false;
  float low = 0.0f, high = 0.0f;
  for (int32_t i = 0; i < damage.GetCount(); ++i) {
    const BVObb* shape = damage.Get(i);
    if (shape == nullptr) continue;
    kxAabb box;
    shape->GetAABB(box);
    low = any ? std::min(low, box.min.z) : box.min.z;
    high = any ? std::max(high, box.max.z) : box.max.z;
    any = true;
  }
  if (!any) return true;
  const float centre = first->GetCenter().z;
  return high >= centre - height.p2 && low <= centre + height.p2;
}

bool kxStand_3_KOJ_Bunshin::StandAttacksInvalidated() const {
  const auto* move = IsKindOf<kxPlAct_SpecialMove>(stand_->GetActionManager().GetCurrentAction());
  return move != nullptr && move->IsDirectAttackInvalidated();
}

void kxStand_3_KOJ_Bunshin::AttackStep() {
  if (!kxGame::IsEvenDuelFrame() || IsActive() != kActive || stand_ == nullptr || !stand_->AreClonesShown()) return;
  const kxGameObjDraw* model = GetModel();
  const kxMotionRow* row = GetCurrentMotionRow();
  if (model == nullptr || row == nullptr || row->events == nullptr) return;
  const int32_t time = model->GetTime();
  const int32_t count = row->eventCount < kEventCount ? row->eventCount : kEventCount;
  for (int32_t i = 0; i < count; ++i) {
    const kxMotionEventRecord& event = row->events[i];
    if (event.kind != kDirectAttack && event.kind != kDirectSelf) continue;
    if (eventStates_[i] == 2 || event.frame * 100 > time || event.damage == nullptr) continue;
    if (!TestEventCondition(event.requiredFlags, event.excludedFlags)) continue;
    eventStates_[i] = 2;
    if (event.kind == kDirectSelf) {
      stand_->AttackAsSelfDamage(stand_, event.damage, nullptr);
      continue;
    }
    if (StandAttacksInvalidated()) continue;
    kxPlayer* target = stand_->GetEnemy();
    if (target == nullptr) continue;
    // The clone's blow is the Stand's: group 3, struck where the clone is.
    stand_->SetHitShapeGroup(kCloneHitGroup, event.damage, "3KOJ_Bunshin");
    stand_->AttackWithGroup(target, GetPositionRef(), kCloneHitGroup);
  }
}
