// The fighter's side of computer control: the controller's set-up and
// release, the decision step, and what the fighter's code asks of it.
#include <cmath>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "cmn/kxgame.h"

namespace {

// The fighter's command input mode: 0 normal; the practice recorder's
// record, playback and mirror modes hand the fighter to its input. The
// fighter has no command input of its own yet, so the mode is the normal
// one.
bool IsInputModeNormal(const kxPlayer& fighter) {
  (void)fighter;
  return true;
}

// The controller's seed: one draw of the fighter's generator (seeded with
// the battle's seed) with the side mixed in, so that two computer-controlled
// fighters of one seed draw apart.
uint32_t CpuSeed(uint32_t draw, int32_t side) { return draw ^ (0x9E3779B9u * static_cast<uint32_t>(side + 1)); }

}  // namespace

int32_t kxPlayer::SetupCpu() {
  ReleaseCpu();
  cpu = kxNew<kxCpuPlayer>();
  cpu->SeedRandom(CpuSeed(Rand(), GetSide()));
  cpu->Reset();
  cpu->LoadPatterns(this);
  cpu->ApplyModeSettings(this);
  cpuControlled = 1;
  return 1;
}

void kxPlayer::ReleaseCpu() {
  if (cpu == nullptr) return;
  cpu->Release();
  kxDelete(cpu);
  cpu = nullptr;
  cpuControlled = 0;
}

int32_t kxPlayer::DecideCpuAction() {
  if (cpu == nullptr) return 0;
  int32_t requested = 0;
  cpu->Update(this, &requested);
  return requested;
}

kxCpuSequencer* kxPlayer::GetCpu() const {
  if (cpu == nullptr || cpu->IsActive() == 0 || !IsInputModeNormal(*this)) return nullptr;
  return &cpu->GetSequencer();
}

int32_t kxPlayer::IsCpuActive() const {
  if (cpu == nullptr || !IsInputModeNormal(*this)) return 0;
  return cpu->IsActive();
}

void kxPlayer::ReapplyCpuSettings() {
  if (cpu != nullptr) cpu->ApplyModeSettings(this);
}

void kxPlayer::ClearCpuCrouchHold() {
  if (cpu != nullptr) cpu->GetSequencer().ClearCrouchHold();
}

// ---- Condition keys ----

namespace {

constexpr int32_t kActGuardHit = 134;
constexpr int32_t kActJustGuard = 136;

void AddKey(zokxVector<uint32_t>* keys, const kxHashedName& key) { keys->push_back(key.hash); }

// The seven life keys of one ratio (percent), with the given names.
void AddLifeKeys(zokxVector<uint32_t>* keys, float v, const kxHashedName* const names[7]) {
  if (v >= 25.0f) AddKey(keys, *names[0]);
  if (v >= 50.0f) AddKey(keys, *names[1]);
  if (v >= 75.0f) AddKey(keys, *names[2]);
  if (v >= 100.0f) AddKey(keys, *names[3]);
  if (v <= 25.0f) AddKey(keys, *names[4]);
  if (v <= 50.0f) AddKey(keys, *names[5]);
  if (v <= 75.0f) AddKey(keys, *names[6]);
}

}  // namespace

