#include "battle/camera/duel/kxcamerajudgeduel.h"

#include "battle/camera/duel/kxcameraoperatorduel.h"
#include "battle/camera/duel/kxcameraoperatorduelanm.h"
#include "battle/camera/duel/kxcameraoperatorduelrushspeedcompare.h"
#include "battle/camera/duel/kxcameraoperatorduelsmashed.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayercamera.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "memory/zokxmemory.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "battle/camera/kxcameraoperatordirection.h"
#include "cmn/kxcmncamerachangers.h"

namespace {

kxCameraJudgeDuel::Requests g_requests;

kxCmnCameraTable* ScreenZeroTable() {
  kxCmnScreenManager* screens = GetGameScreenManager();
  return screens != nullptr ? screens->GetCameraTable(0) : nullptr;
}

// The current slot of screen 0's camera table; false without one.
bool CurrentSlot(uint32_t* slot) {
  const kxCmnCameraTable* table = ScreenZeroTable();
  if (table == nullptr) return false;
  *slot = table->current;
  return true;
}

// View-space depth of a point (w = 1).
float ViewDepth(const zokxMatrix44& view, const zokxVector3& p) {
  return view.m[2][0] * p.x + view.m[2][1] * p.y + view.m[2][2] * p.z + view.m[2][3];
}

float DistanceSquared(const zokxVector3& a, const zokxVector3& b) {
  const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
  return x * x + y * y + z * z;
}

}  // namespace

void kxCameraJudgeDuel::SetRequests(const Requests& requests) { g_requests = requests; }
const kxCameraJudgeDuel::Requests& kxCameraJudgeDuel::GetRequests() { return g_requests; }

kxCameraJudgeDuel::kxCameraJudgeDuel() = default;
kxCameraJudgeDuel::~kxCameraJudgeDuel() = default;

void kxCameraJudgeDuel::Setup() {
  kxCmnCameraTable* table = ScreenZeroTable();
  if (table == nullptr) return;
  table->DeleteAll();
  table->DeleteAllChangers();
  table->SetChanger(0, ZOKX_NEW kxCmnCameraChangerCut());
  table->SetChanger(1, ZOKX_NEW kxCmnCameraChangerCopy());
  SetOperator(0, ZOKX_NEW kxCameraOperatorDuel());
  SetOperator(1, ZOKX_NEW kxCameraOperatorDuelSmashed());
  SetOperator(5, ZOKX_NEW kxCameraOperatorDuelRushSpeedCompare());
  SetOperator(2, ZOKX_NEW kxCameraOperatorDuelAnm());
  SetOperator(3, ZOKX_NEW kxCameraOperatorDuelGimmick());
  SetOperator(4, ZOKX_NEW kxCameraOperatorSituationFinish());
  SetOperator(6, ZOKX_NEW kxCameraOperatorDirection());
  table->Switch(0, 0);
}

void kxCameraJudgeDuel::Terminate() {
  kxCmnCameraTable* table = ScreenZeroTable();
  if (table == nullptr) return;
  table->DeleteAll();
  table->DeleteAllChangers();
}

void kxCameraJudgeDuel::SetOperator(int32_t slot, kxCmnCameraOperator* op) {
  kxCmnCameraTable* table = ScreenZeroTable();
  if (table == nullptr || slot < 0) return;
  DeleteOperator(slot);
  table->Set(static_cast<uint32_t>(slot), op);
}

void kxCameraJudgeDuel::DeleteOperator(int32_t slot) {
  kxCmnCameraTable* table = ScreenZeroTable();
  if (table == nullptr || slot < 0) return;
  if (table->Get(static_cast<uint32_t>(slot)) != nullptr) table->Delete(static_cast<uint32_t>(slot));
}

void kxCameraJudgeDuel::ChooseOperator(int32_t* changer, int32_t* slot) {
  *changer = 0;
  *slot = -1;
  kxCmnCameraTable* table = ScreenZeroTable();
  if (table == nullptr) return;
  for (int32_t i = kTopSlot; i >= 0; --i) {
    kxCmnCameraOperator* op = table->Get(static_cast<uint32_t>(i));
    if (op == nullptr || op->QueryKind() == 0) continue;
    op->GetRange(changer, slot);
    return;
  }
}

void kxCameraJudgeDuel::Update() {
  kxCmnCameraTable* table = ScreenZeroTable();
  if (table == nullptr) return;
  kxCmnCameraChanger* running = table->GetActiveChanger();
  if (running == nullptr || running->IsFinished()) {
    int32_t changer = 0, slot = -1;
    ChooseOperator(&changer, &slot);
    if (slot != -1 && static_cast<uint32_t>(slot) != table->current)
      table->Switch(changer, static_cast<uint32_t>(slot));
  }
  UpdatePartnerVisibility(*table);
}

bool kxCameraJudgeDuel::IsPartnerVisible(float depth, float ownDepth, float opponentDepth,
                                         float distanceSquaredToOpponent) {
  if (depth > ownDepth + kNearMargin) return false;
  if (distanceSquaredToOpponent > kClearDistanceSquared) return true;
  return !(depth > opponentDepth + kNearMargin);
}

void kxCameraJudgeDuel::UpdatePartnerVisibility(kxCmnCameraTable& table) {
  kxPlayer* fighters[2] = {kxGame::GetDuelPlayer(0), kxGame::GetDuelPlayer(1)};
  if (fighters[0] == nullptr || fighters[1] == nullptr) return;
  kxSupportChara* supports[2] = {kxGame::GetDuelSupportChara(0), kxGame::GetDuelSupportChara(1)};
  kxCharacterBase* partners[2] = {kxPlayerGetPartnerCharacter(fighters[0]), kxPlayerGetPartnerCharacter(fighters[1])};

  const kxCmnCamera* camera = table.GetCurrent();
  if (table.current != 0 && table.current != 7) {
    for (int32_t side = 0; side < 2; ++side) {
      if (supports[side] != nullptr) supports[side]->SetModelSwitch(0);
      if (partners[side] != nullptr) partners[side]->SetModelInt(0, 0);
    }
    return;
  }
  if (camera == nullptr) return;
  zokxVector3 at[2];
  float depth[2];
  for (int32_t side = 0; side < 2; ++side) {
    fighters[side]->GetPosition(&at[side]);
    depth[side] = ViewDepth(camera->viewMatrix, at[side]);
  }
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t other = 1 - side;
    auto visible = [&](const zokxVector3& p) {
      return IsPartnerVisible(ViewDepth(camera->viewMatrix, p), depth[side], depth[other],
                              DistanceSquared(p, at[other]));
    };
    if (supports[side] != nullptr) {
      supports[side]->SetModelSwitch(visible(supports[side]->GetPosition()) ? 1 : 0);
    }
    if (partners[side] != nullptr) {
      zokxVector3 p;
      partners[side]->GetPosition(&p);
      partners[side]->SetModelInt(visible(p) ? 1 : 0, 0);
    }
  }
}

bool kxIsCameraAnimating() {
  uint32_t slot = 0;
  return CurrentSlot(&slot) && slot != 0 && slot != 7;
}

bool kxIsCameraFree() {
  uint32_t slot = 0;
  return CurrentSlot(&slot) && (slot == 0 || slot == 1 || slot == 7);
}

bool kxIsSmashCamera() {
  uint32_t slot = 0;
  return CurrentSlot(&slot) && slot == 1;
}
