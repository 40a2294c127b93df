#include "battle/kxrushspeedcompare.h"

#include <algorithm>
#include <cmath>

#include "adventure/base/kxadvbaseanm.h"
#include "animation/zokxanm.h"
#include "animation/zokxanmbase.h"
#include "battle/camera/duel/kxcameraoperatorduelrushspeedcompare.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayercamera.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/kxuibattlerushcompare.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "effects/zokxeffectmanager.h"
#include "memory/zokxmemory.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "savedata/kxsaveachievement.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "zokxrandom.h"

namespace {

struct CameraPhase {
  float angle, distance, height, follow, targetHeight;
};
constexpr CameraPhase kPhases[4] = {
    {90.0f, 650.0f, 25.0f, 0.0f, -20.0f},
    {140.0f, 580.0f, 20.0f, -60.0f, -20.0f},
    {40.0f, 580.0f, 20.0f, 60.0f, -20.0f},
    {90.0f, 600.0f, 98.0f, 0.0f, 0.0f},
};

// The rush text of a character: as the side the contest is framed from,
// and otherwise; a character without a row shows effect 5 either way.
struct TextEffect {
  int32_t chara, initiator, other;
};
constexpr TextEffect kTextEffects[] = {
    {17, 177, 207}, {7, 178, 208},  {3, 179, 209},  {9, 180, 210},  {6, 181, 211},  {13, 182, 212},
    {1, 183, 213},  {19, 184, 214}, {16, 185, 215}, {2, 186, 216},  {12, 187, 217}, {24, 188, 218},
    {29, 189, 219}, {22, 190, 220}, {40, 191, 221}, {41, 192, 222}, {30, 193, 223}, {20, 194, 224},
    {37, 195, 225}, {8, 196, 226},  {33, 197, 227}, {27, 198, 228}, {26, 199, 229}, {23, 200, 230},
    {43, 201, 231}, {39, 202, 232}, {42, 203, 233}, {35, 204, 234}, {75, 246, 247},
};
constexpr int32_t kDefaultText = 5;

int32_t TextEffectOf(int32_t chara, bool asInitiator) {
  for (const TextEffect& row : kTextEffects)
    if (row.chara == chara) return asInitiator ? row.initiator : row.other;
  return kDefaultText;
}

// The battle event a rush start reports for each side.
constexpr int32_t kRushBattleEvent = 7;
constexpr int32_t kClashEffect = 23;
constexpr uint32_t kClashFlags = 16;
constexpr int32_t kLoopEffect = 22;
constexpr uint32_t kLoopFlags = 0x110;
constexpr int32_t kClashLettering = 44;
constexpr int32_t kClashSound = 4292;
constexpr int32_t kPressSound = 4293;
constexpr int32_t kLoopSideSound = 8340;
constexpr int32_t kLoopSound = 4127;
constexpr int32_t kDecidedSound = 11;
constexpr int32_t kDrawSound = 4291;
constexpr int32_t kDrawVoice = 8228;
constexpr int32_t kPressButton = 5;
constexpr int32_t kHitStopFreeze = 30;
constexpr float kDefaultPlacingDistance = 100.0f;

kxRushSpeedCompare* Self(kxStateTableTask* task) { return static_cast<kxRushSpeedCompare*>(task); }

// The HUD's clash display, when the HUD has one.
kxUiBattleRushCompare* Display() { return kxUiBattleManager::GetRushDisplay(); }

int32_t PlayEffect(int32_t id, uint32_t flags, const zokxVector3* position, const zokxMatrix44* matrix) {
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  if (effects == nullptr) return -1;
  zokxEffectRequest request;
  request.effectId = id;
  request.flags = flags;
  if (position != nullptr) {
    request.flags |= zokxEffectRequest::kPosition;
    request.position = position;
  }
  const int32_t handle = effects->Play(request);
  if (handle > 0 && matrix != nullptr) effects->SetMatrix(handle, matrix);
  return handle;
}

void PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

zokxVector3 Unit(const zokxVector3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0.0f ? zokxVector3(v.x / length, v.y / length, v.z / length) : v;
}

zokxVector3 Along(const zokxVector3& from, const zokxVector3& direction, float distance) {
  return zokxVector3(from.x + direction.x * distance, from.y + direction.y * distance, from.z + direction.z * distance);
}

zokxVector3 Negated(const zokxVector3& v) { return zokxVector3(-v.x, -v.y, -v.z); }

zokxVector3 CameraCentre(const kxPlayer* p) {
  zokxVector3 c;
  kxGetCameraCentre(p, &c);
  return c;
}

}  // namespace

