#pragma once
// A special move of the fighter 102 that its companion performs: the
// companion runs "standActID" from its own actions with this move's button
// and start frame while the fighter plays its own short motion (start, an
// optional loop held by the button, an optional end). The move waits for
// the companion to leave its special move (event 16) unless
// "waitEndStandSPM" is off; begun in the air with "waitEndLand" it plays
// its start motion only once the fighter lands.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_P_PPP;

class kxPlAct_P_PPP_SPM_Owner : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kEventCompanionMoveEnded = 16, kEventLanded = 9;

  kxPlAct_P_PPP_SPM_Owner(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  virtual void SetLoopAnimationId(int32_t id) { loopAnimationId = id; }
  virtual void SetEndAnimationId(int32_t id) { endAnimationId = id; }
  virtual void SetAnimationIds(int32_t start, int32_t loop, int32_t end) {
    SetStartAnimationId(start);
    loopAnimationId = loop;
    endAnimationId = end;
  }
  // Whether a computer-controlled fighter keeps a held loop; never here.
  virtual bool IsCpuLoopHeld() { return false; }

  kxPlayer_P_PPP* player = nullptr;
  int32_t endRequested = 0;
  int32_t waitEndAnm = 1;
  int32_t waitEndStandSpm = 1;
  int32_t loopPushingTrigger = 0;
  int32_t companionActionId = 0;
  int32_t loopAnimationId = 0;
  int32_t endAnimationId = 0;
  int32_t waitEndLandOwn = 0;
  int32_t landingPending = 0;
  int32_t precedenceLand = 0;
  int32_t companionActionOnStart = 0;
  int32_t forcedEndStandSpm = 0;

 protected:
  // The fighter's current animation (1 without a model).
  int32_t CurrentAnm() const;
  uint32_t AnmFlags();
  // The fighter plays `anmId` with its companion left where it is and the
  // command list of the new animation queued.
  void PlayUnfollowed(int32_t anmId);
  // The executability rule with the permission bit of the move family.
  bool IsExecutableWith(uint32_t cancelBit, int32_t button);
};
