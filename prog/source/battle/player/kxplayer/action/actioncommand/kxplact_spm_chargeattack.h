#pragma once
// A special move charged while its button is held, states "Start",
// "Charge" and "Attack": after the start animation the move charges through
// its levels ("addChargeAtkLvInfo": frames to the next level, loop and
// attack animation); releasing the button attacks with the last level
// reached (the default attack before the first), and once every level is
// reached the attack is forced after "lvForcedAtkCnt" more frames (never
// when negative). A move without levels never starts.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxPlAct_SPM_ChargeAttack : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  // Animation id 1 stands for none.
  static constexpr int32_t kNoAnimation = 1;
  // Effect index 5 stands for none.
  static constexpr int32_t kNoEffect = 5;
  static constexpr int32_t kLevelUpSound = 4170;

  struct ChargeLevel {
    int32_t frames = 0;
    int32_t loopAnimationId = kNoAnimation;
    int32_t attackAnimationId = kNoAnimation;
  };
  struct ChargeEffect {
    int32_t index = kNoEffect;
    zokxString spawnCoord;
    int32_t system = 0;
  };

  kxPlAct_SPM_ChargeAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool IsExecutable(int32_t button) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  virtual void AddChargeLevel(int32_t frames, int32_t loopAnimation, int32_t attackAnimation);
  virtual void ClearChargeLevels() { levels.clear(); }
  virtual void SetForcedAttackFrames(int32_t frames) { forcedAttackFrames = frames; }
  virtual void SetDefaultAttackAnimation(int32_t id) { defaultAttackAnimationId = id; }
  virtual void SetDefaultLoopAnimation(int32_t id) { defaultLoopAnimationId = id; }
  virtual void OnEnterStart(zokxString state);
  virtual void OnEnterCharge(zokxString state);
  virtual void OnEnterAttack(zokxString state);
  virtual void OnLeaveStart(zokxString state) { (void)state; }
  virtual void OnLeaveCharge(zokxString state);
  virtual void OnLeaveAttack(zokxString state) { (void)state; }
  virtual int32_t UpdateStart(int32_t argument);
  virtual int32_t UpdateCharge(int32_t argument);
  virtual int32_t UpdateAttack(int32_t argument);
  virtual void OnChargeLevelUp(int32_t level);

  int32_t defaultAttackAnimationId = kNoAnimation;
  int32_t defaultLoopAnimationId = kNoAnimation;
  zokxVector<ChargeLevel> levels;
  int32_t reachedLevel = 0;
  int32_t levelFrames = 0;
  int32_t totalFrames = 0;
  int32_t lastLevelIndex = -1;
  int32_t forcedAttackFrames = 0;  // "lvForcedAtkCnt"
  ChargeEffect chargedEffect;
  ChargeEffect chargingEffect;

 private:
  void StartAnimation(int32_t animationId);
  void PlayEffect(const ChargeEffect& effect, const char* name);
  bool IsHeld() const;
};