const kxStateTableTask::State kxRushSpeedCompare::kTable[] = {
    {"Sleep", nullptr, nullptr, nullptr, nullptr},
    {"HitStop", &EnterHitStop, &UpdateHitStop, nullptr, &DrawBackground},
    {"RushBegin", &EnterRushBegin, &UpdateRushBegin, nullptr, &DrawBackground},
    {"RushLoop", &EnterRushLoop, &UpdateRushLoop, nullptr, &DrawBackground},
    {"RushFinish_Settled", &EnterSettled, &UpdateSettled, nullptr, nullptr},
    {"RushFinish_Draw", &EnterDraw, &UpdateDraw, nullptr, nullptr},
    {"END", nullptr, nullptr, nullptr, nullptr},
};

kxRushSpeedCompare* kxRushSpeedCompare::Get() { return kxGame::Get().owned.rushSpeedCompare; }

kxRushSpeedCompare::kxRushSpeedCompare() : kxStateTableTask(kTable, kStateCount) {
  static_assert(sizeof(kTable) / sizeof(kTable[0]) == kStateCount);
}

kxRushSpeedCompare::~kxRushSpeedCompare() {
  kxUiBattleManager::NotifyAll(1, 0);
  ReleaseBackground();
  StopEffects();
}

kxPlayer* kxRushSpeedCompare::Fighter(int32_t side) const {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && (side == 0 || side == 1) ? duel->GetPlayer(side) : nullptr;
}

void kxRushSpeedCompare::Init() {
  RequestState(kSleep);
  progress[0] = progress[1] = 0.0f;
  winner = -1;
  balance = 0.5f;
  presses[0] = presses[1] = 0;
  effects[0] = effects[1] = -1;
  decidedAfter = -1;
  ReleaseBackground();
  background_ = ZOKX_NEW kxAdvBaseAnm();
  background_->autoStart = 0;
  background_->useMatrix = 1;
  background_->Load(kEffectFile, kBackground, 0);
  cameraActive = 0;
}

void kxRushSpeedCompare::ReleaseBackground() {
  if (background_ == nullptr) return;
  zokxDestroy(background_);
  background_ = nullptr;
}

bool kxRushSpeedCompare::WantsCamera() const {
  const int32_t state = GetState();
  return cameraActive != 0 && state > kHitStop && state != 6;
}

bool kxRushSpeedCompare::IsCameraRequested() {
  const kxRushSpeedCompare* rush = Get();
  return rush != nullptr && rush->WantsCamera();
}

int32_t kxRushSpeedCompare::Start() {
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) {
    const kxDuelJudge& judge = duel->GetJudge();
    if (!judge.IsActive() || judge.GetRecord(judge.GetCurrentRound()).result != kxDuelJudge::kUndecided) return 0;
  }
  kxPlayer* p0 = Fighter(0);
  kxPlayer* p1 = Fighter(1);
  constexpr float kZero = 1.1920929e-7f;
  if (p0 != nullptr && p1 != nullptr && (std::fabs(p0->GetLife()) < kZero || std::fabs(p1->GetLife()) < kZero))
    return 0;
  if (GetState() > kSleep) return 0;
  if (IsChangeRequested() && GetRequestedState() == kHitStop) return 0;
  kxBattleDirectionManager::BeginDirection(-1, kDirectionContest);
  RequestState(kHitStop);
  kxUiBattleManager::NotifyAll(0, 0);
  for (kxPlayer* p : {p0, p1}) {
    if (p == nullptr) continue;
    p->inRush = 1;
    p->DisableInput(true);
  }
  cameraActive = 1;
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) {
    kxDuelJudge& judge = duel->GetJudge();
    if (judge.HasGoals()) judge.NotifyScm("SCM_RUSH", false);
  }
  // A rush is a battle event of both sides (only a human side counts it).
  for (int32_t side = 0; side < 2; ++side) ReportBattleEvent(kRushBattleEvent, side);
  return 1;
}

void kxRushSpeedCompare::PlayClashHit(const zokxVector3& position) {
  PlayEffect(kClashEffect, kClashFlags, &position, nullptr);
  kxUiSoundEffectManager::SpawnScaled(kClashLettering, position, 1.0f, 0);
  PlaySound(kClashSound);
  if (kxUiBattleRushCompare* display = Display()) display->ShowCutin(1);
}

void kxRushSpeedCompare::Ctrl() {
  if (kxGame::IsEvenDuelFrame()) RunStates();
}

void kxRushSpeedCompare::Draw() { RunDraw(); }

void kxRushSpeedCompare::DrawBackground(kxStateTableTask* self) {
  if (kxAdvBaseAnm* bg = Self(self)->background_) bg->Draw();
}

