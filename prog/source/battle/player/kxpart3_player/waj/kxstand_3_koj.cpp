#include "battle/player/kxpart3_player/waj/kxstand_3_koj.h"

#include <algorithm>

#include "battle/character/kxcharactermanager.h"
#include "battle/kxbattleframes.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart3_player/waj/actioncommand/kxplact_3_koj_hha.h"
#include "battle/player/kxpart3_player/waj/kxplayer_3_waj.h"
#include "battle/player/kxpart3_player/waj/kxstand_3_koj_bunshin.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "kxkernelmemory.h"
#include "model/zokxclump.h"

KX_IMPLEMENT_TYPEINFO(kxStand_3_KOJ, "kxStand_3_KOJ", kxCharacter_Stand);

namespace {

constexpr int32_t kStanceAnm = 41;  // PL_ANM_BAS_NUT
// One 30 Hz frame in animation time (3000 a second).
constexpr int32_t kHalfStep = 100;

}  // namespace

kxStand_3_KOJ::kxStand_3_KOJ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(&manager); }

kxStand_3_KOJ::kxStand_3_KOJ() { Construct(nullptr); }

void kxStand_3_KOJ::Construct(kxCharacterManager* manager) {
  if (manager == nullptr) return;
  for (kxStand_3_KOJ_Bunshin*& clone : clones) {
    clone = kxNew<kxStand_3_KOJ_Bunshin>(*manager, this);
    manager->AddCharacter(clone);
  }
}

kxStand_3_KOJ::~kxStand_3_KOJ() {
  for (kxStand_3_KOJ_Bunshin*& clone : clones) {
    if (clone == nullptr) continue;
    kxCharacterManager& manager = GetCharacterManager();
    const uint32_t id = clone->GetId();
    if (manager.Find(id) == clone)
      manager.Remove(id);
    else
      kxDelete(clone);
    clone = nullptr;
  }
  poseHistory.clear();
}

int32_t kxStand_3_KOJ::HistoryLengthAt(uint32_t frameRate) {
  if (frameRate == 0) return 0;
  return 2 * static_cast<int32_t>(3.0f / (30.0f / static_cast<float>(frameRate)));
}

int32_t kxStand_3_KOJ::ReplayIndexAt(int32_t clone, int32_t count, uint32_t frameRate) {
  if (count <= 0) return -1;
  const int32_t late = clone * static_cast<int32_t>(static_cast<float>(frameRate) * 0.1f);
  return std::min(count - 1, late);
}

void kxStand_3_KOJ::SetOwner(kxPlayer* player) {
  kxCharacter_Stand::SetOwner(player);
  if (auto* waj = IsKindOf<kxPlayer_3_WAJ>(player)) owner3Waj = waj;
}

// ---- History ----

bool kxStand_3_KOJ::Snapshot(StandPoseSnapshot* out) const {
  kxGameObjDraw* model = GetModel();
  if (model == nullptr || out == nullptr) return false;
  out->animId = model->anmId;
  zokxVector<zokxClump*> clumps;
  model->GetMainPlayer().FindClumps(nullptr, &clumps, false);
  out->clumps.clear();
  for (const zokxClump* clump : clumps) out->clumps.push_back(clump != nullptr ? clump->local : zokxMatrix44());
  out->clumpCount = static_cast<int32_t>(clumps.size());
  out->world = GetModelMatrix();
  out->scale = GetModelScale();
  out->position = GetPositionRef();
  out->direction = GetFacingTarget();
  if (const kxHitShapeGroup* shapes = GetHitShapeGroup(0)) out->hitShapes = *shapes;
  out->animTime = model->GetTime() - kHalfStep;
  return true;
}

void kxStand_3_KOJ::FillHistory(const StandPoseSnapshot& pose) {
  poseHistory.assign(static_cast<size_t>(HistoryLengthAt(kxBattleFrameRate())), pose);
}

void kxStand_3_KOJ::SetupClones() {
  cloneCharaId = kxPlayer_3_WAJ::kCloneCharaId;
  for (kxStand_3_KOJ_Bunshin* clone : clones)
    if (clone != nullptr) clone->SetupClone(cloneCharaId, GetColour(), GetSide());
  poseHistory.clear();
  StandPoseSnapshot pose;
  if (Snapshot(&pose)) FillHistory(pose);
}

