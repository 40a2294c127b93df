#include "battle/duelmanager/kxdueltimestopmanager.h"

#include <cmath>

#include "animation/zokxanmbase.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopbehavior_default.h"
#include "battle/duelmanager/kxdueltimestopbehavior_timeskip.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/kxplayer.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/ui/player/kxuibattlesituation.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "memory/zokxmemory.h"
#include "kxcmncameraoperator.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"

namespace {

// The colour of each look: the two plates of the common look, the time skip.
constexpr float kTints[kxDuelTimeStopManager::kBehaviorCount][3] = {
    {0.0f, 0.0f, 0.0f}, {1.0f, 0.72f, 0.4f}, {0.4f, 0.1f, 0.05f}};

// The colour-conversion mode that takes strength and both colour
// differences.
constexpr int32_t kConversionMode = 3;

struct StageScale {
  const char* key;  // null: the row of no stage
  float scale;
};

// Stages whose time-stop motion runs faster; a stage the table does not
// list runs at 1.0.
constexpr StageScale kStageScales[kxDuelTimeStopManager::kStageRowCount] = {
    {nullptr, 1.0f},         {"STAGE_1_YEKCASTLE", 1.0f},    {"STAGE_2_MORVANTO", 1.0f}, {"STAGE_3_YEKCASTLE", 1.0f},
    {"STAGE_3_ZEMBU", 2.0f}, {"STAGE_4_ZEQ", 2.0f},          {"STAGE_4_YIJ", 1.0f},      {"STAGE_5_TAVELORA", 2.0f},
    {"STAGE_5_TEBU", 1.0f},  {"STAGE_6_QW", 1.0f},           {"STAGE_6_VUX", 2.0f},      {"STAGE_7_ZUB", 2.0f},
    {"STAGE_8_QIX", 3.0f},   {"STAGE_3_ZEMBU_BRIDGE", 1.0f}, {"STAGE_4_PMMK", 1.0f},
};

bool ValidBehavior(int32_t index) { return index >= 0 && index < kxDuelTimeStopManager::kBehaviorCount; }

void TintOf(int32_t behavior, float* cr, float* cb) {
  kxDuelTimeStopBehavior tint;
  const float* c = kTints[ValidBehavior(behavior) ? behavior : 0];
  tint.SetTint(c[0], c[1], c[2]);
  *cr = tint.cr;
  *cb = tint.cb;
}

void ShowHudNotice(int32_t side, int32_t notice) { kxUiBattleSituation::Show(side, notice); }

kxDuelTimeStopManager::NoticeReceiver g_notice = &ShowHudNotice;

kxStageObjectList* CurrentStage() {
  kxStageObjectManager* stages = kxStageObjectManager::Get();
  return stages != nullptr ? stages->GetObject(stages->GetCurrentSlot()) : nullptr;
}

}  // namespace

void kxDuelTimeStopManager::SetNoticeReceiver(NoticeReceiver receiver) {
  g_notice = receiver != nullptr ? receiver : &ShowHudNotice;
}

kxDuelTimeStopManager::kxDuelTimeStopManager() {
  // The plate's draw task lives with the manager; set-up switches it on and
  // the release off.
  drawTask_ = AddTask("kxDuelTimeStopManager:DrawTimeStopPlate", kDrawPriority, kDrawMask, this,
                      &kxDuelTimeStopManager::DrawTimeStopPlate);
  drawTask_->SetActive(0);
}

kxDuelTimeStopManager::~kxDuelTimeStopManager() { Release(); }

kxDuelManager* kxDuelTimeStopManager::Duel() const {
  return owner_ != nullptr ? owner_ : kxGame::Get().owned.duelManager;
}

kxPlayer* kxDuelTimeStopManager::Fighter(int32_t side) const {
  const kxDuelManager* duel = Duel();
  return duel != nullptr ? duel->GetPlayer(side) : nullptr;
}

int32_t kxDuelTimeStopManager::GetTintFrames() {
  const uint32_t rate = zokxAnmFrameRate();
  return static_cast<int32_t>(5.0f / (30.0f / static_cast<float>(rate != 0 ? rate : 30)));
}

float kxDuelTimeStopManager::GetStageScale(uint32_t stageId) {
  for (const StageScale& row : kStageScales)
    if (row.key != nullptr && kxStageKeyToId(row.key) == stageId) return row.scale;
  return 1.0f;
}

void kxDuelTimeStopManager::Setup() {
  Release();
  PushHeap();
  auto* plane00 = ZOKX_NEW kxDuelTimeStopBehaviorDefault();
  auto* plane01 = ZOKX_NEW kxDuelTimeStopBehaviorDefault();
  auto* timeSkip = ZOKX_NEW kxDuelTimeStopBehaviorTimeSkip();
  PopHeap();
  behaviors_[kPlane00] = plane00;
  behaviors_[kPlane01] = plane01;
  behaviors_[kTimeSkip] = timeSkip;
  plane00->Begin(kEffectFile, kPlane00Clump);
  plane01->Begin(kEffectFile, kPlane01Clump);
  timeSkip->Begin(nullptr, nullptr);
  for (int32_t i = 0; i < kBehaviorCount; ++i) behaviors_[i]->SetTint(kTints[i][0], kTints[i][1], kTints[i][2]);
  drawTask_->SetActive(1);
}