void kxRushSpeedCompare::AdvanceBackground() {
  if (background_ == nullptr || background_->player == nullptr) return;
  background_->player->Step(static_cast<int32_t>(3000 / std::max<uint32_t>(zokxAnmFrameRate(), 1)));
  background_->player->Apply();
  background_->player->Update();
}

void kxRushSpeedCompare::SetPhase(int32_t phase) {
  cameraPhase = phase;
  const CameraPhase& row = kPhases[phase & 3];
  kxCmnScreenManager* screens = GetGameScreenManager();
  kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  if (auto* camera = table != nullptr ? dynamic_cast<kxCameraOperatorDuelRushSpeedCompare*>(table->Get(5)) : nullptr) {
    camera->SetParams(row.angle, row.distance, row.height, row.follow, row.targetHeight);
    camera->useExitTransition = 0;
  }
  const kxPlayer* i = Initiator();
  if (i == nullptr) return;
  const zokxVector3 at = CameraCentre(i);
  const zokxVector3 f = Unit(i->GetFacingShown());
  zokxMatrix44 m = zokxMatrix44::FromColumns(f, zokxVector3(-f.y, f.x, f.z), zokxVector3(0.0f, 0.0f, 1.0f), at);
  if (background_ != nullptr) {
    background_->matrix = m;
    background_->Update();
  }
  if (zokxEffectManager* manager = zokxEffectManager::GetInstance()) {
    const float value = phase == 1 || phase == 2 ? 0.6f : 0.72f;
    for (int32_t side = 0; side < 2; ++side) {
      if (effects[side] <= 0) continue;
      manager->SetMatrix(effects[side], &m);
      manager->SetEffectValue(effects[side], value);
    }
  }
  if (kxUiSoundEffectManager* letterings = kxUiSoundEffectManager::Get()) letterings->RemoveAllInstances();
}

void kxRushSpeedCompare::StopEffects() {
  zokxEffectManager* manager = zokxEffectManager::GetInstance();
  for (int32_t& handle : effects) {
    if (handle > 0 && manager != nullptr) manager->StopNowWithParticles(handle);
    handle = -1;
  }
}

void kxRushSpeedCompare::Finish() {
  cameraActive = 0;
  RequestState(kSleep);
  kxBattleDirectionManager::EndDirection(kDirectionContest);
  kxBattleDirectionManager::EndDirection(kDirectionFinish);
  for (int32_t side = 0; side < 2; ++side) {
    if (kxPlayer* p = Fighter(side)) {
      p->inRush = 0;
      p->EnableInput();
    }
  }
}

// ---- HitStop: both fighters freeze; the background starts.

void kxRushSpeedCompare::EnterHitStop(kxStateTableTask* task) {
  kxRushSpeedCompare* self = Self(task);
  kxPlayer* p0 = self->Fighter(0);
  kxPlayer* p1 = self->Fighter(1);
  for (kxPlayer* p : {p0, p1})
    if (p != nullptr) p->RequestFreezeA(kHitStopFreeze, false);
  self->balance = 0.5f;
  self->initiator = p0 != nullptr && kxPlayerGetScreenSide(p0) != 0 ? 0 : 1;
  if (self->background_ != nullptr && self->background_->player != nullptr) self->background_->player->speed = 0.0f;
  self->SetPhase(0);
}

void kxRushSpeedCompare::UpdateHitStop(kxStateTableTask* task) {
  kxRushSpeedCompare* self = Self(task);
  const int32_t s = self->GetFramesInState();
  if (s >= 2) {
    if (kxStageObjectManager* stages = kxStageObjectManager::Get()) stages->Hide(0);
    if (self->background_ != nullptr && self->background_->player != nullptr) self->background_->player->speed = 1.0f;
  }
  if (s > 10) {
    for (int32_t side = 0; side < 2; ++side)
      if (kxPlayer* p = self->Fighter(side)) p->EndFreezeA();
    self->RequestState(kRushBegin);
  }
}

// ---- RushBegin: face to face in the rush action.

void kxRushSpeedCompare::EnterRushBegin(kxStateTableTask* task) {
  kxRushSpeedCompare* self = Self(task);
  kxPlayer* i = self->Initiator();
  kxPlayer* o = self->Other();
  if (i != nullptr && o != nullptr) {
    const zokxVector3 f = Unit(i->GetFacingShown());
    i->Warp(Along(CameraCentre(i), f, -kDefaultPlacingDistance), f);
    o->Warp(Along(CameraCentre(o), f, kDefaultPlacingDistance), Negated(f));
    for (kxPlayer* p : {i, o}) p->ChangeAction(kRushAction, 0);
    i->EnableInput();
    o->EnableInput();
  }
  self->SetPhase(0);
  self->presses[0] = self->presses[1] = 0;
  if (kxUiBattleRushCompare* display = Display()) display->ShowCutin(0);
  // The skill objects of the clash end; the manager itself stays for the
  // rest of the battle.
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) {
    skills->ReleaseAllSkills();
    skills->DeleteAllSkills();
  }
}

