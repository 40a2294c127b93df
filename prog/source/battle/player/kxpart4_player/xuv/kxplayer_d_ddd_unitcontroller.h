#pragma once
// The army of fighter D_DDD: 18 soldiers in three squads of six, 3 tanks and
// 2 helicopters, each a skill object of the fighter's side. The controller
// keeps them in formation around the fighter, turns the fighter's actions
// into unit events, fires the unit orders its motion commands queue (in
// duel frames scaled by the fighter's speed rate, paused in hit stop),
// tracks the three groups' states and runs their auras and their appear and
// vanish effects. A unit whose object is missing or marked for removal is
// spawned again at its place in the post step.

#include <cstdint>

#include "std/zokxvector.h"
#include "math/zokxvector.h"

class kxPlayer_D_DDD;
class kxGameObjectSkill;

struct kxPlayer_D_DDD_Unit {
  int32_t skillObjectId = -1;
  zokxVector3 position;
  zokxVector3 savedPosition;
  zokxVector3 direction;
  int32_t displayed = 0;
};

// A unit skill waiting for its delay. `unit` -1 is the whole group.
struct kxPlayer_D_DDD_UnitOrder {
  int32_t group = 0;
  int32_t unit = 0;
  float delay = 0.0f;
  int32_t skillNameIndex = -1;
  int32_t pitch = 0;
  int32_t yaw = 0;
  zokxVector3 offset;  // forward, side, up
  int32_t replaceUnit = 0;
  // The fighter's action when the order was given.
  int32_t actionId = -1;
  int32_t actionFrame = -1;
  int32_t duelFrame = -1;
  int32_t startFrame = -1;
  int32_t hasNormalAttack = 0;
  int32_t normalAttack = 1;
  int32_t hasSpecialMove = 0;
  int32_t specialMove = 1;
  // The fighter's two attack body words when the order was given.
  int32_t attackBody[2] = {0, 0};
};

struct kxPlayer_D_DDD_LiveCheck {
  int32_t kind = 0;
  int32_t unit = -1;
  float delay = 0.0f;
  int32_t hide = 0;
  int32_t allSquads = 0;
  int32_t keepFirstAura = 0;
};

class kxPlayer_D_DDD_UnitController {
 public:
  enum Group : int32_t { kSoldiers = 0, kTanks = 1, kHelis = 2, kGroupCount = 3 };
  enum State : int32_t {
    kReset = 0,
    kFollow = 1,
    kHidden = 4,
    kAttack = 6,
    kRecall = 7,
    kLeave = 8,
    kHold = 9,
    kHoldReady = 10,
    kHoldAttack = 11,
  };
  static constexpr int32_t kUnitCount = 23;
  static constexpr int32_t kSoldierCount = 18;
  static constexpr int32_t kTankCount = 3;
  static constexpr int32_t kHeliCount = 2;
  static constexpr int32_t kAttackSkillSlots = 5;
  // The known-name indices of the unit skills of the three groups.
  static constexpr int32_t kUnitSkillIndex[kGroupCount] = {1131, 1132, 1133};
  // The aura words: three squads, tanks, helicopters, two helicopter lights.
  static constexpr int32_t kAuraCount = 7;

  explicit kxPlayer_D_DDD_UnitController(kxPlayer_D_DDD* owner);

  // Every unit at the fighter, hidden, without an object; the groups in
  // Reset, no effect running.
  void ResetUnits();
  // Formation, unit events, the held units' facing and the due orders (the
  // fighter's control step).
  void Update();
  // Group states, unit spawning and placement, effects (the post step).
  void PostUpdate();

  // An order from a motion command: fired at once with a delay of 0 or
  // less, else queued. A unit outside its group drops the order.
  void QueueUnitOrder(int32_t group, bool replaceUnit, int32_t unit, float delay, int32_t skillNameIndex, int32_t pitch,
                      int32_t yaw, const zokxVector3& offset);
  void QueueLiveCheck(int32_t unit, float delay, bool hide, bool allSquads, bool keepFirstAura);
  // The wait order: tanks and helicopters hold where the fighter stands.
  void HoldPosition();
  // The held groups come back (only while both hold orders).
  void Recall();
  void DismissLeaving();
  // Removes the objects that replaced units and empties every queue.
  void ClearOrders();

  void SetGroupState(int32_t group, int32_t state);
  int32_t GetGroupState(int32_t group) const { return groupState[group]; }
  void ShowGroup(int32_t group, int32_t first = -1, int32_t last = -1);
  void HideGroup(int32_t group, int32_t first = -1, int32_t last = -1);
  // squad -1 all squads, 4/5/6 squad 1/2/3 (soldiers only).
  void StartAura(int32_t group, int32_t squad = -1);
  void StopAura(int32_t group, int32_t fade, int32_t squad = -1);
  void PlayAppearEffect(int32_t group, int32_t squad = -1);
  void PlayVanishEffect(int32_t group, int32_t squad = -1);
  zokxVector3 GroupCentre(int32_t group, int32_t first = -1, int32_t last = -1) const;
  // Where a unit of that formation offset stands (fighter's frame: x
  // forward, y side, z up).
  zokxVector3 FormationPoint(const zokxVector3& offset) const;
  static zokxVector3 FormationOffset(int32_t unitIndex);

  static int32_t FirstUnit(int32_t group) { return group == kSoldiers ? 0 : group == kTanks ? 18 : 21; }
  static int32_t GroupSize(int32_t group) {
    return group == kSoldiers ? kSoldierCount : group == kTanks ? kTankCount : kHeliCount;
  }
  kxGameObjectSkill* FindUnitObject(int32_t unitIndex) const;

  int32_t effectState[kAuraCount] = {};
  kxPlayer_D_DDD_Unit units[kUnitCount];
  int32_t groupState[kGroupCount] = {};
  int32_t lastSkillId[kGroupCount] = {-1, -1, -1};
  zokxVector3 waitPoint;
  zokxVector3 facing;
  zokxVector<kxPlayer_D_DDD_UnitOrder> orders[kGroupCount];
  zokxVector<kxPlayer_D_DDD_LiveCheck> liveChecks;
  int32_t attackSkillIds[kAttackSkillSlots] = {-1, -1, -1, -1, -1};
  int32_t moveState[kGroupCount] = {};
  int32_t prevMoveState[kGroupCount] = {};
  float moveTime[kGroupCount] = {};
  kxPlayer_D_DDD* owner = nullptr;

 private:
  void RefreshFacing();
  void MoveToFormation(int32_t group);
  void SelectUnitEvent(int32_t group);
  void FaceOpponentFromWaitPoint(int32_t group);
  void FireUnitOrder(const kxPlayer_D_DDD_UnitOrder& order);
  void LiveCheck(int32_t unit, bool hide, bool allSquads, bool keepFirstAura);
  void SpawnUnits();
  void SetUnitDisplayed(int32_t unitIndex, int32_t flag);
  bool EffectsShown() const;
  bool IsObjectGone(int32_t id) const;
};
