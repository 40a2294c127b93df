#pragma once
// The Stand fighter WAZ of source group 4 (character id 22) with its Stand
// YOJ (id 53). Its moves work through skill objects: a skill-driven move
// with a follow-up command, a bounce off its own skill object (the damage
// shapes touching an object of the bounce skill send the fighter into the
// bounce action on the next logic frame and the Stand back to idle), the
// Stand's slide home, its decorators, its own gauge cancel, its own
// Stand-out effect and its computer's keys.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "math/kxcollisioncomponent.h"
#include "std/zokxstring.h"

class kxStand_4_YOJ;

class kxPlayer_4_WAZ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 22;
  // The name hash of the skill id the computer's "EC_SKL_WUMBEL_*" keys
  // look for.
  static constexpr uint32_t kWumbelSkillHash = 0x6FC11DDFu;
  static constexpr int32_t kBounceRequestKind = 15;
  static constexpr int32_t kStandOutEffect = 52;
  static constexpr int32_t kZubrakEffect = 142;

  explicit kxPlayer_4_WAZ(kxCharacterManager& manager);
  kxPlayer_4_WAZ() = default;
  ~kxPlayer_4_WAZ() override;

  kxStand_4_YOJ* GetYoj() const;

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void Ctrl() override;
  void OnAttackTouchSkill(kxCollisionContact* contact) override;
  // The stand style's actions, then the gauge cancel (141) that may also
  // break out of the fighter's own connected throw.
  void RegisterActions(kxPlayer* opponent) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;

  // The contact checks of the bounce: whether the fighter may bounce now.
  bool CanBounceNow() const;
  // A contact with the skill object of that id asks for the bounce.
  void OnBounceContact(int32_t kind, const kxCollisionGroupSet& groups, int32_t objectId);

  zokxString bounceSkillId;
  int32_t bounceAction = 0;
  int32_t bounceRequested = 0;

 private:
  // The Stand it made for itself.
  kxStand_4_YOJ* ownYoj_ = nullptr;
};
