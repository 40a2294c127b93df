#pragma once
// Gauge cancel (id 141): a third of the super-attack gauge breaks the
// fighter out of its current action (attacks, special moves and most hit
// reactions). A short battle direction slows the fighter's side and holds
// the opponent while the cancel pose starts; from then on any request may
// replace the action.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_GaugeCancell : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmCancel = 169, kAnmCancelEnd = 170;
  static constexpr int32_t kDirectionKind = 18;
  // The priority of the action once the cancel pose has begun.
  static constexpr int32_t kOpenPriority = 1;
  // The cancel pose lasts at most this many duel frames.
  static constexpr int32_t kStartFrames = 10;

  kxPlAct_GaugeCancell(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;

  virtual void OnEnterStart(zokxString state);
  virtual void OnLeaveStart(zokxString state);
  virtual int32_t UpdateStart(int32_t argument);
  virtual void OnEnterEnd(zokxString state);
  virtual void OnLeaveEnd(zokxString state);
  virtual int32_t UpdateEnd(int32_t argument);
  virtual float GetGaugeCost() const { return gaugeCost; }
  // Once per start: waits while another side's direction runs.
  virtual void BeginGaugeCancelDirection();
  virtual void EndGaugeCancelDirection();

  int32_t savedPriority = 0;
  float gaugeCost = 0.0f;
  int32_t directionBegun = 0;
  int32_t directionEnded = 0;
  int32_t directionFrames = -1;
  int32_t waitFrames = 0;
  int32_t disableEnemyCtrl = 1;
  int32_t pauseEnemySounds = 1;
  float directionSpeedRate = 1.0f;
  int32_t rampRate = 1;
  int32_t rampInFrames = 1;
  int32_t rampOutFrames = 5;
  float slowRate = 0.2f;
  int32_t aborted = 0;

 protected:
  // Every start test but the one of the running battle direction: the
  // motion, no seal, the current action and reactions of both fighters,
  // the ground and the gauge.
  bool PassesStartTests(int32_t currentId);
  // Duel frames since the start: 0 on the first frame.
  int32_t GetElapsedFrames() const;
};
