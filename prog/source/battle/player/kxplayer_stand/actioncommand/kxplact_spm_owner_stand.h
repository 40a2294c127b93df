#pragma once
// A special move a Stand-style fighter performs through its Stand ("standSpm"
// in the special-move data): the Stand runs "standActID" from its own action
// table while the fighter plays a short command animation (start, then an
// optional loop held by the button, then an optional end). The move waits
// for the Stand's move to end (action event 16) unless "waitEndStandSPM" is
// off, and for its own end animation unless "waitEndAnm" is off.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_StandStyle;

class kxPlAct_SPM_Owner_Stand : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  // Action events: the Stand's special move ended; the fighter landed.
  static constexpr int32_t kEventStandMoveEnded = 16, kEventLanded = 9;

  kxPlAct_SPM_Owner_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_SPM_Owner_Stand() override = default;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // The Stand's running special move is marked with this one.
  void SetStyleActionMark(int32_t flag) override;

  virtual void SetLoopAnimationId(int32_t id) { loopAnimationId = id; }
  virtual void SetEndAnimationId(int32_t id) { endAnimationId = id; }
  virtual void SetAnimationIds(int32_t start, int32_t loop, int32_t end) {
    SetStartAnimationId(start);
    loopAnimationId = loop;
    endAnimationId = end;
  }
  // Whether a computer-controlled fighter keeps the loop while its
  // controller holds; fighters that want it answer true.
  virtual bool CanCpuKeepLoop() { return false; }

  kxPlayer_StandStyle* style;
  int32_t standMoveEnded = 0;
  int32_t waitEndAnm = 1;
  int32_t waitEndStandSpm = 1;
  int32_t loopPushingTrigger = 0;
  int32_t standActionId = 0;
  int32_t loopAnimationId = 0;
  int32_t endAnimationId = 0;
  // "waitEndLand" is the special move's own word: in the air the start
  // animation waits for the landing.
  int32_t startPending = 0;
  int32_t precedenceLand = 0;
  int32_t standAction = 0;
  int32_t forcedEndStandSpm = 0;

 protected:
  // The fighter's current animation (1 without a model).
  int32_t CurrentAnm() const;
  // The strength bits of the button with the attack flags.
  uint32_t AnmFlags();
  // The fighter plays `anmId` with the Stand left alone and the command
  // list of the new animation queued; false when it has no such animation.
  bool PlayOwnerAnm(int32_t anmId);
  // The Begin of the Stand-owner moves, the Stand's order among it.
  void BeginOwnerMove(int32_t previousId, kxPlayerActionCommand* previous);
  // The executability rule with the permission bit of the move family.
  bool IsExecutableWith(uint32_t cancelBit, int32_t button);
};
