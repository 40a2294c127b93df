#include "battle/duelmanager/kxduelmanager.h"

#include <cmath>

#include "battle/duelmanager/kxplayerctrlthread.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/damage/kxdamageexclude.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayerexclude.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpuactionnametable.h"
#include "battle/player/kxplayer/cpu/kxcpucommondata.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/supportchara/kxsupportchara.h"
#include "system/stage/kxstageobjectmanager.h"
#include "network/kxnetmanager.h"

namespace {

using Vec3 = kxDuelManager::Vec3;

Vec3 Flat(const kxPlayer* p) { return Vec3{p->GetPositionRef().x, p->GetPositionRef().y, 0.0f}; }
Vec3 Sub(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Add(Vec3 a, Vec3 b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Scale(Vec3 a, float s) { return Vec3{a.x * s, a.y * s, a.z * s}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
Vec3 Mid(Vec3 a, Vec3 b) { return Scale(Add(a, b), 0.5f); }

// Thread slots: side * 2 + 1 for the support character. Stopping goes side
// 0 fighter, side 1 fighter, side 0 support, side 1 support; waiting goes
// side 0 fighter, side 0 support, side 1 fighter, side 1 support.
constexpr int32_t kStopOrder[4] = {0, 2, 1, 3};
constexpr int32_t kWaitOrder[4] = {0, 1, 2, 3};

}  // namespace

kxDuelManager::kxDuelManager() {
  judge_.SetOwner(this);
  objectManager_.SetOwner(this);
  timerManager_.SetTimeStopManager(&timeStopManager_);
  timeStopManager_.SetOwner(this);
  ResetRound();
  AddTask("kxDuelManager::WaitPlayerTask", kWaitPriorityA, kTaskMask, this, &kxDuelManager::WaitPlayerTask);
  AddTask("kxDuelManager::WaitPlayerTask", kWaitPriorityB, kTaskMask, this, &kxDuelManager::WaitPlayerTask);
  // Traded hits are settled between the fighters' judgement and resolution.
  AddTask("kxDamageExclude::Calculate", kExcludePriority, kTaskMask, &kxDamageExclude::Calculate);
  // Queued player events of one name are arbitrated after the duel update.
  AddTask("kxPlayerExclude::CalculateCtrl", kxPlayerExclude::kPriority, kTaskMask, &kxPlayerExclude::CalculateCtrl);
}

kxDuelManager::~kxDuelManager() {
  StopPlayerCtrlThreads();
  ResetRound();
  speakingLine_.Release();
  ClearSideData();
}

kxPlayer* kxDuelManager::GetPlayer(int32_t side) const {
  return side >= 0 && side < kSideCount ? sides_[side].GetPlayer() : nullptr;
}

kxSupportChara* kxDuelManager::GetSupport(int32_t side) const {
  return side >= 0 && side < kSideCount ? sides_[side].GetSupport() : nullptr;
}

void kxDuelManager::CreateSide(int32_t side, int32_t settingIndex) {
  if (side < 0 || side >= kSideCount) return;
  kxCharaFileSet& fighterFiles = GetFighterFileSet(settingIndex);
  if (fighterFiles.charaId < 1) return;
  const kxDuelInput* setting = param_.GetPlayerParam(side);
  // The side's buttons come from its key profile when playing offline.
  kxNetManager::SetOfflineKeyProfile(side, &setting->GetKeyProfile());
  kxPlayer* fighter = CreateCharacter(side, setting->GetColour(), fighterFiles, false);
  // A fighter whose files are still loading is not made: nothing is added
  // and no support character is made for it.
  if (fighter == nullptr) return;
  sides_[side].AddPlayer(fighter);

  kxCharaFileSet& supportFiles = GetSupportFileSet(settingIndex);
  if (supportFiles.charaId < 1) return;
  kxPlayer* supportFighter = CreateCharacter(side, supportFiles.colour, supportFiles, true);
  if (supportFighter == nullptr) return;
  supportFighter->isSupport = 1;
  supportFighter->MarkAsSupport();
  for (int32_t i = 0; i < kxDuelInput::kRequests; ++i) {
    const kxHealthRequest& r = setting->GetSupportRequests()[i];
    if (r.conditionId != 0) supportFighter->AddHealthRequest(r);
  }
  kxSupportChara* support = new kxSupportChara(supportFighter);
  support->Setup(side);
  sides_[side].SetSupport(support);
}

kxPlayer* kxDuelManager::CreateCharacter(int32_t side, int32_t colour, kxCharaFileSet& files, bool isSupport) {
  if (!files.IsLoaded()) return nullptr;
  kxCharacterBase* created = kxCharacterFactory::Create(files.charaId);
  // A character that is no fighter (or no character at all) is no fighter
  // for the side: nothing is set up on it.
  kxPlayer* chara = IsKindOf<kxPlayer>(created);
  if (chara == nullptr) {
    kxCharacterFactory::Destroy(created);
    return nullptr;
  }
  chara->Setup(files.charaId, side, files.variant, colour, &files, isSupport);
  return chara;
}

void kxDuelManager::StopPlayerCtrlThreads() {
  for (int32_t index : kStopOrder)
    if (threads_[index] != nullptr) threads_[index]->RequestQuit();
  for (int32_t index : kStopOrder) {
    if (threads_[index] == nullptr) continue;
    // A character that outlives its thread runs its steps itself again.
    threads_[index]->GetCharacter()->threaded = 0;
    delete threads_[index];
    threads_[index] = nullptr;
  }
}

void kxDuelManager::DestroySupport(int32_t side) {
  if (side < 0 || side >= kSideCount) return;
  kxSupportChara* support = sides_[side].GetSupport();
  if (support == nullptr) return;
  sides_[side].SetSupport(nullptr);
  support->Release();
  delete support;
}

void kxDuelManager::DestroySide(int32_t side) {
  StopPlayerCtrlThreads();
  if (side < 0 || side >= kSideCount) return;
  DestroySupport(side);
  while (!sides_[side].IsEmpty()) {
    kxPlayer* fighter = sides_[side].GetFirstFighter();
    sides_[side].RemovePlayer(fighter);
    // The other side keeps running until the next bout links it again: its
    // fighter and its support must not go on reading the fighter that goes
    // now.
    for (int32_t other = 0; other < kSideCount; ++other) {
      if (other == side) continue;
      if (kxPlayer* p = GetPlayer(other); p != nullptr && p->enemy == fighter) p->enemy = nullptr;
      if (kxSupportChara* support = GetSupport(other)) support->ForgetOpponent(fighter);
    }
    kxCharacterFactory::Destroy(fighter);
  }
}

void kxDuelManager::LinkEnemies() {
  kxPlayer* p0 = GetPlayer(0);
  kxPlayer* p1 = GetPlayer(1);
  if (p0 == nullptr || p1 == nullptr) return;
  p0->SetEnemy(p1);
  p1->SetEnemy(p0);
  if (kxSupportChara* s = GetSupport(0)) s->SetEnemy(p1);
  if (kxSupportChara* s = GetSupport(1)) s->SetEnemy(p0);
}

void kxDuelManager::PairPlayers() {
  kxPlayer* p0 = GetPlayer(0);
  kxPlayer* p1 = GetPlayer(1);
  if (p0 == nullptr || p1 == nullptr) return;
  p0->ApplyAnmOffsetsTo(p1);
  p1->ApplyAnmOffsetsTo(p0);
  // Each model's attached parts depend on its own character and on the
  // opponent's.
  if (kxGameObjDraw* model = p0->GetModel()) model->SetupSubObjects(p0->GetCharaId(), p1->GetCharaId());
  if (kxGameObjDraw* model = p1->GetModel()) model->SetupSubObjects(p1->GetCharaId(), p0->GetCharaId());
}

void kxDuelManager::ApplySideData() {
  kxPlayer* fighter = GetPlayer(1);
  if (fighter == nullptr) return;
  fighter->LoadCarryOver(carryA_);
  if (kxPlayer* stand = fighter->GetStand()) stand->LoadCarryOver(carryB_);
}

void kxDuelManager::StoreSideData() {
  kxPlayer* fighter = GetPlayer(1);
  if (fighter == nullptr) return;
  fighter->StoreCarryOver(&carryA_);
  if (const kxPlayer* stand = fighter->GetStand()) stand->StoreCarryOver(&carryB_);
}

void kxDuelManager::FinishSides() {
  for (int32_t side = 0; side < kSideCount; ++side) {
    if (kxPlayer* p = GetPlayer(side)) p->FinishBattle();
    if (kxSupportChara* s = GetSupport(side)) s->FinishBattle();
  }
}

void kxDuelManager::SetSpeakingPair(const char* code0, const char* code1) {
  speakingLine_.SetPair(code0, code1, GetPlayer(0));
}

int32_t kxDuelManager::PickSpeakingLine(int32_t kind, const char* code0, const char* code1, int32_t side, bool useSeed,
                                        char* out, size_t size) {
  return speakingLine_.PickLine(kind, code0, code1, side, useSeed, GetPlayer(0), out, size);
}

void kxDuelManager::StartThread(int32_t index, kxPlayer* chara, int32_t side) {
  chara->RegisterTasks();
  chara->threaded = 1;
  kxPlayerCtrlThread* thread = new kxPlayerCtrlThread(chara);
  if (thread->Start(nullptr, 0, "PlayerCtrlThread") != 1) {
    // Without a thread the character runs its steps itself.
    chara->threaded = 0;
    delete thread;
    return;
  }
  thread->SetSide(side);
  threads_[index] = thread;
}

void kxDuelManager::StartPlayerCtrlThreads(int32_t side) {
  if (side < 0 || side >= kSideCount) return;
  kxPlayer* fighter = GetPlayer(side);
  if (GetFighterFileSet(side).charaId >= 1 && fighter != nullptr && threads_[side * 2] == nullptr)
    StartThread(side * 2, fighter, side);
  kxSupportChara* support = GetSupport(side);
  if (GetSupportFileSet(side).charaId >= 1 && support != nullptr && support->GetFighter() != nullptr &&
      threads_[side * 2 + 1] == nullptr) {
    // The body's steps first, then the support's own step after them.
    StartThread(side * 2 + 1, support->GetFighter(), side);
    support->StartCtrl();
  }
}

void kxDuelManager::RequestPlayerStep(int32_t step, int32_t side, bool isSupport) {
  if (side < 0 || side >= kSideCount) return;
  if (kxPlayerCtrlThread* t = threads_[side * 2 + (isSupport ? 1 : 0)]) t->RequestStep(step);
}

void kxDuelManager::WaitForEarlierThreads(const kxPlayerCtrlThread* thread) const {
  int32_t own = -1;
  for (int32_t index = 0; index < kThreads; ++index)
    if (threads_[index] == thread) own = index;
  for (int32_t index = 0; index < own; ++index) {
    if (threads_[index] == nullptr) continue;
    orderWaits_.fetch_add(1);
    threads_[index]->WaitStepFinished();
  }
}

void kxDuelManager::WaitPlayerTask() {
  for (int32_t index : kWaitOrder)
    if (threads_[index] != nullptr) threads_[index]->WaitStep();
  // What the work steps put off (their motion events that reach beyond
  // their own character) runs here on the main thread, side 0's fighter,
  // its support character, then side 1's, whether the steps ran on their
  // threads or inline.
  for (int32_t side = 0; side < kSideCount; ++side) {
    if (kxPlayer* fighter = GetPlayer(side)) fighter->RunDeferredMotionEvents();
    kxSupportChara* support = GetSupport(side);
    if (kxPlayer* body = support != nullptr ? support->GetFighter() : nullptr) body->RunDeferredMotionEvents();
  }
}

void kxDuelManager::Update() {
  judge_.Update();
  objectManager_.Update();
  timeStopManager_.Update();
  UpdateCameraFocus(true);
  param_.Update();
}

void kxDuelManager::ResetRound() {
  for (kxDuelSideSlot& s : sides_) s.ResetLife();
  motionWords = MotionWords();
  judge_.Reset();
  for (auto& side : counters_)
    for (uint16_t& c : side) c = 0;
  // The threads are normally stopped by DestroySide before; any still
  // running are stopped here rather than left running unowned.
  StopPlayerCtrlThreads();
  objectManager_.Reset();
  timeStopManager_.Release();
  timerManager_.Reset();
}

void kxDuelManager::SetupJudge() {
  judge_.Reset();
  const kxDuelRule& rule = param_.GetRule();
  for (const kxDuelJudge::ScmWait& w : rule.firstGoals)
    if (w.id != -1) judge_.AddResultGoal(w);
  for (const kxDuelJudge::ScmWait& w : rule.secondGoals)
    if (w.id != -1) judge_.AddGoal(w);
  judge_.SetRemainingSeconds(rule.timeLimit);
  judge_.SetLimitSeconds(rule.timeLimit);
  for (auto& side : counters_)
    for (uint16_t& c : side) c = 0;
  objectManager_.Setup();
  timeStopManager_.Setup();
  // Both online peers number the duel's skill hits from 0.
  kxGameObjectSkill::ResetHitSerial();
}

void kxDuelManager::SetupCpu() {
  bool any = false;
  for (int32_t side = 0; side < kSideCount; ++side) {
    const kxDuelInput* input = param_.GetPlayerParam(side);
    any = any || (input != nullptr && input->IsCpu());
  }
  if (!any) return;
  kxCpuActionNameTable::Get().Build();
  kxCpuCommonData::Get().Load();
  for (int32_t side = 0; side < kSideCount; ++side) {
    const kxDuelInput* input = param_.GetPlayerParam(side);
    kxPlayer* fighter = GetPlayer(side);
    if (input != nullptr && input->IsCpu() && fighter != nullptr) fighter->SetupCpu();
  }
}

void kxDuelManager::ReleaseCpu() {
  kxCpuCommonData::Get().Clear();
  kxCpuActionNameTable::Get().Clear();
  for (int32_t side = 0; side < kSideCount; ++side)
    if (kxPlayer* fighter = GetPlayer(side)) fighter->ReleaseCpu();
}

void kxDuelManager::Clear() {
  ResetRound();
  // The camera's side points of the battle that ends: the next battle starts
  // from none, as a fresh duel does, so that two peers agree.
  for (int32_t i = 0; i < 2; ++i) current_[i] = target_[i] = previous_[i] = Vec3{};
  for (int32_t side = 0; side < kSideCount; ++side) {
    DestroySide(side);
    GetFighterFileSet(side).Clear();
  }
  GetSupportFileSet(0).Clear();
  GetSupportFileSet(1).Clear();
}

void kxDuelManager::PrepareNextBout(bool keepWinnerSupport) {
  objectManager_.Reset();
  ReleaseCpu();
  const int32_t winner = judge_.GetWinnerSide(false, -1);
  for (int32_t side = 0; side < kSideCount; ++side) {
    if (side != winner) {
      DestroySide(side);
      GetFighterFileSet(side).Clear();
      GetSupportFileSet(side).Clear();
    } else if (!keepWinnerSupport) {
      DestroySupport(side);
      GetSupportFileSet(side).Clear();
    }
  }
}

void kxDuelManager::ClearSideData() {
  carryA_.Clear();
  carryB_.Clear();
}

void kxDuelManager::ResetTimers() {
  timeStopManager_.Setup();
  timerManager_.Reset();
}

int32_t kxDuelManager::GetDuelAxis(Vec3* out) const {
  const Vec3 d = Sub(current_[1], current_[0]);
  const float sq = Dot(d, d);
  if (sq <= 1e-6f) return 0;
  if (out != nullptr) *out = Scale(d, 1.0f / std::sqrt(sq));
  return 1;
}

int32_t kxDuelManager::GetDuelBasis(Vec3* forward, Vec3* side, Vec3* up) const {
  Vec3 axis;
  if (GetDuelAxis(&axis) == 0) return 0;
  if (forward != nullptr) *forward = axis;
  // A quarter turn about z: (x, y) -> (-y, x).
  if (side != nullptr) *side = Vec3{-axis.y, axis.x, axis.z};
  if (up != nullptr) *up = Vec3{0.0f, 0.0f, 1.0f};
  return 1;
}

void kxDuelManager::UpdateSideTargets() {
  const kxPlayer* p0 = GetPlayer(0);
  const kxPlayer* p1 = GetPlayer(1);
  if (p0 == nullptr || p1 == nullptr) return;
  const Vec3 a0 = Flat(p0), a1 = Flat(p1);
  const Vec3 d = Sub(a1, a0);
  const float len = Length(d);
  if (len <= 1.1920929e-7f) return;
  const Vec3 u = Scale(d, 1.0f / len);
  const Vec3 c = Mid(a0, a1);
  const Vec3 a = Sub(c, Scale(u, kPointDistance));
  const Vec3 b = Add(c, Scale(u, kPointDistance));
  Vec3 axis;
  if (GetDuelAxis(&axis) == 0 || Dot(axis, u) >= Dot(axis, Scale(u, -1.0f))) {
    target_[0] = a;
    target_[1] = b;
  } else {
    target_[0] = b;
    target_[1] = a;
  }
}

void kxDuelManager::UpdateCameraFocus(bool snap) {
  const kxPlayer* p0 = GetPlayer(0);
  const kxPlayer* p1 = GetPlayer(1);
  if (p0 != nullptr && p1 != nullptr) {
    if (Length(Sub(Flat(p1), Flat(p0))) <= kFocusHoldDistance) return;
    // A battle direction holds the targets unless its kind keeps following.
    if (!kxBattleDirectionManager::IsDirecting(-1) || kxBattleDirectionManager::IsCameraFocusKept())
      UpdateSideTargets();
  }
  const float rate = snap ? 1.0f : 0.4f;
  for (int32_t i = 0; i < 2; ++i) {
    current_[i] = Add(previous_[i], Scale(Sub(target_[i], previous_[i]), rate));
    previous_[i] = current_[i];
  }
}

void kxDuelManager::ResetSidePoints(bool order) {
  const kxPlayer* p0 = GetPlayer(0);
  const kxPlayer* p1 = GetPlayer(1);
  if (p0 == nullptr || p1 == nullptr) return;
  const Vec3 a0 = Flat(p0), a1 = Flat(p1);
  Vec3 d = order ? Sub(a0, a1) : Sub(a1, a0);
  if (Dot(d, d) == 0.0f) d = Vec3{0.0f, 1.0f, 0.0f};
  const Vec3 u = Scale(d, 1.0f / Length(d));
  const Vec3 c = Mid(a0, a1);
  current_[1] = Add(c, Scale(u, kPointDistance));
  current_[0] = Sub(c, Scale(u, kPointDistance));
  target_[0] = previous_[0] = current_[0];
  target_[1] = previous_[1] = current_[1];
}

void kxDuelManager::UpdateSidePoints() {
  Vec3 axis;
  if (GetDuelAxis(&axis) == 0) return;
  // The stage centre; the origin without a stage object manager.
  Vec3 c{};
  if (const kxStageObjectManager* stages = kxStageObjectManager::Get()) {
    zokxVector3 centre;
    stages->GetCenter(&centre);
    c = Vec3{centre.x, centre.y, centre.z};
  }
  current_[0] = Sub(c, Scale(axis, kPointDistance));
  current_[1] = Add(c, Scale(axis, kPointDistance));
  for (int32_t i = 0; i < 2; ++i) target_[i] = previous_[i] = current_[i];
}