void kxDuelTimeStopManager::Release() {
  for (int32_t side = 0; side < 2; ++side) stopping[side] = stopped[side] = stoppedAlso[side] = skipped[side] = 0;
  tintActive = tintKeep = holdFrames = running = 0;
  alpha = 0.0f;
  fadeFrames = 1;
  drawTask_->SetActive(0);
  for (kxDuelTimeStopBehavior*& behavior : behaviors_) {
    if (behavior == nullptr) continue;
    behavior->End();
    PushHeap();
    zokxDestroy(behavior);
    PopHeap();
    behavior = nullptr;
  }
}

void kxDuelTimeStopManager::StopSide(int32_t side) {
  kxPlayer* fighter = Fighter(side);
  if (fighter == nullptr || fighter->IsTimeStopImmune() != 0) return;
  if (kxPlayerDamage* damage = fighter->GetDamage()) damage->BeginTimeStopDeferral();
  stopped[side] = stoppedAlso[side] = 1;
  fighter->NotifyTimeStopped(1);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->SetSideSoundPaused(side, true);
  kxPostEventTo("BeginTimeStopped", 0, side);
}

void kxDuelTimeStopManager::ReleaseSide(int32_t side) {
  kxPlayer* fighter = Fighter(side);
  if (fighter != nullptr)
    if (kxPlayerDamage* damage = fighter->GetDamage()) damage->EndTimeStopDeferral();
  stopped[side] = stoppedAlso[side] = 0;
  if (fighter != nullptr) fighter->NotifyTimeStopped(0);
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->SetSideSoundPaused(side, false);
  kxPostEventTo("EndTimeStopped", 0, side);
}

void kxDuelTimeStopManager::StageTimeStop(bool begin) {
  kxStageObjectList* stage = CurrentStage();
  if (stage == nullptr) return;
  if (begin)
    stage->OnTimeStopBegin();
  else
    stage->OnTimeStopEnd();
}

void kxDuelTimeStopManager::FreezeSkills() {
  kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager;
  if (skills == nullptr) return;
  for (kxGameObjectSkill* skill = skills->First(); skill != nullptr; skill = skills->Next()) {
    skill->active = 0;
    skill->timeStopFrozen = 1;
  }
}

void kxDuelTimeStopManager::ResumeSkills() {
  kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager;
  if (skills == nullptr) return;
  for (kxGameObjectSkill* skill = skills->First(); skill != nullptr; skill = skills->Next()) skill->timeStopFrozen = 0;
}

void kxDuelTimeStopManager::BeginTimeStop(int32_t a, int32_t withTint, int32_t behavior) {
  if (a < 0 || a > 1) return;
  const int32_t b = 1 - a;
  stopping[a] = 1;
  behaviorIndex[a] = behavior;
  if (stopping[b] == 0) {
    StopSide(b);
    StageTimeStop(true);
    FreezeSkills();
  } else if (stopped[a] != 0) {
    // Counter-stop: the stopped side stops time itself and is let go. Its
    // sound was paused by the first stop and resumes here (nothing later
    // would resume it once the first stop has ended).
    kxPlayer* fighter = Fighter(a);
    if (fighter != nullptr)
      if (kxPlayerDamage* damage = fighter->GetDamage()) damage->EndTimeStopDeferral();
    stopped[a] = stoppedAlso[a] = 0;
    if (fighter != nullptr) fighter->NotifyTimeStopped(0);
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->SetSideSoundPaused(a, false);
    g_notice(a, kNoticeReleased);
    kxPostEventTo("EndTimeStopped", 0, a);
  }
  if (withTint != 0) BeginTimeSkip(a, GetTintFrames(), GetTintFrames(), behavior);
}

void kxDuelTimeStopManager::EndTimeStop(int32_t a, int32_t withTint, int32_t behavior) {
  if (a < 0 || a > 1) return;
  const int32_t b = 1 - a;
  if (stopped[b] != 0) ReleaseSide(b);
  if (stopping[b] != 0) {
    // The counter-stop still runs: the side whose stop ended is held by it.
    kxPlayer* fighter = Fighter(a);
    if (fighter != nullptr && fighter->IsTimeStopImmune() == 0) {
      if (kxPlayerDamage* damage = fighter->GetDamage()) damage->BeginTimeStopDeferral();
      stopped[a] = stoppedAlso[a] = 1;
      fighter->NotifyTimeStopped(1);
      g_notice(a, kNoticeStoppedAgain);
    }
    if (withTint != 0) BeginTimeSkip(b, GetTintFrames(), GetTintFrames(), behaviorIndex[b]);
    if (stopped[a] != 0) kxPostEventTo("BeginTimeStopped", 0, a);
  } else {
    StageTimeStop(false);
    ResumeSkills();
    if (withTint != 0) EndTimeSkip(a, GetTintFrames(), GetTintFrames(), behavior);
  }
  stopping[a] = 0;
  behaviorIndex[a] = 0;
}