void kxStand_3_KOJ::RecordAndReplay() {
  if (IsSupportBody() != 0) return;
  const uint32_t rate = kxBattleFrameRate();
  StandPoseSnapshot pose;
  if (Snapshot(&pose)) {
    poseHistory.push_back(std::move(pose));
    const size_t length = static_cast<size_t>(HistoryLengthAt(rate));
    while (poseHistory.size() > length) poseHistory.erase(poseHistory.begin());
  }
  // An empty history (a Stand without a model) has nothing to replay.
  for (int32_t n = kCloneCount - 1; n >= 0; --n) {
    kxStand_3_KOJ_Bunshin* clone = clones[n];
    if (clone == nullptr) continue;
    const int32_t index = ReplayIndexAt(n, static_cast<int32_t>(poseHistory.size()), rate);
    if (index >= 0) clone->ApplySnapshot(poseHistory[static_cast<size_t>(index)]);
    clone->FrameUpdate();
  }
}

bool kxStand_3_KOJ::AreClonesShown() const {
  return owner3Waj != nullptr && owner3Waj->bunshinActive != 0 && owner3Waj->ownSideTimeStopped == 0;
}

// ---- Bunshin ----

void kxStand_3_KOJ::StartBunshin() {
  if (owner3Waj == nullptr || owner3Waj->bunshinActive != 0) return;
  owner3Waj->BeginBunshin();
  if (owner3Waj->IsStandOut()) StartAura();
  StandPoseSnapshot pose;
  if (Snapshot(&pose)) FillHistory(pose);
  for (int32_t n = kCloneCount - 1; n >= 0; --n) {
    kxStand_3_KOJ_Bunshin* clone = clones[n];
    if (clone == nullptr) continue;
    if (!poseHistory.empty()) clone->ApplySnapshot(poseHistory.front());
    clone->FrameUpdate();
  }
}

void kxStand_3_KOJ::WearBunshinBody(bool bunshin) {
  SetAnm(kStanceAnm, 1.0f, -1, 0, 0, 0, 0);
  if (bunshin)
    LoadBodyModel(kBunshinBody, GetColour(), 0, kBody, kBunshinBody, nullptr, 0, 0);
  else
    LoadBodyModel(kBody, GetColour(), 0, kBody, kBody, nullptr, 0, 0);
}

// ---- Stand operations ----

void kxStand_3_KOJ::SetSpeedRate(float rate) {
  kxCharacter_Stand::SetSpeedRate(rate);
  for (kxStand_3_KOJ_Bunshin* clone : clones)
    if (clone != nullptr) clone->SetSpeedRate(rate);
}

void kxStand_3_KOJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxCharacter_Stand::ExecMotionCommand(event, next);
  if (event != nullptr && kxmotion::Field(event->text).Is("START_BUNSHIN")) StartBunshin();
}

void kxStand_3_KOJ::PreCtrl() {
  for (kxStand_3_KOJ_Bunshin* clone : clones)
    if (clone != nullptr) clone->AttackStep();
  kxCharacter_Stand::PreCtrl();
}

void kxStand_3_KOJ::Ctrl() {
  if (!IsInHitStop() && !IsHitStopPending()) RecordAndReplay();
  kxCharacter_Stand::Ctrl();
}

void kxStand_3_KOJ::DrawBody() {
  kxCharacter_Stand::DrawBody();
  if (!AreClonesShown()) return;
  for (kxStand_3_KOJ_Bunshin* clone : clones)
    if (clone != nullptr && clone->IsActive() == kxStand_3_KOJ_Bunshin::kActive) clone->Draw();
}

void kxStand_3_KOJ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

void kxStand_3_KOJ::CreateHitShapes(int32_t side) {
  kxCharacter_Stand::CreateHitShapes(side);
  for (kxStand_3_KOJ_Bunshin* clone : clones)
    if (clone != nullptr) clone->SetupCollision(side);
}

void kxStand_3_KOJ::DestroyHitShapes() {
  kxCharacter_Stand::DestroyHitShapes();
  for (kxStand_3_KOJ_Bunshin* clone : clones)
    if (clone != nullptr) clone->ReleaseCollision();
}

kxPlAct_SpecialMove* kxStand_3_KOJ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == "3koj_hha") return kxNew<kxPlAct_3_KOJ_HHA>(this, &GetActionManager(), name, priority);
  return kxCharacter_Stand::CreateSpecialMove(kind, name, priority);
}
