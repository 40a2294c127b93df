#pragma once
// A special move in three phases, states "St", "Lp" and "Ed": the start
// animation, then the loop animation ("loopAnmID") and the end animation
// ("endAnmID"), each only when set; a phase without its animation ends the
// move into neutral.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlAct_SPM_SLE : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kStateStart = "St";
  static constexpr const char* kStateLoop = "Lp";
  static constexpr const char* kStateEnd = "Ed";

  kxPlAct_SPM_SLE(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool IsAirMove() override;
  bool ReadParameters(const cmnXmlElement* element) override;

  virtual void SetLoopAnimation(int32_t id) { loopAnimationId = id; }
  virtual void SetEndAnimation(int32_t id) { endAnimationId = id; }
  virtual void SetAnimations(int32_t start, int32_t loop, int32_t end);
  virtual void OnEnterSt(zokxString state);
  virtual void OnEnterLp(zokxString state);
  virtual void OnEnterEd(zokxString state);
  virtual void OnLeaveSt(zokxString state) { (void)state; }
  virtual void OnLeaveLp(zokxString state) { (void)state; }
  virtual void OnLeaveEd(zokxString state) { (void)state; }
  virtual int32_t UpdateSt(int32_t argument);
  virtual int32_t UpdateLp(int32_t argument);
  virtual int32_t UpdateEd(int32_t argument);

  int32_t loopAnimationId = 0;
  int32_t endAnimationId = 0;

 protected:
  // Starts a phase's animation with the strength and attack flags and
  // reloads the cancel windows for it.
  void StartPhase(int32_t animationId);
  void RequestNeutral();
};
