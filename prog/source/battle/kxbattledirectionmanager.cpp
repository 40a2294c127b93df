#include "battle/kxbattledirectionmanager.h"

#include <algorithm>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxsituationfinish.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgameutil.h"
#include "kxframework.h"
#include "kxtaskmanager.h"
#include "network/kxnetworkwrapper.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "sound/kxsndstagesemanager.h"
#include "sound/kxsndsys.h"
#include "cmn/kxgame.h"

float kxTimeStopScale = 1.0f;

namespace {

kxBattleDirectionManager* g_instance = nullptr;

// Switches 3 to 13 of each kind (switches 0 to 2 are off in every row):
// reset shake, shader off, cancel slow motion, clear freeze, stop round
// timer, hide duel objects, keep camera focus, allow side check, pause stage
// sound, stop opponent sound, stop actor sound.
constexpr int8_t kKindTable[kxBattleDirectionManager::kKindCount][11] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 0 none
    {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},  // 1 battle begin
    {1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0},  // 2 round end
    {1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0},  // 3 round and battle end, end demo
    {0, 1, 1, 1, 0, 1, 0, 0, 1, 0, 1},  // 4 super-attack start
    {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0},  // 5 super-attack start, second form
    {1, 1, 1, 1, 0, 1, 0, 0, 1, 0, 0},  // 6 super-attack cinematic
    {0, 1, 1, 1, 0, 1, 0, 0, 1, 0, 0},  // 7 rush speed compare
    {0, 1, 1, 1, 0, 1, 0, 0, 1, 0, 1},  // 8 time-stop special move
    {1, 1, 1, 1, 0, 1, 0, 0, 1, 0, 1},  // 9
    {1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0},  // 10 revival
    {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},  // 11
    {1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0},  // 12 throw
    {0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0},  // 13 lock damage
    {0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},  // 14 taunt
    {0, 1, 1, 1, 0, 1, 0, 0, 1, 0, 0},  // 15 situation finish
    {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},  // 16 stage gimmick
    {0, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0},  // 17 just guard
    {0, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1},  // 18 gauge cancel
    {0, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1},  // 19 rush compare decided
};

// Kinds that data may name but the table does not hold are refused.
bool IsTableKind(int32_t kind) { return kind >= 1 && kind < kxBattleDirectionManager::kKindCount; }

kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

kxTaskManager* Tasks() { return kxFramework::Get().taskManager; }

void PostWithArgs(const char* name, std::initializer_list<int32_t> values) {
  kxEventArg args[2] = {};
  uint32_t n = 0;
  for (int32_t v : values) args[n++] = kxEventArg{0, static_cast<uint32_t>(v)};
  kxPostEventArgs(name, 0, n, args);
}

void StopSounds(int32_t side, int32_t group) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) {
    sound->StopSideSounds(side, group);
    sound->StopSideVoices(side);
  }
}

}  // namespace

kxBattleDirectionManager::kxBattleDirectionManager() {
  for (int32_t k = 0; k < kKindCount; ++k) {
    records_[k].lead = k == 0 ? -1 : 0;
    for (int32_t s = 0; s < 11; ++s)
      records_[k].switches[kxDirectionKindRecord::kResetCameraShake + s] = kKindTable[k][s];
  }
}

kxBattleDirectionManager::~kxBattleDirectionManager() {
  Reset();
  // Outside an online duel a torn-down battle leaves no block mask behind,
  // whoever pushed it.
  if (!kxNetworkWrapper::IsOnlineDuel())
    if (kxTaskManager* tasks = Tasks()) tasks->ClearBlockMasks();
}

void kxBattleDirectionManager::Create() {
  if (g_instance == nullptr) g_instance = new kxBattleDirectionManager();
}

void kxBattleDirectionManager::Destroy() {
  kxBattleDirectionManager* m = g_instance;
  if (m == nullptr) return;
  // The instance stays reachable while it reverts its kind.
  delete m;
  g_instance = nullptr;
}

kxBattleDirectionManager* kxBattleDirectionManager::Get() { return g_instance; }

const kxDirectionKindRecord& kxBattleDirectionManager::GetRecord(int32_t kind) const {
  return records_[IsTableKind(kind) ? kind : 0];
}

bool kxBattleDirectionManager::Has(int32_t kind, int32_t which) const { return GetRecord(kind).switches[which] != 0; }