void kxRushSpeedCompare::UpdateRushBegin(kxStateTableTask* task) {
  kxRushSpeedCompare* self = Self(task);
  if (const kxPlayer* i = self->Initiator()) {
    const int32_t anm = i->GetCurrentAnmId();
    if ((anm == 529 || anm == 644) && i->IsAnmEnd()) self->RequestState(kRushLoop);
  }
  self->AdvanceBackground();
}

// ---- RushLoop: the presses.

void kxRushSpeedCompare::EnterRushLoop(kxStateTableTask* task) {
  kxRushSpeedCompare* self = Self(task);
  kxPlayer* i = self->Initiator();
  kxPlayer* o = self->Other();
  if (i != nullptr) {
    const zokxVector3 f = Unit(i->GetFacingShown());
    zokxVector3 at = CameraCentre(i);
    at.z += 150.0f;
    const zokxMatrix44 m = zokxMatrix44::FromColumns(f, zokxVector3(-f.y, f.x, f.z), zokxVector3(0, 0, 1), at);
    self->effects[2] = PlayEffect(kLoopEffect, kLoopFlags, &at, &m);
  }
  if (kxUiBattleRushCompare* display = Display()) display->SetActive(1);
  kxGame::GetDrawEnv().SetScreenValue(0, 0.0f);
  if (i != nullptr && o != nullptr) {
    const zokxVector3 at = CameraCentre(i);
    self->effects[self->initiator] = PlayEffect(TextEffectOf(i->GetCharaId(), true), 0, &at, nullptr);
    self->effects[1 - self->initiator] = PlayEffect(TextEffectOf(o->GetCharaId(), false), 0, &at, nullptr);
  }
  self->SetPhase(0);
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    for (int32_t side = 0; side < 2; ++side)
      sound->PlaySideSound(kLoopSideSound, side, 0, side == self->initiator ? -30.0f : 30.0f, 1.0f, 0);
  }
  PlaySound(kLoopSound);
}

void kxRushSpeedCompare::UpdateRushLoop(kxStateTableTask* task) {
  kxRushSpeedCompare* self = Self(task);
  const int32_t s = self->GetFramesInState();
  if (s % 30 == 29) {
    int32_t phase = zokxRandom() % 3;
    if (phase == self->cameraPhase) phase = zokxRandom() % 3;
    self->SetPhase(phase);
  }
  for (int32_t side = 0; side < 2; ++side) {
    kxPlayer* p = self->Fighter(side);
    if (p == nullptr) continue;
    bool pressed;
    if (p->IsCpuActive() != 0) {
      const kxCpuSequencer* cpu = p->GetCpu();
      pressed = cpu != nullptr && cpu->GetRushPress() != 0;
    } else {
      pressed = p->GetInput().FindButton(kPressButton, 0) != -1;
    }
    if (!pressed) continue;
    ++self->presses[side];
    PlaySound(kPressSound);
    if (kxUiBattleRushCompare* display = Display()) display->FlashPress(side);
  }
  const int32_t mine = self->initiator >= 0 ? self->presses[self->initiator] : 0;
  const int32_t theirs = self->initiator >= 0 ? self->presses[1 - self->initiator] : 0;
  const float a = static_cast<float>(mine) * kPressWeight;
  const float b = static_cast<float>(theirs) * kPressWeight;
  self->progress[0] = a;
  self->progress[1] = b;
  self->balance = std::clamp(a - b, -0.5f, 0.5f) + 0.5f;
  // The lead is counted in whole presses: 0.02 per press in floats puts a
  // lead of 25 a rounding step away from the deciding half.
  const int32_t lead = mine - theirs;
  if (s > kMaxSteps || lead >= kDecidingLead || lead <= -kDecidingLead) {
    self->decidedAfter = s;
    self->winner = lead == 0 ? -1 : lead > 0 ? self->initiator : 1 - self->initiator;
    self->RequestState(self->winner == -1 ? kDraw : kSettled);
    kxBattleDirectionManager::EndDirection(kDirectionContest);
    kxBattleDirectionManager::BeginDirection(-1, kDirectionFinish);
    if (kxUiBattleRushCompare* display = Display()) display->SetActive(0);
    kxUiBattleManager::NotifyAll(1, 0);
    PlaySound(kDecidedSound);
    self->StopEffects();
    if (kxStageObjectManager* stages = kxStageObjectManager::Get()) stages->Show();
    kxGame::GetDrawEnv().SetScreenValue(0, 1.0f);
  }
  self->AdvanceBackground();
}

