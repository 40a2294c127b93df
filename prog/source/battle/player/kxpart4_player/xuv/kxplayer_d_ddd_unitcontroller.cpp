#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd_unitcontroller.h"

#include <cmath>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart4_player/xuv/kxplayer_d_ddd.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_normalattack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillactorservices.h"
#include "cmn/kxgame.h"
#include "model/zokxtransformnode.h"
#include "zokxsystem.h"

namespace {

constexpr float kMinLength = 1.1920929e-7f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

zokxVector3 Add(const zokxVector3& a, const zokxVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
zokxVector3 Mul(const zokxVector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Len(const zokxVector3& a) { return std::sqrt(Dot(a, a)); }
zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
zokxVector3 Normalised(const zokxVector3& a) {
  const float l = Len(a);
  return l > kMinLength ? Mul(a, 1.0f / l) : a;
}
// `v` turned by `degrees` about the unit axis `k` (Rodrigues).
zokxVector3 Rotate(const zokxVector3& v, const zokxVector3& k, float degrees) {
  const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
  return Add(Add(Mul(v, c), Mul(Cross(k, v), s)), Mul(k, Dot(k, v) * (1.0f - c)));
}

float FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() > 0 ? static_cast<float>(system->GetFrameRate()) : 30.0f;
}

const zokxVector3 kSoldierOffsets[18] = {
    {100, 0, 0},   {70, 20, 0},  {70, -20, 0},  {40, 40, 0},   {40, 0, 0},     {40, -40, 0},
    {40, 100, 0},  {10, 120, 0}, {10, 80, 0},   {-20, 140, 0}, {-20, 100, 0},  {-20, 60, 0},
    {40, -100, 0}, {10, -80, 0}, {10, -120, 0}, {-20, -60, 0}, {-20, -100, 0}, {-20, -140, 0},
};
const zokxVector3 kTankOffsets[3] = {{40, 0, 0}, {20, 40, 0}, {-10, -40, 0}};
const zokxVector3 kHeliOffsets[2] = {{30, 20, 0}, {-10, -20, 0}};

// The aura words: effect names, slot, group and squad.
struct Aura {
  const char* name;
  const char* waitName;
  int32_t slot;
  int32_t waitSlot;
  int32_t group;
  int32_t squad;  // 0-2, -1 the whole group
};
const Aura kAuras[kxPlayer_D_DDD_UnitController::kAuraCount] = {
    {"ARMY1", nullptr, 306, 0, 0, 0},       {"ARMY2", nullptr, 306, 0, 0, 1},
    {"ARMY3", nullptr, 306, 0, 0, 2},       {"TANK", "TANK_WAIT", 314, 315, 1, -1},
    {"HELI", "HELI_WAIT", 307, 308, 2, -1}, {"HELI_ACC1", nullptr, 313, 0, 2, 0},
    {"HELI_ACC2", nullptr, 313, 0, 2, 1},
};
constexpr const char* kHeliCoord = "4ziw01heli2t0 body";
constexpr const char* kAppearNames[5] = {"DEF_S1", "DEF_S2", "DEF_S3", "DEF_S4", "DEF_S5"};
constexpr int32_t kAppearSlot = 51;
constexpr int32_t kVanishSlot = 52;

// Holding with orders: the wait auras show.
bool IsHolding(int32_t state) { return state == 10 || state == 11; }

}  // namespace

kxPlayer_D_DDD_UnitController::kxPlayer_D_DDD_UnitController(kxPlayer_D_DDD* fighter) : owner(fighter) {
  for (zokxVector<kxPlayer_D_DDD_UnitOrder>& queue : orders) queue.reserve(8);
  liveChecks.reserve(32);
}

zokxVector3 kxPlayer_D_DDD_UnitController::FormationOffset(int32_t unitIndex) {
  if (unitIndex < 0 || unitIndex >= kUnitCount) return {0, 0, 0};
  if (unitIndex < 18) return kSoldierOffsets[unitIndex];
  if (unitIndex < 21) return kTankOffsets[unitIndex - 18];
  return kHeliOffsets[unitIndex - 21];
}

kxGameObjectSkill* kxPlayer_D_DDD_UnitController::FindUnitObject(int32_t unitIndex) const {
  const int32_t id = units[unitIndex].skillObjectId;
  return id >= 0 ? FindSkillObject(id) : nullptr;
}

bool kxPlayer_D_DDD_UnitController::IsObjectGone(int32_t id) const {
  const kxGameObjectSkill* object = id >= 0 ? FindSkillObject(id) : nullptr;
  return object == nullptr || object->removalRequested != 0;
}

void kxPlayer_D_DDD_UnitController::RefreshFacing() {
  zokxVector3 d = owner->GetFacingTarget();
  d.z = 0.0f;
  facing = Len(d) > kMinLength ? Normalised(d) : d;
}

void kxPlayer_D_DDD_UnitController::ResetUnits() {
  RefreshFacing();
  for (kxPlayer_D_DDD_Unit& u : units) {
    u.skillObjectId = -1;
    u.position = owner->GetPositionRef();
    u.savedPosition = u.position;
    u.direction = owner->GetFacingTarget();
    u.displayed = 0;
  }
  for (int32_t g = 0; g < kGroupCount; ++g) {
    groupState[g] = kReset;
    moveState[g] = prevMoveState[g] = 0;
    moveTime[g] = 0.0f;
    lastSkillId[g] = -1;
  }
  for (int32_t& word : effectState) word = 0;
}

zokxVector3 kxPlayer_D_DDD_UnitController::FormationPoint(const zokxVector3& offset) const {
  zokxVector3 forward = facing, up(0.0f, 0.0f, 1.0f);
  if (Len(facing) <= 0.0f) {
    if (const zokxTransformNode* trall = owner->FindCoord("trall")) {
      const zokxMatrix44 m = trall->GetWorldMatrix();
      forward = Mul(m.GetAxisY(), -1.0f);
      up = m.GetAxisZ();
    } else {
      forward = zokxVector3(1.0f, 0.0f, 0.0f);
    }
  }
  zokxVector3 side = Cross(up, forward);
  if (owner->GetModelFlip() != 0) side = Mul(side, -1.0f);
  const zokxVector3 planar = Add(Mul(forward, offset.x), Mul(side, offset.y));
  const zokxVector3 base = owner->GetPositionRef();
  return {base.x + planar.x, base.y + planar.y, base.z + (Mul(up, offset.z)).z};
}

void kxPlayer_D_DDD_UnitController::MoveToFormation(int32_t group) {
  const bool duelFrame = kxGame::IsEvenDuelFrame();
  float step = 1000.0f;
  if (duelFrame) step = step * 30.0f / FrameRate();
  const int32_t first = FirstUnit(group), count = GroupSize(group);
  zokxVector3 lastDelta(0, 0, 0);
  for (int32_t i = first; i < first + count; ++i) {
    zokxVector3 target = FormationPoint(FormationOffset(i));
    if (group != kHelis) target.z = 0.0f;
    kxPlayer_D_DDD_Unit& u = units[i];
    const zokxVector3 d = Sub(target, u.position);
    u.position = Len(d) >= step ? Add(u.position, Mul(Normalised(d), step)) : target;
    lastDelta = d;
  }
  prevMoveState[group] = moveState[group];
  const float threshold = group == kSoldiers && !duelFrame ? 3.0f : 90.0f / FrameRate();
  if (Len(lastDelta) >= threshold)
    moveState[group] = Dot(lastDelta, units[first].direction) >= 0.0f ? 1 : 2;
  else
    moveState[group] = 0;
}

void kxPlayer_D_DDD_UnitController::SetUnitDisplayed(int32_t unitIndex, int32_t flag) {
  kxPlayer_D_DDD_Unit& u = units[unitIndex];
  u.displayed = flag != 0 ? 1 : 0;
  if (kxGameObjectSkill* object = FindUnitObject(unitIndex)) {
    if (u.displayed != 0)
      object->Show();
    else
      object->Hide();
  }
}

void kxPlayer_D_DDD_UnitController::ShowGroup(int32_t group, int32_t first, int32_t last) {
  const int32_t base = FirstUnit(group);
  if (first < 0) first = 0;
  if (last < 0) last = GroupSize(group) - 1;
  for (int32_t i = first; i <= last; ++i) SetUnitDisplayed(base + i, 1);
}

void kxPlayer_D_DDD_UnitController::HideGroup(int32_t group, int32_t first, int32_t last) {
  const int32_t base = FirstUnit(group);
  if (first < 0) first = 0;
  if (last < 0) last = GroupSize(group) - 1;
  for (int32_t i = first; i <= last; ++i) SetUnitDisplayed(base + i, 0);
}

void kxPlayer_D_DDD_UnitController::SetGroupState(int32_t group, int32_t state) {
  if (groupState[group] == state) return;
  if (groupState[group] == kHidden) ShowGroup(group);
  groupState[group] = state;
}

zokxVector3 kxPlayer_D_DDD_UnitController::GroupCentre(int32_t group, int32_t first, int32_t last) const {
  const int32_t base = FirstUnit(group);
  if (group == kHelis) {
    // Between the two helicopters, a little above their bodies.
    zokxVector3 mid = Mul(Add(units[base].position, units[base + 1].position), 0.5f);
    mid.z += 9.0f;
    return mid;
  }
  if (first < 0) first = 0;
  if (last < 0) last = GroupSize(group) - 1;
  zokxVector3 sum(0, 0, 0);
  for (int32_t i = first; i <= last; ++i) sum = Add(sum, units[base + i].position);
  return Mul(sum, 1.0f / static_cast<float>(last - first + 1));
}

bool kxPlayer_D_DDD_UnitController::EffectsShown() const {
  if (owner->GetModel() == nullptr) return false;
  for (int32_t kind : {1, 2, 3, 4, 6})
    if (kxBattleDirectionManager::IsDirectionKind(kind, -1)) return false;
  return true;
}

void kxPlayer_D_DDD_UnitController::StartAura(int32_t group, int32_t squad) {
  kxCharacterEffect* effects = owner->GetEffects();
  for (int32_t a = 0; a < kAuraCount; ++a) {
    const Aura& aura = kAuras[a];
    if (aura.group != group || effectState[a] != 0) continue;
    if (group == kSoldiers && squad >= 4 && aura.squad != squad - 4) continue;
    kxEffectRequest request;
    request.hasPosition = 1;
    if (group == kSoldiers)
      request.position = GroupCentre(kSoldiers, aura.squad * 6, aura.squad * 6 + 5);
    else if (group == kTanks)
      request.position = GroupCentre(kTanks);
    else
      request.position = GroupCentre(kHelis);
    if (a >= 5) {
      // The helicopter lights sit on the body coordinate.
      effects->StopByName(aura.name, 0);
      if (owner->FindCoord(kHeliCoord) == nullptr) continue;
    }
    effects->Play(aura.slot, aura.name, request);
    if (aura.waitName != nullptr) effects->Play(aura.waitSlot, aura.waitName, request);
    effectState[a] = 3;
  }
}

void kxPlayer_D_DDD_UnitController::StopAura(int32_t group, int32_t fade, int32_t squad) {
  kxCharacterEffect* effects = owner->GetEffects();
  for (int32_t a = 0; a < kAuraCount; ++a) {
    const Aura& aura = kAuras[a];
    if (aura.group != group) continue;
    if (group == kSoldiers && squad >= 4 && aura.squad != squad - 4) continue;
    const int32_t f = a >= 5 ? 0 : fade;
    effects->StopByName(aura.name, f);
    if (aura.waitName != nullptr) effects->StopByName(aura.waitName, f);
    effectState[a] = 0;
  }
}

void kxPlayer_D_DDD_UnitController::PlayAppearEffect(int32_t group, int32_t squad) {
  if (!EffectsShown()) return;
  kxCharacterEffect* effects = owner->GetEffects();
  auto play = [&](int32_t nameIndex, const zokxVector3& at) {
    kxEffectRequest request;
    request.hasPosition = 1;
    request.position = at;
    request.hasScale = 1;
    request.scale = zokxVector3(0.7f, 0.7f, 0.7f);
    effects->Play(kAppearSlot, kAppearNames[nameIndex], request);
  };
  if (group == kSoldiers) {
    for (int32_t s = 0; s < 3; ++s)
      if (squad < 4 || squad - 4 == s) play(s, GroupCentre(kSoldiers, s * 6, s * 6 + 5));
  } else {
    play(group == kTanks ? 3 : 4, GroupCentre(group));
  }
}

void kxPlayer_D_DDD_UnitController::PlayVanishEffect(int32_t group, int32_t squad) {
  if (!EffectsShown()) return;
  kxCharacterEffect* effects = owner->GetEffects();
  auto play = [&](const zokxVector3& at) {
    kxEffectRequest request;
    request.hasPosition = 1;
    request.position = at;
    effects->Play(kVanishSlot, "DEF", request);
  };
  if (group == kSoldiers) {
    for (int32_t s = 0; s < 3; ++s)
      if (squad < 4 || squad - 4 == s) play(GroupCentre(kSoldiers, s * 6, s * 6 + 5));
  } else {
    play(GroupCentre(group));
  }
}

void kxPlayer_D_DDD_UnitController::SelectUnitEvent(int32_t group) {
  if (!kxGame::IsEvenDuelFrame()) return;
  const kxPlayerActionManager& m = owner->GetActionManager();
  const int32_t action = m.GetCurrentId();
  const int32_t anm = owner->GetCurrentAnmId();
  int32_t event = -2;  // -2 undecided, -1 none
  if (group == kHelis && anm != 46 && anm != 41 && anm != 183 && anm >= 202 && anm <= 205) event = 1;
  if (event == -2) {
    switch (action) {
      case 3: event = anm == 72 ? 2 : anm == 73 ? 3 : -1; break;
      case 5: event = 2; break;
      case 6: event = 3; break;
      case 7: event = m.GetClockFrames() <= 1 ? (anm == 90 ? 4 : anm == 91 ? 5 : -1) : -1; break;
      case 9: event = anm == 107 ? 2 : anm == 108 ? 3 : -1; break;
      case 12: event = 0; break;
      case 136:
      case 138: event = 4; break;
      case 49:
      case 50:
      case 51:
        if (owner->IsOnGround() == 0) event = -1;
        break;
      default: break;
    }
  }
  if (event == -2) {
    const bool reacts = group == kHelis || IsKindOf<kxPlAct_SpecialMove>(m.GetCurrentAction()) != nullptr ||
                        (prevMoveState[group] == 0 && moveState[group] != 0) || moveTime[group] >= 5.0f;
    event = reacts ? (moveState[group] == 1 ? 2 : moveState[group] == 2 ? 3 : 0) : -1;
  }
  if (event < 0) return;
  const int32_t first = FirstUnit(group);
  for (int32_t i = first; i < first + GroupSize(group); ++i)
    if (kxGameObjectSkill* object = FindUnitObject(i)) object->FireEvent(event);
  moveTime[group] = 0.0f;
}

void kxPlayer_D_DDD_UnitController::FaceOpponentFromWaitPoint(int32_t group) {
  const kxPlayer* enemy = owner->GetEnemy();
  if (enemy == nullptr) return;
  zokxVector3 d = Sub(enemy->GetPositionRef(), waitPoint);
  d.z = 0.0f;
  if (Len(d) < kMinLength) return;
  d = Normalised(d);
  const int32_t first = FirstUnit(group);
  for (int32_t i = first; i < first + GroupSize(group); ++i) units[i].direction = d;
}

void kxPlayer_D_DDD_UnitController::Update() {
  RefreshFacing();
  for (kxPlayer_D_DDD_Unit& u : units) u.direction = facing;
  const bool duelFrame = kxGame::IsEvenDuelFrame();
  if (FrameRate() >= 60.0f && kxGame::BothPlayersReady()) {
    for (kxPlayer_D_DDD_Unit& u : units) {
      if (duelFrame)
        u.savedPosition = u.position;
      else
        u.position = u.savedPosition;
    }
  }
  const bool ticking = duelFrame && !owner->IsInHitStop() && !owner->IsHitStopPending();
  auto ran = [&](int32_t unitIndex) {
    const kxGameObjectSkill* object = FindUnitObject(unitIndex);
    return object == nullptr || object->timeStopFrozen == 0;
  };
  const bool soldiersRan = ran(0);
  const bool vehiclesRan = ran(18) && units[18].displayed != 0 && units[21].displayed != 0;
  if (ticking && soldiersRan) moveTime[kSoldiers] += 1.0f;
  if (ticking && vehiclesRan) moveTime[kTanks] += 1.0f, moveTime[kHelis] += 1.0f;

  for (int32_t g = 0; g < kGroupCount; ++g) {
    switch (groupState[g]) {
      case kReset:
      case kFollow:
      case kAttack:
        SelectUnitEvent(g);
        MoveToFormation(g);
        break;
      case kHidden:
        MoveToFormation(g);
        HideGroup(g);
        break;
      case kRecall:
        if (g == kSoldiers) break;
        MoveToFormation(g);
        ShowGroup(g);
        SetGroupState(g, kFollow);
        StartAura(g);
        PlayAppearEffect(g);
        break;
      case kHold:
      case kHoldReady:
      case kHoldAttack:
        if (g != kSoldiers) FaceOpponentFromWaitPoint(g);
        break;
      default: break;
    }
  }

  if (ticking) {
    const float rate = owner->GetSpeedRate();
    for (int32_t g = 0; g < kGroupCount; ++g) {
      if (!(g == kSoldiers ? soldiersRan : vehiclesRan)) continue;
      zokxVector<kxPlayer_D_DDD_UnitOrder>& queue = orders[g];
      for (size_t i = 0; i < queue.size();) {
        queue[i].delay -= rate;
        if (queue[i].delay <= 0.0f) {
          const kxPlayer_D_DDD_UnitOrder due = queue[i];
          queue.erase(queue.begin() + static_cast<ptrdiff_t>(i));
          FireUnitOrder(due);
        } else {
          ++i;
        }
      }
    }
  }
  if (ticking && soldiersRan) {
    const float rate = owner->GetSpeedRate();
    for (size_t i = 0; i < liveChecks.size();) {
      liveChecks[i].delay -= rate;
      if (liveChecks[i].delay <= 0.0f) {
        const kxPlayer_D_DDD_LiveCheck due = liveChecks[i];
        liveChecks.erase(liveChecks.begin() + static_cast<ptrdiff_t>(i));
        LiveCheck(due.unit, due.hide != 0, due.allSquads != 0, due.keepFirstAura != 0);
      } else {
        ++i;
      }
    }
  }
}

void kxPlayer_D_DDD_UnitController::QueueUnitOrder(int32_t group, bool replaceUnit, int32_t unit, float delay,
                                                   int32_t skillNameIndex, int32_t pitch, int32_t yaw,
                                                   const zokxVector3& offset) {
  if (group < 0 || group >= kGroupCount || unit < -1 || unit >= GroupSize(group)) return;
  kxPlayer_D_DDD_UnitOrder order;
  order.group = group;
  order.unit = unit;
  order.delay = delay;
  order.skillNameIndex = skillNameIndex;
  order.pitch = pitch;
  order.yaw = yaw;
  order.offset = offset;
  order.replaceUnit = replaceUnit ? 1 : 0;
  // The fighter's action as the order is given.
  const kxPlayerActionManager& m = owner->GetActionManager();
  order.actionId = m.GetCurrentId();
  order.actionFrame = m.GetClockFrames();
  order.duelFrame = kxGame::GetDuelFrame();
  kxPlayerActionCommand* action = m.GetCurrentAction();
  order.startFrame = action != nullptr ? action->GetStartFrame() : -1;
  if (IsKindOf<kxPlAct_SpecialMove>(action) != nullptr) {
    order.hasSpecialMove = 1;
    order.specialMove = order.actionId;
  } else if (const kxPlAct_NormalAttack* attack = IsKindOf<kxPlAct_NormalAttack>(action)) {
    order.hasNormalAttack = 1;
    order.normalAttack = attack->forcedPosture;
  }
  owner->GetAttackBody(&order.attackBody[0], &order.attackBody[1]);
  if (delay <= 0.0f) {
    FireUnitOrder(order);
    return;
  }
  orders[group].push_back(order);
  if (groupState[group] == kHold) SetGroupState(group, kHoldReady);
}

void kxPlayer_D_DDD_UnitController::FireUnitOrder(const kxPlayer_D_DDD_UnitOrder& order) {
  const int32_t g = order.group;
  const int32_t unitInGroup = order.unit > 0 ? order.unit : 0;
  if (order.unit == -1) {
    if (g == kSoldiers)
      HideGroup(kSoldiers, 0, 5);
    else
      HideGroup(g);
  }
  const int32_t unitIndex = FirstUnit(g) + unitInGroup;
  kxPlayer_D_DDD_Unit& u = units[unitIndex];
  kxGameObjectSkill* object = FindUnitObject(unitIndex);
  if (order.replaceUnit != 0 && object != nullptr) object->RequestRemoval(0.0f);
  if (object == nullptr) return;

  zokxVector3 forward = u.direction, up(0.0f, 0.0f, 1.0f);
  forward.z = 0.0f;
  if (Len(forward) <= kMinLength) {
    forward = zokxVector3(1.0f, 0.0f, 0.0f);
  } else {
    forward = Normalised(forward);
  }
  const bool flipped = object->sideFlipped != 0;
  zokxVector3 side = Cross(up, forward);
  if (flipped) side = Mul(side, -1.0f);
  const zokxVector3 planar = Add(Mul(forward, order.offset.x), Mul(side, order.offset.y));
  const zokxVector3 at(u.position.x + planar.x, u.position.y + planar.y, u.position.z + Mul(up, order.offset.z).z);
  zokxVector3 direction = Rotate(forward, up, static_cast<float>(order.yaw));
  direction = Normalised(Rotate(direction, Normalised(side), static_cast<float>(flipped ? order.pitch : -order.pitch)));

  kxSkillAttackSource source;
  source.actionId = order.actionId;
  source.actionFrame = order.actionFrame;
  source.duelFrame = order.duelFrame;
  source.startFrame = order.startFrame;
  source.hasSpecialMove = order.hasSpecialMove;
  source.specialMove = order.specialMove;
  source.hasNormalAttack = order.hasNormalAttack;
  source.normalAttack = order.normalAttack;
  source.hitWord[0] = order.attackBody[0];
  source.hitWord[1] = order.attackBody[1];
  // Under the wait order the units fire as a support character's.
  owner->firedAsSupport = owner->IsSupportCharacter();
  const int32_t skillId = kxPlayer::LookupNamedId(owner->GetSkillTable(), order.skillNameIndex);
  const int32_t made = skillId >= 0 ? owner->EntrySkillAt(skillId, at, &direction, &source) : -1;
  if (order.replaceUnit == 0 || made < 0) return;

  lastSkillId[g] = made;
  u.skillObjectId = made;
  for (int32_t& slot : attackSkillIds)
    if (slot == -1) {
      slot = made;
      break;
    }
  switch (groupState[g]) {
    case kHidden:
      ShowGroup(g);
      groupState[g] = kAttack;
      break;
    case kHoldReady: groupState[g] = kHoldAttack; break;
    case kAttack:
    case kHoldAttack: break;
    default: groupState[g] = kAttack; break;
  }
}

void kxPlayer_D_DDD_UnitController::QueueLiveCheck(int32_t unit, float delay, bool hide, bool allSquads,
                                                   bool keepFirstAura) {
  if (unit < -1 || unit >= kSoldierCount) return;
  if (delay <= 0.0f) {
    LiveCheck(unit, hide, allSquads, keepFirstAura);
    return;
  }
  kxPlayer_D_DDD_LiveCheck check;
  check.unit = unit;
  check.delay = delay;
  check.hide = hide ? 1 : 0;
  check.allSquads = allSquads ? 1 : 0;
  check.keepFirstAura = keepFirstAura ? 1 : 0;
  liveChecks.push_back(check);
}

void kxPlayer_D_DDD_UnitController::LiveCheck(int32_t unit, bool hide, bool allSquads, bool keepFirstAura) {
  const int32_t last = owner->GetLastSkillObjectId();
  if (last == -1) return;
  kxCharacterEffect* effects = owner->GetEffects();
  if (hide) {
    if (unit == -1) {
      HideGroup(kSoldiers, 0, allSquads ? 17 : 5);
      if (!keepFirstAura) {
        effects->StopByName("ARMY1", 0);
        effectState[0] = 0;
      }
      if (allSquads) {
        effects->StopByName("ARMY2", 0);
        effects->StopByName("ARMY3", 0);
        effectState[1] = effectState[2] = 0;
        PlayVanishEffect(kSoldiers, 5);
        PlayVanishEffect(kSoldiers, 6);
      }
    } else {
      SetUnitDisplayed(unit, 0);
    }
  }
  lastSkillId[kSoldiers] = last;
  if (groupState[kSoldiers] != kAttack && groupState[kSoldiers] != kLeave) SetGroupState(kSoldiers, kAttack);
}

void kxPlayer_D_DDD_UnitController::HoldPosition() {
  waitPoint = owner->GetPositionRef();
  for (int32_t g : {kTanks, kHelis}) {
    SetGroupState(g, kHold);
    ShowGroup(g);
    const int32_t first = FirstUnit(g);
    for (int32_t i = first; i < first + GroupSize(g); ++i)
      if (kxGameObjectSkill* object = FindUnitObject(i)) object->FireEvent(0);
    moveTime[g] = 0.0f;
  }
}

void kxPlayer_D_DDD_UnitController::Recall() {
  auto holding = [](int32_t s) { return s == kHoldReady || s == kHoldAttack; };
  if (!holding(groupState[kTanks]) || !holding(groupState[kHelis])) return;
  for (int32_t g : {kTanks, kHelis}) {
    orders[g].clear();
    SetGroupState(g, kRecall);
    HideGroup(g);
    PlayVanishEffect(g);
  }
}

void kxPlayer_D_DDD_UnitController::DismissLeaving() {
  for (int32_t g = 0; g < kGroupCount; ++g) {
    if (groupState[g] != kLeave) continue;
    PlayVanishEffect(g);
    StopAura(g, 0);
    HideGroup(g);
    groupState[g] = kHidden;
    lastSkillId[g] = -1;
    if (g == kSoldiers) liveChecks.clear();
  }
}

void kxPlayer_D_DDD_UnitController::ClearOrders() {
  for (int32_t& id : attackSkillIds) {
    if (id == -1) continue;
    kxGameObjectSkill* object = FindSkillObject(id);
    if (object == nullptr) continue;
    object->RequestRemoval(0.0f);
    id = -1;
  }
  for (zokxVector<kxPlayer_D_DDD_UnitOrder>& queue : orders) queue.clear();
  liveChecks.clear();
}

void kxPlayer_D_DDD_UnitController::SpawnUnits() {
  for (int32_t i = 0; i < kUnitCount; ++i) {
    kxPlayer_D_DDD_Unit& u = units[i];
    const int32_t group = i < 18 ? kSoldiers : i < 21 ? kTanks : kHelis;
    kxGameObjectSkill* object = FindUnitObject(i);
    if (object == nullptr || object->removalRequested != 0) {
      const int32_t skillId = kxPlayer::LookupNamedId(owner->GetSkillTable(), kUnitSkillIndex[group]);
      if (skillId < 0) continue;
      const int32_t made = owner->EntrySkillAt(skillId, u.position, &u.direction, nullptr);
      if (made < 0) continue;
      u.skillObjectId = made;
      object = FindSkillObject(made);
      if (object == nullptr) continue;
      if (u.displayed == 0) object->Hide();
    }
    object->SetPosition(u.position);
    if (kxSkillActorServices* services = object->GetServices()) services->OrientToDirection(u.direction);
  }
}

void kxPlayer_D_DDD_UnitController::PostUpdate() {
  bool done[kGroupCount] = {};
  bool haltedNow[kGroupCount] = {};
  for (int32_t g = 0; g < kGroupCount; ++g) {
    if (!orders[g].empty()) continue;
    if (lastSkillId[g] == -1) {
      done[g] = true;
    } else if (IsObjectGone(lastSkillId[g])) {
      lastSkillId[g] = -1;
      done[g] = true;
      haltedNow[g] = owner->haltedFlag == 1;
    }
  }
  const bool support = owner->IsSupportFighter();
  // Soldiers.
  if (groupState[kSoldiers] == kAttack && done[kSoldiers]) {
    ShowGroup(kSoldiers);
    if (support) {
      groupState[kSoldiers] = kHidden;
      PlayVanishEffect(kSoldiers);
      StopAura(kSoldiers, 0);
    } else if (owner->unitMode == 0) {
      SetGroupState(kSoldiers, kFollow);
      for (int32_t s = 0; s < 3; ++s)
        if (effectState[s] == 0) {
          PlayAppearEffect(kSoldiers, 4 + s);
          StartAura(kSoldiers, 4 + s);
        }
    } else {
      SetGroupState(kSoldiers, kHidden);
      StopAura(kSoldiers, 0);
    }
  } else if (groupState[kSoldiers] == kLeave && done[kSoldiers]) {
    bool anyShown = false;
    for (int32_t i = 0; i < kSoldierCount; ++i) anyShown = anyShown || units[i].displayed != 0;
    if (anyShown) PlayVanishEffect(kSoldiers);
    StopAura(kSoldiers, 0);
    HideGroup(kSoldiers);
    groupState[kSoldiers] = kHidden;
  }
  // Tanks and helicopters.
  bool readyToRelease[kGroupCount] = {};
  for (int32_t g : {kTanks, kHelis}) {
    switch (groupState[g]) {
      case kAttack:
        if (!done[g]) break;
        ShowGroup(g);
        for (int32_t& id : attackSkillIds) id = -1;
        if (owner->unitMode == 1) {
          SetGroupState(g, kFollow);
        } else {
          SetGroupState(g, kHidden);
          StopAura(g, 0);
        }
        break;
      case kLeave:
        if (done[kTanks] && done[kHelis]) {
          HideGroup(g);
          groupState[g] = kHidden;
          StopAura(g, 0);
          PlayVanishEffect(g);
        }
        break;
      case kHold:
        if (!orders[g].empty()) groupState[g] = kHoldReady;
        break;
      case kHoldAttack:
        if (done[g]) {
          groupState[g] = kHoldReady;
          if (g == kTanks) ShowGroup(g);
        }
        break;
      case kHoldReady:
        if (orders[g].empty() && done[kTanks] && done[kHelis]) readyToRelease[g] = true;
        break;
      default: break;
    }
  }
  if (readyToRelease[kTanks] && readyToRelease[kHelis]) owner->SetOrderWait(0);
  for (int32_t g = 0; g < kGroupCount; ++g) {
    if (!haltedNow[g]) continue;
    if (owner->unitMode == 0) {
      if (g == kSoldiers) {
        SetGroupState(kSoldiers, kFollow);
        ShowGroup(kSoldiers);
        StartAura(kSoldiers);
      }
      HideGroup(kTanks);
      HideGroup(kHelis);
    } else {
      if (g != kSoldiers) ShowGroup(g);
      HideGroup(kSoldiers);
    }
  }
  SpawnUnits();

  // Running auras follow their groups; then the frame's start bit clears.
  kxCharacterEffect* effects = owner->GetEffects();
  for (int32_t a = 0; a < kAuraCount; ++a) {
    if (effectState[a] == 0) continue;
    const Aura& aura = kAuras[a];
    zokxVector3 at =
        aura.group == kSoldiers ? GroupCentre(kSoldiers, aura.squad * 6, aura.squad * 6 + 5) : GroupCentre(aura.group);
    effects->SetPosition(aura.name, at);
    if (aura.waitName != nullptr) effects->SetPosition(aura.waitName, at);
    effectState[a] &= ~1;
  }
  const bool shown = EffectsShown();
  auto show = [&](const char* name, bool on) {
    if (!effects->IsPlaying(name)) return;
    if (on)
      effects->Show(name);
    else
      effects->Hide(name);
  };
  for (const char* name : {"ARMY1", "ARMY2", "ARMY3"}) show(name, shown);
  show("TANK", shown && !IsHolding(groupState[kTanks]));
  show("TANK_WAIT", shown && IsHolding(groupState[kTanks]));
  show("HELI", shown && !IsHolding(groupState[kHelis]));
  show("HELI_WAIT", shown && IsHolding(groupState[kHelis]));
  show("HELI_ACC1", shown);
  show("HELI_ACC2", shown);
}
