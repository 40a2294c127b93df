// The fighter's side of computer control: the controller's set-up and
// release, the decision step, and what the fighter's code asks of it.
#include <cmath>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxdamageattribute.h"
#include "battle/player/kxduelplacement.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_throw.h"
#include "battle/player/kxplayer/cpu/kxcpuconditionkeys.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/param/kxmotionrow.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/supportchara/kxsupportchara.h"
#include "cmn/kxgame.h"
#include "system/stage/kxstageobjectmanager.h"
#include "zokxsystem.h"

namespace {

// The fighter's command input mode: normal while its practice recorder is
// idle. Recording (with its countdown) the dummy plays what the player's pad
// does, in playback (with its countdown) the recording, and a fighter held
// to the neutral pad stands still: in each the input drives the fighter, not
// its computer controller.
bool IsInputModeNormal(const kxPlayer& fighter) { return fighter.GetInput().m_recState == kxPlayerInput::kIdle; }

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

constexpr int32_t kActJump = 9;
constexpr int32_t kActGuardHit = 134;
constexpr int32_t kActJustGuard = 136;
constexpr float kSquaredLengthEpsilon = 1.1920929e-7f;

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

float FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return static_cast<float>(rate > 0 ? rate : 30);
}

zokxVector3 Horizontal(const zokxVector3& v) { return zokxVector3(v.x, v.y, 0.0f); }
float Dot2(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y; }
float Length2(const zokxVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// The vertical component of cross(a, b).
float CrossZ(const zokxVector3& a, const zokxVector3& b) { return a.x * b.y - a.y * b.x; }

void AddOpponentAirKeys(const kxPlayer& self, const kxPlayer& enemy, zokxVector<uint32_t>* keys) {
  static const kxHashedName kVert("OP_AIR_VERT"), kEscape("OP_AIR_ESCAPE"), kCome("OP_AIR_COME");
  const kxPlayerActionManager& actions = enemy.GetActionManager();
  if (enemy.groundState != 0 || IsKindOf<kxPlAct_Dmg_Blown>(actions.GetCurrentAction()) != nullptr) return;
  if (actions.GetCurrentId() != kActJump) return;
  // The time in the action counts 3000 units per second: in frames.
  const int32_t unitsPerFrame = static_cast<int32_t>(3000.0f / FrameRate());
  if (unitsPerFrame <= 0 || actions.GetClock() / unitsPerFrame <= 1) return;
  const zokxVector3 u = Horizontal(enemy.GetMovement().displacement);
  if (std::fabs(u.x) <= 0.1f && std::fabs(u.y) <= 0.1f) {
    AddKey(keys, kVert);
    return;
  }
  zokxVector3 t = Horizontal(enemy.GetPositionRef());
  const zokxVector3& own = self.GetPositionRef();
  t = zokxVector3(t.x - own.x, t.y - own.y, 0.0f);
  const float tt = Dot2(t, t);
  t = tt <= kSquaredLengthEpsilon ? zokxVector3(1.0f, 0.0f, 0.0f)
                                  : zokxVector3(t.x / std::sqrt(tt), t.y / std::sqrt(tt), 0.0f);
  const float ul = Length2(u);
  const zokxVector3 un(u.x / ul, u.y / ul, 0.0f);
  AddKey(keys, Dot2(t, un) >= -0.70710677f ? kEscape : kCome);
}

// One key per item kind the fighter looks for: where the nearest lying item
// of the kind is from the fighter.
void AddItemKeys(const kxPlayer& self, const kxDuelManager& duel, zokxVector<uint32_t>* keys) {
  static const kxHashedName kPickup("ITM_PICKUPPOS"), kFront("ITM_FRONT"), kBack("ITM_BACK"), kFrontS("ITM_FRONT_S"),
      kBackS("ITM_BACK_S"), kFar("ITM_FAR"), kNear("ITM_NEAR");
  const kxDuelObjectManager& items = duel.GetObjectManager();
  const kxHealthManager* health = self.GetHealthManager();
  const zokxVector3& own = self.GetPositionRef();
  for (int32_t kind = 0; kind < 2; ++kind) {
    const bool wanted =
        self.itemStock.GetFlag(kind) != 0 || (kind == 1 && health != nullptr && health->IsConditionActive(0));
    if (!wanted) continue;
    int32_t index = -1;
    zokxVector3 at;
    if (items.FindNearest(kind, own, &index) == 0 || items.GetItemPosition(kind, index, &at) == 0) continue;
    if (items.IsInReach(kind, own, index, false) != 0) {
      AddKey(keys, kPickup);
      continue;
    }
    // Zero when the sides' reference points coincide.
    zokxVector3 axis(0.0f, 0.0f, 0.0f);
    kxPlayer::GetDuelAxis(axis);
    if (self.GetFacing() == 0) axis = zokxVector3(-axis.x, -axis.y, -axis.z);
    const zokxVector3 d(at.x - own.x, at.y - own.y, 0.0f);
    const float h = Dot2(d, axis);
    const float lateral = Length2(zokxVector3(d.x - axis.x * h, d.y - axis.y * h, 0.0f));
    const float r = items.GetPickupRadius(kind);
    if (lateral < r - 1.0f) {
      if (std::fabs(h) >= r + 50.0f)
        AddKey(keys, h > 0.0f ? kFront : kBack);
      else
        AddKey(keys, h > 0.0f ? kFrontS : kBackS);
    } else {
      AddKey(keys, (self.GetFacing() == 0) == (CrossZ(d, axis) >= 0.0f) ? kFar : kNear);
    }
  }
}

// The stage gimmick's danger area and its goal point within 500.
void AddGimmickKeys(const kxPlayer& self, const kxStageObjectManager& stages, zokxVector<uint32_t>* keys) {
  static const kxHashedName kInDanger("GMK_IN_DNG"), kFront("GMK_GP_FRONT"), kBack("GMK_GP_BACK"), kFar("GMK_GP_FAR"),
      kNear("GMK_GP_NEAR");
  if (stages.IsInGimmickDanger(self.GetPositionRef()) != 0) AddKey(keys, kInDanger);
  zokxVector3 point;
  if (stages.GetGimmickPoint(&point) == 0) return;
  kxDuelPointPlacement at;
  self.LocatePoint(point, 500.0f, &at);
  if (at.within == 0) return;
  AddKey(keys, at.ahead != 0 ? kFront : kBack);
  AddKey(keys, at.farSide != 0 ? kFar : kNear);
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

  // An opponent that has been in a jump for more than a duel frame: still
  // in the air, moving away or coming at the fighter.
  if (enemy != nullptr) AddOpponentAirKeys(*this, *enemy, keys);

  // Distance, also without an opponent.
  EvalCpuDistance(keys);

  // Crouching opponent.
  static const kxHashedName kCrouchOn("CROUCH_ON"), kCrouchOff("CROUCH_OFF");
  if (enemy != nullptr) AddKey(keys, enemy->GetActionManager().IsCurrentActionSet() ? kCrouchOn : kCrouchOff);

  // Enemy objects on the duel line.
  static const kxHashedName kDngNearTrap("DNG_SKL_NEAR_TRAP"), kDngNear("DNG_SKL_NEAR"), kDngMiddle("DNG_SKL_MIDDLE"),
      kDngFar("DNG_SKL_FAR"), kDngNone("DNG_SKL_NONE"), kDngMidTrap("DNG_SKL_MID_TRAP"),
      kDngNoTrap("DNG_TRAP_NOT_EXIST_MIDDLE");
  int32_t near = 0, middle = 0, far = 0, trapNear = 0, trapFar = 0;
  ScanDanger(&near, &middle, &far, &trapNear, &trapFar);
  if (trapNear != 0) AddKey(keys, kDngNearTrap);
  if (near != 0) AddKey(keys, kDngNear);
  if (middle != 0) AddKey(keys, kDngMiddle);
  if (far != 0) AddKey(keys, kDngFar);
  if (trapNear == 0 && near == 0 && middle == 0 && far == 0) AddKey(keys, kDngNone);
  AddKey(keys, trapFar != 0 ? kDngMidTrap : kDngNoTrap);

  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr) AddItemKeys(*this, *duel, keys);
  if (const kxStageObjectManager* stages = kxStageObjectManager::Get()) AddGimmickKeys(*this, *stages, keys);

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
  if (duel != nullptr) {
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

void kxAppendCpuDistanceKeys(float distance, zokxVector<uint32_t>* keys) {
  static const kxHashedName kBelow[5] = {kxHashedName("EN_DIST_BELOW_050"), kxHashedName("EN_DIST_BELOW_100"),
                                         kxHashedName("EN_DIST_BELOW_150"), kxHashedName("EN_DIST_BELOW_200"),
                                         kxHashedName("EN_DIST_BELOW_250")};
  static const kxHashedName kOver[5] = {kxHashedName("EN_DIST_OVER_050"), kxHashedName("EN_DIST_OVER_100"),
                                        kxHashedName("EN_DIST_OVER_150"), kxHashedName("EN_DIST_OVER_200"),
                                        kxHashedName("EN_DIST_OVER_250")};
  for (int i = 0; i < 5; ++i) {
    const float t = 50.0f * static_cast<float>(i + 1);
    if (distance <= t) AddKey(keys, kBelow[i]);
    if (distance >= t) AddKey(keys, kOver[i]);
  }
}

void kxPlayer::EvalCpuDistance(zokxVector<uint32_t>* keys) const {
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
  kxAppendCpuDistanceKeys(x, keys);
}

// ---- Placement on the duel line ----

void kxPlayer::LocateOnDuelLine(const zokxVector3& point, float halfWidth, float nearLimit, float farLimit,
                                kxDuelLinePlacement* out) const {
  if (out == nullptr) return;
  *out = kxDuelLinePlacement();
  ClassifyPointInLane(point, halfWidth, nearLimit, farLimit, &out->ahead, &out->behind, &out->farSide, &out->nearSide,
                      &out->inside, &out->withinFar, &out->withinNear, &out->outside);
}

void kxPlayer::LocatePoint(const zokxVector3& point, float radius, kxDuelPointPlacement* out) const {
  if (out == nullptr) return;
  *out = kxDuelPointPlacement();
  ClassifyPoint(point, radius, &out->ahead, &out->behind, &out->farSide, &out->nearSide, &out->within, &out->beyond);
}

// ---- Threat tests ----

void kxPlayer::ScanDanger(int32_t* near, int32_t* middle, int32_t* far, int32_t* trapNear, int32_t* trapFar) const {
  if (near == nullptr || middle == nullptr || far == nullptr || trapNear == nullptr || trapFar == nullptr) return;
  *near = *middle = *far = *trapNear = *trapFar = 0;
  float nearLimit = 200.0f;
  float farLimit = 500.0f;
  if (const kxCpuSequencer* seq = GetCpu()) {
    float n = 0.0f, f = 0.0f;
    if (seq->GetIntervals(&n, &f) != 0) {
      nearLimit = n;
      farLimit = f;
    }
  }
  constexpr float kHalfWidth = 150.0f;
  bool supportSeen = false;
  zokxVector<kxGameObjectSkill*> objects;
  CollectCharactersBySide(&objects, -1);
  for (const kxGameObjectSkill* object : objects) {
    if (object == nullptr || object->side == GetSide()) continue;
    const zokxVector3& v = object->velocity;
    const bool moving = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) >= 0.1f;
    kxDuelLinePlacement at;
    LocateOnDuelLine(object->GetPositionRef(), kHalfWidth, nearLimit, farLimit, &at);
    if (at.ahead != 0) {
      if (!moving) {
        if (at.withinNear != 0) *trapNear = 1;
        if (at.withinFar != 0) *trapFar = 1;
      } else if (at.withinNear != 0) {
        *near = 1;
      } else if (at.withinFar != 0) {
        *middle = 1;
      } else if (at.inside != 0) {
        *far = 1;
      }
    }
    const kxPlayer* owner = IsKindOf<const kxPlayer>(object->GetOwner());
    if (owner != nullptr && owner->IsSupportFighter()) supportSeen = true;
  }
  // The enemy's support character counts as a moving threat of its own
  // unless its objects were already seen.
  if (supportSeen) return;
  const kxSupportChara* support = kxGame::GetDuelSupportChara(1 - GetSide());
  if (support == nullptr || !support->IsAttacking()) return;
  kxDuelLinePlacement at;
  LocateOnDuelLine(support->GetPosition(), kHalfWidth, nearLimit, farLimit, &at);
  if (at.ahead == 0) return;
  if (at.withinNear != 0)
    *near = 1;
  else if (at.withinFar != 0)
    *middle = 1;
  else if (at.inside != 0)
    *far = 1;
}

int32_t kxPlayer::IsEnemyAttackComing(int32_t window, int32_t* low) const {
  int32_t lowLocal = 0;
  int32_t& isLow = low != nullptr ? *low : lowLocal;
  isLow = 0;
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return 0;
  zokxVector<kxAttackTiming> coming;
  enemy->CollectAttackTiming(&coming, window);
  if (coming.empty()) return 0;
  // The first attack's class decides whether it must be guarded low.
  if (const kxDamageSpec* damage = coming.front().damage)
    isLow = GetAttackKindAttributes(damage->attributePreset).Has(4) ? 1 : 0;
  return 1;
}

namespace {

// The events of a character's current animation: the fighter's own answer
// when it keeps them itself, else the row of its motion table.
const kxMotionEventRecord* CurrentEvents(const kxPlayer& character, int32_t* count) {
  const int32_t anm = character.GetCurrentAnmId();
  *count = 0;
  const kxMotionEventRecord* events = character.GetAnmMotionEvents(anm, count);
  if (events != nullptr && *count > 0) return events;
  const kxMotionRow* row = character.GetAnmRecord(anm, 0);
  if (row == nullptr || row->events == nullptr || row->eventCount <= 0) {
    *count = 0;
    return nullptr;
  }
  *count = row->eventCount;
  return row->events;
}

// Whether a throw hit of the character's current animation that starts
// within 5 duel ticks reaches `dist`, measured from `enemy` along its facing.
bool ThrowReaches(const kxPlayer& character, const kxPlayer& enemy, float dist, float width) {
  constexpr int32_t kHitEvent = 32;
  constexpr int32_t kThrowDamageKind = 7;
  int32_t count = 0;
  const kxMotionEventRecord* events = CurrentEvents(character, &count);
  if (events == nullptr) return false;
  const float k = FrameRate() / 30.0f;
  const int32_t now = character.GetCurrentAnmFrame();
  for (int32_t i = 0; i < count; ++i) {
    const kxMotionEventRecord& event = events[i];
    if (static_cast<int32_t>(static_cast<float>(event.frame) * k) > now - static_cast<int32_t>(-5.0f * k)) continue;
    if (event.kind != kHitEvent || event.damage == nullptr) continue;
    const kxDamageParamRow* param = GetDamageParam(event.damage->damageId);
    if (param == nullptr || param->reactionKind != kThrowDamageKind) continue;
    char name[sizeof event.text + 1] = {};
    std::memcpy(name, event.text, sizeof event.text);
    zokxVector3 o;
    if (!character.GetCoordPosition(&o, name) && !character.HasModelPosition(&o, name)) continue;
    zokxVector3 f = Horizontal(enemy.GetFacingShown());
    const float ff = Dot2(f, f);
    if (ff < kSquaredLengthEpsilon) continue;
    f = zokxVector3(f.x / std::sqrt(ff), f.y / std::sqrt(ff), 0.0f);
    const zokxVector3& e = enemy.GetPositionRef();
    // The hit shape's offset along the facing (a3) and its length (a0).
    const float reach = static_cast<float>(event.a3) + Dot2(zokxVector3(o.x - e.x, o.y - e.y, 0.0f), f) +
                        static_cast<float>(event.a0) + width + 1.0f;
    if (dist <= reach) return true;
  }
  return false;
}

}  // namespace

int32_t kxPlayer::IsEnemyThrowInReach() const {
  const kxPlayer* enemy = GetEnemy();
  if (enemy == nullptr) return 0;
  if (IsKindOf<kxPlAct_Throw>(enemy->GetActionManager().GetCurrentAction()) == nullptr) return 0;
  const zokxVector3& e = enemy->GetPositionRef();
  const zokxVector3& own = GetPositionRef();
  const float dist = Length2(zokxVector3(e.x - own.x, e.y - own.y, 0.0f));
  const float width = GetParamWidth();
  if (ThrowReaches(*enemy, *enemy, dist, width)) return 1;
  const kxPlayer* stand = enemy->GetStand();
  return stand != nullptr && ThrowReaches(*stand, *enemy, dist, width) ? 1 : 0;
}
