#pragma once
// Turns a skill object's frames, contacts, hit results and commands into
// the events of its current action. Every event entry names a trigger type,
// up to two effects, optional changes of the character hit and a command;
// a dispatch tests the entries of the current action in list order against
// the conditions of its mode and executes each whose condition holds. The
// object fills its event arguments before a contact or hit-result dispatch.

#include <cstdint>

class kxGameObjectSkill;
class kxSkillActionDef;
struct kxSkillEventEntry;
struct kxSkillEventEffect;

class kxSkillEventDispatcher {
 public:
  // Dispatch modes: none (the scans), per frame, on a contact, on a hit
  // result.
  static constexpr int32_t kModeNone = 0, kModeFrame = 1, kModeContact = 2, kModeHitResult = 3;

  // Trigger types of the event entries.
  enum Trigger : int32_t {
    kFrameElapsed = 0,
    kAnimationEnd = 1,
    kHitCharacterDefault = 2,
    kHitCharacterFinal = 3,
    kHitCharacterGuard = 4,
    kHitCharacterJustGuard = 5,
    kHitCharacterSucceed = 6,
    kKillByEnemy = 7,
    kHitWorldDefault = 8,
    kHitWorldWall = 9,
    kHitWorldPlayerWall = 10,
    kHitWorldFloor = 11,
    kHitWorldRoof = 12,
    kHitSkillDefault = 13,
    kHitSkillFriend = 14,
    kFallTogether = 15,
    kHitPoint = 16,
    kHitPointAction = 17,
    kOwnerDamaged = 18,
    kCloseToTarget = 19,
    kStartGhha = 20,
    kCloseToTargetHorizontal = 21,
    kActCommand1 = 22,  // 22..31: command phases 0..9
    kOutOfOwnerSight = 32,
    kReturned = 33,
    kMoveStop = 34,
    kTriggerCount = 35,
  };

  // Commands of the event entries.
  enum Command : int32_t {
    kCommandNone = 0,
    kCommandChangeAction = 1,
    kCommandKill = 2,
    kCommandStick = 3,
    kCommandShake = 4,
    kCommandEtc = 5,
    kCommandCatched = 6,
    kCommandMultiVelocity = 7,
    kCommandIgnoreBgHit = 8,
    kCommandCount = 9,
  };

  // The action the object turns to when the enemy fighter's attack (or its
  // Stand's) emptied its hit points.
  static constexpr int32_t kBrokenAction = 8;

  kxSkillEventDispatcher() = default;
  virtual ~kxSkillEventDispatcher() = default;
  kxSkillEventDispatcher(const kxSkillEventDispatcher&) = delete;
  kxSkillEventDispatcher& operator=(const kxSkillEventDispatcher&) = delete;

  void DispatchFrame(kxGameObjectSkill& skill) { Dispatch(skill, kModeFrame); }
  void DispatchContact(kxGameObjectSkill& skill) { Dispatch(skill, kModeContact); }
  void DispatchHitResult(kxGameObjectSkill& skill) { Dispatch(skill, kModeHitResult); }
  // The events of the current action in a mode: the mode's condition
  // tables in order, then the hit-point step.
  void Dispatch(kxGameObjectSkill& skill, int32_t mode);

  // Scans of one trigger type: the command phase in the event arguments,
  // owner damaged, returned, the start of a super attack (which kills the
  // object when the action has no entry for it).
  void FireActCommands(kxGameObjectSkill& skill);
  void FireOwnerDamaged(kxGameObjectSkill& skill) { Scan(skill, kOwnerDamaged); }
  void FireReturned(kxGameObjectSkill& skill) { Scan(skill, kReturned); }
  void FireStartGhha(kxGameObjectSkill& skill);

  // Spawns the entry's effects, applies its hit changes and runs its
  // command.
  void Execute(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);

  int32_t GetMode() const { return mode_; }

 private:
  using Condition = bool (kxSkillEventDispatcher::*)(kxGameObjectSkill&, const kxSkillEventEntry&);
  struct Tables;
  static const Tables& GetTables();

  // Clears the once-flags, takes the mode and the current action; false
  // without one.
  bool Begin(kxGameObjectSkill& skill, int32_t mode);
  // Executes every entry of the type while the object is not being removed;
  // the number executed.
  int32_t Scan(kxGameObjectSkill& skill, int32_t type);
  void HitPointStep(kxGameObjectSkill& skill);
  void SpawnEffect(kxGameObjectSkill& skill, const kxSkillEventEffect& effect);
  void RunCommand(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);

  // ---- Conditions.
  bool FrameElapsed(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool AnimationEnd(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool HitCharacterDefault(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool HitCharacterFinal(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool HitCharacterGuard(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool HitCharacterJustGuard(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool HitCharacterSucceed(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool HitWorldDefault(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool HitWorldWall(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool HitWorldPlayerWall(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool HitWorldFloor(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool HitWorldRoof(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool HitSkillDefault(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool HitSkillFriend(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool CloseToTarget(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool CloseToTargetHorizontal(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool OutOfOwnerSight(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);
  bool MoveStop(kxGameObjectSkill& skill, const kxSkillEventEntry& entry);

  int32_t mode_ = kModeNone;
  const kxSkillActionDef* action_ = nullptr;
  int32_t characterOnce_ = 0;
  int32_t worldOnce_ = 0;
  int32_t skillOnce_ = 0;
};