void kxBattleDirectionManager::BeginDirection(int32_t actor, int32_t kind) {
  if (g_instance != nullptr) g_instance->Begin(actor, kind);
}

void kxBattleDirectionManager::EndDirection(int32_t kind) {
  if (g_instance != nullptr) g_instance->End(kind);
}

void kxBattleDirectionManager::Begin(int32_t actor, int32_t kind) {
  if (!IsTableKind(kind) || kind == kind_) return;
  if (kind == 4 || kind == 6 || kind == 15) cinematicFlag_ = 1;
  ApplyKind(kind, actor);
  if (kind_ != 0) {
    // Ending the old kind also clears the cinematic flag set above.
    End(kind_);
    if (kind_ != 0) return;
  }
  kind_ = kind;
  actor_ = actor;
  directingFlag_ = 1;
  PostWithArgs("BeginDirection", {kind, actor});
}

void kxBattleDirectionManager::End(int32_t kind) {
  if (!IsTableKind(kind) || kind != kind_) return;
  cinematicFlag_ = 0;
  UndoKind(kind);
  PostWithArgs("EndDirection", {kind});
  kind_ = 0;
  directingFlag_ = 0;
}

void kxBattleDirectionManager::Reset() {
  kxBattleDirectionManager* m = g_instance;
  if (m == nullptr) return;
  if (m->kind_ != 0) m->UndoKind(m->kind_);
  m->kind_ = 0;
  m->directingFlag_ = 0;
}

void kxBattleDirectionManager::ApplyKind(int32_t kind, int32_t actor) {
  const uint32_t mask = (Has(kind, kxDirectionKindRecord::kBlockUpdate) ? 0x2u : 0u) |
                        (Has(kind, kxDirectionKindRecord::kBlockDraw) ? 0x20000u : 0u);
  if (mask != 0)
    if (kxTaskManager* tasks = Tasks()) tasks->PushBlockMask(mask);
  if (Has(kind, kxDirectionKindRecord::kEndSkillObjects)) kxEndAllSkillObjects();
  if (Has(kind, kxDirectionKindRecord::kResetCameraShake))
    if (kxCmnScreenManager* screens = GetGameScreenManager())
      if (kxCmnCameraTable* table = screens->GetCameraTable(0)) table->ResetShakes();
  if (Has(kind, kxDirectionKindRecord::kShaderOff)) kxPostEvent("BeginShaderOffDirection", 0);
  if (kxDuelManager* duel = Duel()) {
    kxDuelTimerManager& timers = duel->GetTimerManager();
    if (Has(kind, kxDirectionKindRecord::kClearFreeze)) timers.ClearFreezes();
    if (Has(kind, kxDirectionKindRecord::kCancelSlowMotion)) timers.CancelSlowMotion();
    if (Has(kind, kxDirectionKindRecord::kHideDuelObjects)) duel->GetObjectManager().HideAll();
  }
  if (Has(kind, kxDirectionKindRecord::kPauseStageSe) && kind != 12) PauseStageSe(1);
  if (Has(kind, kxDirectionKindRecord::kStopOpponentSound)) StopSounds(actor == 0 ? 1 : actor == 1 ? 0 : -1, -1);
  if (Has(kind, kxDirectionKindRecord::kStopActorSound)) StopSounds(actor, 11);
}

void kxBattleDirectionManager::UndoKind(int32_t kind) {
  if (Has(kind, kxDirectionKindRecord::kBlockUpdate) || Has(kind, kxDirectionKindRecord::kBlockDraw))
    if (kxTaskManager* tasks = Tasks()) tasks->PopBlockMask();
  if (Has(kind, kxDirectionKindRecord::kShaderOff)) kxPostEvent("EndShaderOffDirection", 0);
  // Showing items that are shown changes nothing, so every kind shows them.
  if (kxDuelManager* duel = Duel()) duel->GetObjectManager().ShowAll();
  if (Has(kind, kxDirectionKindRecord::kPauseStageSe)) PauseStageSe(0);
}

int32_t kxBattleDirectionManager::GetKind() { return g_instance != nullptr ? g_instance->kind_ : 0; }

int32_t kxBattleDirectionManager::GetActor() {
  return g_instance != nullptr && g_instance->kind_ != 0 ? g_instance->actor_ : -1;
}

