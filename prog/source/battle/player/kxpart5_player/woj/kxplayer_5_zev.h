#pragma once
// The team member ZEV (id 94) of the fighter of id 93: a second fighter
// body with a line of bones from its string to two hooks. Its motion
// commands fasten the hook to the opponent or drive it into the ground as
// a trap; while its owner holds a trap it moves with the trap-hold
// animations its trap move gave it. Its line skill names the bone each of
// its hits strikes, and its trap object's hits tell the owner that the trap
// caught the opponent.

#include <cstdint>

#include "battle/player/kxcharacter_member/kxcharacter_member.h"

class kxPlayer_5_WOJ;

class kxPlayer_5_ZEV : public kxCharacter_Member {
  KX_DECLARE_TYPEINFO()
 public:
  // The line's bones (after the model's "5zev01t0 ").
  static constexpr const char* kStringBone = "string01";
  static constexpr const char* kHook01Bone = "hook01";
  static constexpr const char* kHook02Bone = "hook02";
  // The depth the hook is driven to in the ground.
  static constexpr float kGroundDepth = -100.0f;
  // The skill-table key of the line skill.
  static constexpr uint32_t kLineSkillKey = 0xC8E61B1Bu;
  // The base animations the trap-hold set replaces, in its order.
  static constexpr int32_t kTrapHoldAnimations[11] = {41, 47, 72, 73, 84, 86, 85, 87, 88, 90, 91};

  explicit kxPlayer_5_ZEV(kxCharacterManager& manager);
  ~kxPlayer_5_ZEV() override = default;

  // The eleven trap-hold animations (0 leaves an id as it is).
  void SetMoveAnimations(const int32_t (&ids)[11]);
  void EndHookInGround();
  // The trap's mark on the ground ("ZEV_TRAP") under the string.
  void StartTrapEffect();
  void StopTrapEffect();
  void UpdateTrapEffect();
  // The id played for a base id.
  int32_t RemapAnimation(int32_t anmId) const;
  kxPlayer_5_WOJ* GetWojOwner() const;

  // Turns the string bone toward `target` (its roll about its own Z axis,
  // then its pitch about the turned X axis, each in steps of 1/65536 of a
  // turn) and sets the first hook on the target: oriented like it, or only
  // placed at its position when `orient` is false. The bones between are
  // straightened. False (nothing changed) without one of the bones.
  static bool AlignHookChain(zokxTransformNode* string, zokxTransformNode* hook01, zokxTransformNode* hook02,
                             const zokxMatrix44& target, bool orient, float* rollDegrees = nullptr,
                             float* pitchDegrees = nullptr);
  // The hook on the opponent's "spine1" / in the ground below the string.
  void AlignHookToEnemy();
  void AlignHookToGround();

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                      int32_t privateRow) override;
  bool SetAnm(int32_t anmId, float speed, int32_t blendFrames, int32_t start, int32_t flag, uint32_t conditionFlags,
              int32_t privateRow) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ResetMoveState() override;
  void Ctrl() override;
  void AfterCharacterCollisionWork() override;
  void ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) override;
  // The member's own moves by name: the hook loop, the launch-and-wait
  // move and the trap move.
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  // "5zev_spm01HitDerived": the hit-derived move with its hand-over.
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  // The line's blow fastens the hook on the opponent.
  void OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) override;
  // Also hit on its way back during its sixth special move.
  void OnHitInSpecialMove(const zokxVector3& position) override;
  void OnSkillHit(const kxDamageInfo& hit, kxPlayer* defender) override;
  void OnSkillGuarded(const kxDamageInfo& hit, kxPlayer* defender) override;
  void OnSkillResult10(const kxDamageInfo& hit, kxPlayer* defender) override;
  // The owner in member mode: the style action plays the out animation.
  int32_t IsSwitchingOut() const override;

  int32_t hookOnEnemy = 0;
  int32_t hookInGround = 0;
  int32_t trapHoldMoves[11] = {};

 private:
  // The hit came from the owner's trap object: the trap caught.
  bool ReportTrapCatch(const kxDamageInfo& hit);
  void PlaceBesideOwner();
};
