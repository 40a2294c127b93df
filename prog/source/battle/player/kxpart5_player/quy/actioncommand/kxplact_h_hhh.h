#pragma once
// The invisible-style fighter's actions:
// - the style action (id 112) plays the style-on or style-off animation,
//   whose motion commands switch the style;
// - the style step dashes and the style jump, which start only while the
//   style is off; out of a normal attack or a normal move they cost gauge
//   ("quickStandOnCsmGauge", 50 without it) with the quick-style flash;
// - special move 17, the countdown's hold: its loop ends when the countdown
//   no longer runs, when its button is let go or, for the computer, when a
//   roll every 30 frames says so.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_backstepdash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spm_simplesle.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_stepdash.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"

class kxPlayer_H_HHH;

class kxPlAct_H_HHH_Style : public kxPlAct_Style {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmStyleOn = 463, kAnmStyleOff = 466;
  kxPlAct_H_HHH_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override { (void)nextId, (void)next; }
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;

  kxPlayer_H_HHH* fighter;
};

// The inner dashes: their start animation, then their end animation,
// never the loop.
class kxPlAct_H_HHH_FixedStepDash : public kxPlAct_StepDash {
 public:
  using kxPlAct_StepDash::kxPlAct_StepDash;
  bool HasDashAnm() const override { return false; }
  bool KeepDashing() const override { return false; }
};

class kxPlAct_H_HHH_FixedBackStepDash : public kxPlAct_BackStepDash {
 public:
  using kxPlAct_BackStepDash::kxPlAct_BackStepDash;
  bool HasDashAnm() const override { return false; }
  bool KeepDashing() const override { return false; }
};

// What the three movement moves share: where they may start and the
// quick-style cost out of a normal attack or move.
class kxPlAct_H_HHH_StyleMove : public kxPlAct_SpecialMove {
 public:
  static constexpr float kDefaultCost = 50.0f;
  static constexpr int32_t kFlashSound = 4163;
  kxPlAct_H_HHH_StyleMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  uint32_t GetCancelBits(int32_t id) override;

  // Out of a normal attack or move: the gauge cost read now, the enemy's
  // held combo broken, the flash, its sound and the payment.
  void PayQuickStyleCost(int32_t previousId);
  static bool IsNormalAttackOrMove(int32_t id) { return id >= 49 && id <= 66; }

  kxPlayer_H_HHH* fighter;
  // The gauge the move costs: read at every Begin, so CanStart tests the
  // value of the last one.
  float cost = kDefaultCost;
};

template <class Dash>
class kxPlAct_H_HHH_StyleDashOf : public kxPlAct_H_HHH_StyleMove {
 public:
  kxPlAct_H_HHH_StyleDashOf(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority,
                            int32_t inverted)
      : kxPlAct_H_HHH_StyleMove(owner, manager, name, priority),
        dash(owner, manager, name, priority),
        inverted_(inverted) {}
  bool ReadParameters(const cmnXmlElement* element) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override {
    dash.Ctrl();
    return true;
  }
  void End(int32_t nextId, kxPlayerActionCommand* next) override {
    dash.End(nextId, next);
    kxPlAct_SpecialMove::End(nextId, next);
  }

  Dash dash;
  int32_t endAnimationId = 0;

 private:
  int32_t inverted_;
};

class kxPlAct_H_HHH_StyleStepDash : public kxPlAct_H_HHH_StyleDashOf<kxPlAct_H_HHH_FixedStepDash> {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_H_HHH_StyleStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
      : kxPlAct_H_HHH_StyleDashOf(owner, manager, name, priority, 0) {}
};

class kxPlAct_H_HHH_StyleBackStepDash : public kxPlAct_H_HHH_StyleDashOf<kxPlAct_H_HHH_FixedBackStepDash> {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_H_HHH_StyleBackStepDash(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
      : kxPlAct_H_HHH_StyleDashOf(owner, manager, name, priority, 1) {}
};

class kxPlAct_H_HHH_StyleJump : public kxPlAct_H_HHH_StyleMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kVoiceSlot = 8192, kJumpSound = 4105;
  // The common dust effect (kind 0 of the fighter's ground effects).
  static constexpr int32_t kJumpDust = 0;
  kxPlAct_H_HHH_StyleJump(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override { return jump.OnMotionEvent(kind, parameter); }
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override { jump.PostBegin(previousId, previous); }
  int32_t GetJumpDirection() const override { return jump.GetDirection(); }

  kxPlAct_Jmp jump;
  // Without "jumpAnmID" the id stays 0: no animation starts and the
  // take-off comes as usual.
  int32_t jumpAnimationId = 0;
  int32_t jumpDirection = 0;
  int32_t prepareFrames = 1;
};

class kxPlAct_H_HHH_SPM17 : public kxPlAct_SPM_simpleSLE {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kRollInterval = 30;
  kxPlAct_H_HHH_SPM17(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void ModifyHit(kxDamageInfo* hit) override;
  int32_t UpdateLp(int32_t argument) override;
  // The computer's give-up rates at the current distance (percent); false
  // without a computer, an enemy or its distances.
  bool GetAbandonRates(int32_t* rate, int32_t* counterRate) const;

  kxPlayer_H_HHH* fighter;
};

// A name in the class registry only; nothing makes one.
class kxPlAct_H_HHH_Quick_Style {
 public:
  static kxTypeInfoNode s_typeInfo;
};