bool kxBattleDirectionManager::IsDirecting(int32_t actor) {
  if (g_instance == nullptr || g_instance->kind_ == 0) return false;
  return actor == -1 || g_instance->actor_ == actor;
}

bool kxBattleDirectionManager::IsDirectionKind(int32_t kind, int32_t actor) {
  if (g_instance == nullptr || g_instance->kind_ != kind) return false;
  return actor == -1 || g_instance->actor_ == actor;
}

bool kxBattleDirectionManager::IsRoundTimerStopped() {
  return g_instance != nullptr && g_instance->Has(g_instance->kind_, kxDirectionKindRecord::kStopRoundTimer);
}

bool kxBattleDirectionManager::IsCameraFocusKept() {
  return g_instance != nullptr && g_instance->Has(g_instance->kind_, kxDirectionKindRecord::kKeepCameraFocus);
}

bool kxBattleDirectionManager::IsSideCheckAllowed() {
  return g_instance != nullptr && g_instance->Has(g_instance->kind_, kxDirectionKindRecord::kAllowSideCheck);
}

bool kxBattleDirectionManager::IsSpecialDirection() {
  const int32_t kind = GetKind();
  return kind == 4 || kind == 6 || kind == 15;
}

bool kxBattleDirectionManager::IsCinematic() { return g_instance != nullptr && g_instance->cinematicFlag_ != 0; }

void kxBattleDirectionManager::SetCinematic(int32_t value) {
  if (g_instance != nullptr) g_instance->cinematicFlag_ = value;
}

bool kxBattleDirectionManager::IsDirectingFlagSet() { return g_instance != nullptr && g_instance->directingFlag_ != 0; }

void kxBattleDirectionManager::SetDirectingFlag(int32_t value) {
  if (g_instance != nullptr) g_instance->directingFlag_ = value;
}

bool kxBattleDirectionManager::IsOnlineInfoOff() { return g_instance != nullptr && g_instance->onlineInfoOff_ != 0; }

void kxBattleDirectionManager::SetOnlineInfoOff(int32_t value) {
  if (g_instance != nullptr) g_instance->onlineInfoOff_ = value;
}

int32_t kxBattleDirectionManager::GetRoundStartFlag() {
  return g_instance != nullptr ? g_instance->roundStartFlag_ : 0;
}

void kxBattleDirectionManager::SetRoundStartFlag() {
  if (g_instance != nullptr) g_instance->roundStartFlag_ = 1;
}

void kxBattleDirectionManager::ClearRoundStartFlag() {
  if (g_instance != nullptr) g_instance->roundStartFlag_ = 0;
}

void kxBattleDirectionManager::SetLightRate(float value, int32_t side) {
  kxBattleDirectionManager* m = g_instance;
  if (m == nullptr || side < 0 || side > 1) return;
  m->lightRates_[side] = value;
  kxTimeStopScale = std::min({1.0f, m->lightRates_[0], m->lightRates_[1]});
}

void kxEndAllSkillObjects() {
  zokxVector<kxGameObjectSkill*> objects;
  CollectCharactersBySide(&objects, -1);
  for (kxGameObjectSkill* o : objects) o->RequestEnd();
}

// ---- Side time rates ----

void kxBattleDirectionManager::StartSideRateRamp(int32_t side, float target, int32_t frames) {
  if (g_instance == nullptr || side < 0 || side > 1) return;
  RateRamp& ramp = g_instance->sideRates_[side];
  ramp.target = target;
  if (frames <= 0) {
    ramp.rate = target;
    ramp.step = 0.0f;
    ramp.framesLeft = 0;
    return;
  }
  ramp.step = (target - ramp.rate) / static_cast<float>(frames);
  ramp.framesLeft = frames;
}

float kxBattleDirectionManager::GetSideRate(int32_t side) {
  if (g_instance == nullptr || side < 0 || side > 1) return 1.0f;
  return g_instance->sideRates_[side].rate;
}

void kxBattleDirectionManager::Ctrl() {
  for (RateRamp& ramp : sideRates_) {
    if (ramp.framesLeft <= 0) continue;
    // The last step lands on the target exactly.
    ramp.rate = --ramp.framesLeft == 0 ? ramp.target : ramp.rate + ramp.step;
  }
}
