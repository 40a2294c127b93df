#pragma once
// Three decorators of the moves of the fighter of id 20. "5zuj_effect" plays
// the force effect (engine effect 85) from "startTime" to "endTime" (the
// move's own frame count; 0 and 9999 by default) on the fighter's
// coordinate "attachCoord" (unattached when the fighter has none), its
// size going from "startScale" to "endScale" on the way; it is
// stopped once at the end time or when the move ends, and plays again at
// the move's next use. "5zuj_jump": while the lever is held up the move
// asks for the jump preparation (15) every step. "5zuj_recoverDamage": as
// the move begins, the fighter gets back the damage of the hit it is
// taking.

#include <cstdint>
#include <map>
#include <string>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_5_ZUJ;

class kxPlAct_5_ZUJ_SPMD_Effect : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kForceEffect = 85;
  struct EffectEntry {
    int32_t handle = -1;
    float startTime = 0.0f;
    float endTime = 9999.0f;
    float startScale = 1.0f;
    float endScale = 1.0f;
    std::string attachCoord;
    int32_t started = 0;
    int32_t finished = 0;
  };

  kxPlAct_5_ZUJ_SPMD_Effect(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                            const char* name, int32_t priority);
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool LoadParameters(const cmnXmlElement* element, kxSpmData* data) override;
  // One step of the effect at the move's frame count `t`.
  void StepEffects(float t);
  // Between its times an attached effect grows from "startScale" to
  // "endScale" and runs at the fighter's speed.
  void ScaleEffect(const EffectEntry& e, float t) const;

  kxPlayer_5_ZUJ* zuj;
  // Keyed by text; the reader fills only "Force".
  std::map<std::string, EffectEntry> effects;
};

class kxPlAct_5_ZUJ_SPMD_Jump : public kxPlAct_SpecialMove_Decorator {
 public:
  static constexpr int32_t kActJumpPrepare = 15;

  kxPlAct_5_ZUJ_SPMD_Jump(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                          int32_t priority);
  bool Ctrl() override;
  bool LoadParameters(const cmnXmlElement* element, kxSpmData* data) override;
};

class kxPlAct_5_ZUJ_SPMD_RecoverDamage : public kxPlAct_SpecialMove_Decorator {
 public:
  kxPlAct_5_ZUJ_SPMD_RecoverDamage(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                   const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
};
