#pragma once
// The footprint fighter FFF (character id 107) with its Stand GGG (id 108).
// The skill objects of its positioned motion events are its footprints,
// kept in order; each new one follows the one before it. Events announced
// by "ADD_FOLLOWING_FOOT" form the current trail, which goes when its first
// footprint goes and whose first footprint fires phase 1 while the side's
// time skips. Every footprint (and the opponent's absorbed vitality,
// condition 78) goes at a damage reaction (next Ctrl), a grab, the move
// reset, the super-attack cinematic, the Stand coming out and a positioned
// event not announced by "ADD_GROUPING_FOOT". The absorb condition and
// other fighters' hit rules know the fighter by this class.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxStand_G_GGG;

class kxPlayer_F_FFF : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 107;
  static constexpr int32_t kAbsorbCondition = 78;
  // The opponent's absorbed-vitality look.
  static constexpr int32_t kAbsorbLook = 15;
  // The foot parts on the opponent: slot kFootSlotBase + n for n 1-4.
  static constexpr int32_t kFootSlotBase = 5;
  static constexpr int32_t kFootSlotCount = 4;

  explicit kxPlayer_F_FFF(kxCharacterManager& manager);
  kxPlayer_F_FFF();
  ~kxPlayer_F_FFF() override;

  kxStand_G_GGG* GetGggStand() const;

  zokxTransformNode* FindCoord(const char* name) const override;
  int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  bool AttachTrailEffects(int32_t keep) override;
  void ResetMoveState() override;
  void Ctrl() override;
  void PostCtrl() override;
  void OnSkillStarted(int32_t handle, const kxSkillDefinition* definition) override;
  int32_t GetSkillFollowTarget(int32_t skillObjectId) const override;
  void OnEvent(const kxEventRecord* event) override;
  void StartGhhaLeader() override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void ApplyAttackResult(kxDamageInfo& hit) override;

  // Condition 78 off the opponent, every footprint marked for deletion,
  // both id lists emptied and the time-skip flag cleared.
  void ClearFootprints();
  // The part slots of the foot commands' parameter: 5 + n for n 1-4, all
  // four for n <= 0, none above (the count written to `slots`).
  static int32_t SelectFootSlots(int32_t n, int32_t slots[kFootSlotCount]);

  float hudOffsetB = 0.0f;
  float hudOffsetA = 0.0f;
  int32_t hitReacted = 0;
  int32_t timeSkipped = 0;
  zokxVector<int32_t> footprintIds;
  zokxVector<int32_t> trailIds;
  zokxVector<zokxString> followingFootNames;
  zokxVector<zokxString> groupingFootNames;

 private:
  void Construct(kxCharacterManager* manager);
  static bool Listed(const zokxVector<zokxString>& names, const char* name);
  void UpdateTrail();
  void FootParts(int32_t n, bool on);
};