void kxDuelTimeStopManager::CancelTimeStop(int32_t a, int32_t withTint, int32_t behavior) {
  if (a < 0 || a > 1) return;
  const int32_t b = 1 - a;
  const bool wasStopped = stopped[b] != 0;
  kxPlayer* fighter = Fighter(b);
  if (wasStopped) {
    stopped[b] = stoppedAlso[b] = 0;
    if (fighter != nullptr) fighter->NotifyTimeStopped(0);
    if (kxSndSys* sound = kxSndSys::GetInstance()) sound->SetSideSoundPaused(b, false);
    kxPostEventTo("CancelTimeStopped", 0, b);
  }
  StageTimeStop(false);
  ResumeSkills();
  const bool endsAStop = stopping[0] != 0 || stopping[1] != 0;
  stopping[0] = stopping[1] = 0;
  behaviorIndex[0] = behaviorIndex[1] = 0;
  if (withTint != 0) {
    EndTimeSkip(a, GetTintFrames(), GetTintFrames(), behavior);
  } else if (endsAStop) {
    // Without its presentation a cancel that ends a stop still takes the
    // stop's kept tint, its plate and the stage's time-stop scale away, at
    // once: nothing else would end them before the next stop.
    EndTimeSkip(a, 0, 0, behavior);
  }
  if (wasStopped && fighter != nullptr)
    if (kxPlayerDamage* damage = fighter->GetDamage()) damage->DropTimeStopDeferral();
}

void kxDuelTimeStopManager::ApplyConversion(int32_t behavior) {
  float r = 0.0f, b = 0.0f;
  TintOf(behavior, &r, &b);
  cr = r;
  cb = b;
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.SetColorConvertEnabled(0, 1);
  env.SetColorConvert(0, kConversionMode, alpha, cb, cr);
}

void kxDuelTimeStopManager::BeginTimeSkip(int32_t /*side*/, int32_t hold, int32_t fade, int32_t behavior) {
  tintActive = 1;
  tintKeep = 1;
  currentPlate = behavior;
  running = 1;
  holdFrames = hold > 0 ? hold : 0;
  alpha = 1.0f;
  fadeFrames = fade > 0 ? fade : 0;
  if (holdFrames > 0 || fadeFrames > 0) ApplyConversion(behavior);
  const kxDuelManager* duel = Duel();
  kxTimeStopScale = duel != nullptr ? GetStageScale(static_cast<uint32_t>(duel->GetDuelParam().GetStageId())) : 1.0f;
}

void kxDuelTimeStopManager::EndTimeSkip(int32_t side, int32_t hold, int32_t fade, int32_t behavior) {
  const int32_t other = side == 0 ? 1 : 0;
  if (stopping[other] != 0) {
    BeginTimeSkip(other, 5, 5, behaviorIndex[other]);
    return;
  }
  currentPlate = -1;
  tintActive = 0;
  tintKeep = 0;
  alpha = 1.0f;
  running = 1;
  holdFrames = hold > 0 ? hold : 0;
  fadeFrames = fade > 0 ? fade : 0;
  if (holdFrames > 0 || fadeFrames > 0) ApplyConversion(behavior);
  kxTimeStopScale = 1.0f;
}

void kxDuelTimeStopManager::Update() {
  if (running == 0) return;
  if (holdFrames > 0) {
    --holdFrames;
  } else if (fadeFrames <= 0) {
    alpha = 0.0f;
    running = 0;
  } else {
    alpha -= 1.0f / static_cast<float>(fadeFrames);
    if (alpha < 0.0f) {
      alpha = 0.0f;
      running = 0;
    }
  }
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  if (running != 0) {
    env.SetColorConvertEnabled(0, 1);
    env.SetColorConvert(0, kConversionMode, alpha, cb, cr);
  } else if (tintKeep == 0) {
    env.ResetColorConvert(0);
  }
}

void kxDuelTimeStopManager::DrawTimeStopPlate() {
  if (tintKeep == 0 || !ValidBehavior(currentPlate)) return;
  kxDuelTimeStopBehavior* plate = behaviors_[currentPlate];
  if (plate == nullptr) return;
  kxCmnScreenManager* screens = GetGameScreenManager();
  kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  if (const kxCmnCamera* camera = table != nullptr ? table->GetCurrent() : nullptr) {
    zokxVector3 view(camera->target.x - camera->eye.x, camera->target.y - camera->eye.y,
                     camera->target.z - camera->eye.z);
    const float length = std::sqrt(view.x * view.x + view.y * view.y + view.z * view.z);
    if (length > 0.0f) view = zokxVector3(view.x / length, view.y / length, view.z / length);
    const zokxVector3 at(camera->eye.x + view.x * kPlateDistance, camera->eye.y + view.y * kPlateDistance,
                         camera->eye.z + view.z * kPlateDistance);
    plate->SetPosition(at);
    plate->SetRotation(zokxMatrix44::FromColumns(camera->side, view, camera->up, zokxVector3(0.0f, 0.0f, 0.0f)));
    plate->Draw();
  }
  plate->Update();
}