// ---- The winner knocks the loser back.

void kxRushSpeedCompare::EnterSettled(kxStateTableTask* task) {
  kxRushSpeedCompare* self = Self(task);
  kxPlayer* w = self->Fighter(self->winner);
  kxPlayer* l = self->Fighter(1 - self->winner);
  if (w != nullptr && l != nullptr) {
    const int32_t wid = w->GetCharaId();
    const float k = wid == 39 ? 350.0f : wid == 8 ? 300.0f : 150.0f;
    const zokxVector3 f = Unit(w->GetFacingShown());
    zokxVector3 at = Along(w->GetPositionRef(), f, k);
    at.z = l->GetPositionRef().z;
    l->Warp(at, Negated(f));
    l->inRush = 0;
  }
  self->cameraActive = 0;
  if (w != nullptr && l != nullptr) {
    kxDamageSpec spec;
    spec.Reset();
    kxFlagSet128 bits;
    for (int32_t bit : {14, 18, 19}) bits.Set(bit);
    spec.SetCodeDamage("ダメージケルジブ合戦敗北のけぞり", "DAMAGE_ID_RUSHSPEEDCOMPARE_LOSE", bits, 0.0f);
    spec.reserved4 = 8;
    w->AttackAsScripted(l, &spec, spec.name, "t0");
    zokxVector3 at = l->GetPositionRef();
    PlayEffect(kClashEffect, kClashFlags, &at, nullptr);
  }
  if (self->winner == 0)
    if (kxDuelManager* duel = kxGame::Get().owned.duelManager)
      if (duel->GetJudge().HasGoals()) duel->GetJudge().NotifyScm("SCM_RUSH_WIN", false);
  if (kxSndSys* sound = kxSndSys::GetInstance())
    for (int32_t side = 0; side < 2; ++side) sound->StopSideSound(kLoopSideSound, side);
}

void kxRushSpeedCompare::UpdateSettled(kxStateTableTask* task) {
  kxRushSpeedCompare* self = Self(task);
  kxPlayer* w = self->Fighter(self->winner);
  kxPlayer* l = self->Fighter(1 - self->winner);
  if (w == nullptr || l == nullptr) {
    self->Finish();
    return;
  }
  if (self->GetFramesInState() == 5) w->ChangeAction(kWinAction, 0);
  if (l->GetActionManager().GetCurrentId() == 27 || w->GetActionManager().GetCurrentId() == 1) self->Finish();
}

// ---- A draw pushes both apart.

void kxRushSpeedCompare::EnterDraw(kxStateTableTask* task) {
  kxRushSpeedCompare* self = Self(task);
  kxPlayer* i = self->Initiator();
  kxPlayer* o = self->Other();
  if (i != nullptr && o != nullptr) {
    for (kxPlayer* p : {i, o}) p->ChangeAction(kDrawAction, 0);
    const zokxVector3 f = Unit(i->GetFacingShown());
    const zokxVector3 c = CameraCentre(i);
    i->Warp(Along(c, f, -75.0f), f);
    o->Warp(Along(c, f, 75.0f), Negated(f));
    zokxVector3 at = c;
    at.z += 150.0f;
    PlayEffect(kClashEffect, kClashFlags, &at, nullptr);
    kxUiSoundEffectManager::SpawnScaled(kClashLettering, at, 1.0f, 0);
  }
  PlaySound(kDrawSound);
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    for (int32_t side = 0; side < 2; ++side) sound->StopSideSound(kLoopSideSound, side);
    for (kxPlayer* p : {i, o})
      if (p != nullptr) sound->PlayVoice(kDrawVoice, p->GetSide(), 0, p->GetPositionRef());
  }
  self->SetPhase(3);
}

void kxRushSpeedCompare::UpdateDraw(kxStateTableTask* task) {
  kxRushSpeedCompare* self = Self(task);
  if (self->GetFramesInState() > 6) {
    kxCmnScreenManager* screens = GetGameScreenManager();
    kxCmnCameraTable* table = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
    if (kxCmnCameraOperator* camera = table != nullptr ? table->Get(5) : nullptr) camera->useExitTransition = 1;
    self->cameraActive = 0;
  }
  const kxPlayer* i = self->Initiator();
  if (i == nullptr || i->GetActionManager().GetCurrentId() == 1) self->Finish();
}
