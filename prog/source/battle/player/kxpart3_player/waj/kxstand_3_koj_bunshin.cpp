#include "battle/player/kxpart3_player/waj/kxstand_3_koj_bunshin.h"

#include <cstdio>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/player/kxcharacter_base/kxbodymodel.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart3_player/waj/kxstand_3_koj.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "database/kxparampayload.h"
#include "kxkernelmemory.h"
#include "model/zokxclump.h"

namespace {

const int32_t kDirectAttack = kxFindMotionEventCommand("ME_DAMAGE_SET_DIRECT");
const int32_t kDirectSelf = kxFindMotionEventCommand("ME_DAMAGE_SET_DIRECT_ME");
// Group 3: the fighter's own attacks of its special kinds.
constexpr int32_t kCloneHitGroup = 3;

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
  }
  if (!stand_->AreClonesShown()) {
    GetAttackShapes().DisableAll();
    GetGuardPointShapes().DisableAll();
    GetGuardResponseShapes().DisableAll();
  }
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