void kxPlayer::EvaluateCpuConditions(zokxVector<uint32_t>* keys) const {
  const kxPlayer* enemy = GetEnemy();

  // Gauges: own "UNDER" keys are strict, the opponent's are not.
  static const kxHashedName kHhOver05("HH_OVER0.5"), kHhOver1("HH_OVER1"), kHhOver2("HH_OVER2"), kHhMax("HH_MAX");
  static const kxHashedName kHhUnder05("HH_UNDER0.5"), kHhUnder1("HH_UNDER1"), kHhUnder2("HH_UNDER2"),
      kHhUnder3("HH_UNDER3");
  static const kxHashedName kOpHhOver1("OPHH_OVER1"), kOpHhOver2("OPHH_OVER2"), kOpHhMax("OPHH_MAX");
  static const kxHashedName kOpHhUnder1("OPHH_UNDER1"), kOpHhUnder2("OPHH_UNDER2");
  static const kxHashedName kHhOverOp("HH_OVER_OP"), kHhEqUnderOp("HH_EQ_UNDER_OP");
  const float g = GetGauge();
  if (g >= 50.0f) AddKey(keys, kHhOver05);
  if (g >= 100.0f) AddKey(keys, kHhOver1);
  if (g >= 200.0f) AddKey(keys, kHhOver2);
  if (g >= 300.0f) AddKey(keys, kHhMax);
  if (g < 50.0f) AddKey(keys, kHhUnder05);
  if (g < 100.0f) AddKey(keys, kHhUnder1);
  if (g < 200.0f) AddKey(keys, kHhUnder2);
  if (g < 300.0f) AddKey(keys, kHhUnder3);
  if (enemy != nullptr) {
    const float o = enemy->GetGauge();
    if (o >= 100.0f) AddKey(keys, kOpHhOver1);
    if (o >= 200.0f) AddKey(keys, kOpHhOver2);
    if (o >= 300.0f) AddKey(keys, kOpHhMax);
    if (o <= 100.0f) AddKey(keys, kOpHhUnder1);
    if (o <= 200.0f) AddKey(keys, kOpHhUnder2);
    AddKey(keys, g > o ? kHhOverOp : kHhEqUnderOp);
  }

  // Life in percent of the maximum.
  static const kxHashedName kHp[7] = {kxHashedName("HP_OVER25"), kxHashedName("HP_OVER50"),  kxHashedName("HP_OVER75"),
                                      kxHashedName("HP_MAX"),    kxHashedName("HP_UNDER25"), kxHashedName("HP_UNDER50"),
                                      kxHashedName("HP_UNDER75")};
  static const kxHashedName kOpHp[7] = {
      kxHashedName("OPHP_OVER25"),  kxHashedName("OPHP_OVER50"),  kxHashedName("OPHP_OVER75"), kxHashedName("OPHP_MAX"),
      kxHashedName("OPHP_UNDER25"), kxHashedName("OPHP_UNDER50"), kxHashedName("OPHP_UNDER75")};
  const kxHashedName* const hp[7] = {&kHp[0], &kHp[1], &kHp[2], &kHp[3], &kHp[4], &kHp[5], &kHp[6]};
  const kxHashedName* const opHp[7] = {&kOpHp[0], &kOpHp[1], &kOpHp[2], &kOpHp[3], &kOpHp[4], &kOpHp[5], &kOpHp[6]};
  AddLifeKeys(keys, 100.0f * GetLifeRatio(), hp);
  if (enemy != nullptr) AddLifeKeys(keys, 100.0f * enemy->GetLifeRatio(), opHp);

  // Distance, also without an opponent.
  EvalCpuDistance(keys);

  // Crouching opponent.
  static const kxHashedName kCrouchOn("CROUCH_ON"), kCrouchOff("CROUCH_OFF");
  if (enemy != nullptr) AddKey(keys, enemy->GetActionManager().IsCurrentActionSet() ? kCrouchOn : kCrouchOff);

  // Result of the fighter's own guard.
  static const kxHashedName kGrdSuccess("GRD_SUCCESS"), kJstGrdSuccess("JST_GRD_SUCCESS"),
      kAfterGrdSuccess("AFTER_GRD_SUCCESS");
  const kxPlayerActionManager& actions = GetActionManager();
  if (actions.GetCurrentId() == kActGuardHit)
    AddKey(keys, kGrdSuccess);
  else if (actions.GetCurrentId() == kActJustGuard)
    AddKey(keys, kJstGrdSuccess);
  else if (actions.GetPrevious().id == kActGuardHit)
    AddKey(keys, kAfterGrdSuccess);

  // Time stop: "mine" is the fighter's side standing in the other side's
  // stop, "theirs" the other side standing in the fighter's.
  static const kxHashedName kStopBoth("TIME_STOP_BOTH"), kStop("TIME_STOP"), kStopped("TIME_STOPPED");
  static const kxHashedName kZepOn("ZEPZEP_ON"), kZepOff("ZEPZEP_OFF");
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) {
    const kxDuelTimeStopManager& stops = duel->GetTimeStopManager();
    const bool mine = stops.IsStopping(1 - GetSide());
    const bool theirs = stops.IsStopping(GetSide());
    if (mine && theirs)
      AddKey(keys, kStopBoth);
    else if (theirs)
      AddKey(keys, kStop);
    else if (mine)
      AddKey(keys, kStopped);
  }
  AddKey(keys, GetStyleWord() != 0 ? kZepOn : kZepOff);
}

void kxPlayer::EvalCpuDistance(zokxVector<uint32_t>* keys) const {
  static const kxHashedName kBelow[5] = {kxHashedName("EN_DIST_BELOW_050"), kxHashedName("EN_DIST_BELOW_100"),
                                         kxHashedName("EN_DIST_BELOW_150"), kxHashedName("EN_DIST_BELOW_200"),
                                         kxHashedName("EN_DIST_BELOW_250")};
  static const kxHashedName kOver[5] = {kxHashedName("EN_DIST_OVER_050"), kxHashedName("EN_DIST_OVER_100"),
                                        kxHashedName("EN_DIST_OVER_150"), kxHashedName("EN_DIST_OVER_200"),
                                        kxHashedName("EN_DIST_OVER_250")};
  float x = 0.0f;
  if (const kxPlayer* enemy = GetEnemy()) {
    const zokxVector3& p = GetPositionRef();
    const zokxVector3& q = enemy->GetPositionRef();
    zokxVector3 d(q.x - p.x, q.y - p.y, q.z - p.z);
    const zokxVector3& up = GetUp();
    const float along = d.x * up.x + d.y * up.y + d.z * up.z;
    d = zokxVector3(d.x - up.x * along, d.y - up.y * along, d.z - up.z * along);
    x = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  }
  for (int i = 0; i < 5; ++i) {
    const float t = 50.0f * static_cast<float>(i + 1);
    if (x <= t) AddKey(keys, kBelow[i]);
    if (x >= t) AddKey(keys, kOver[i]);
  }
}
