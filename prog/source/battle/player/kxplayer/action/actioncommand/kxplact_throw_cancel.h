#pragma once
// Throw escape of the thrower (id 128): the escaped thrower and the held
// fighter slide apart at twice the walk speed.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_Throw_Cancel : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kAnmThrowMiss = 289;
  static constexpr int32_t kSlideFrames = 5;
  static constexpr float kSlideRate = 2.0f;

  kxPlAct_Throw_Cancel(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool CanStart(int32_t currentId) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  // The voice the held fighter's escape plays.
  virtual int32_t GetVoiceId() const { return 8228; }

  int32_t anmId = kAnmThrowMiss;

 protected:
  // Duel frames since the start: 0 on the first frame.
  int32_t GetElapsedFrames() const;
};
