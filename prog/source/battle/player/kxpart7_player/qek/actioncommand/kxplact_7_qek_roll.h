#pragma once
// The ball roll (key "7qek_rollSpm"): the balls come to the hands and spin
// while an attack button is held, charging the rolling value; a full value
// asks for the move's success action on every held frame.

#include <cstdint>

#include "battle/player/kxplayer_horseback/actioncommand/kxplact_specialmove_horseback.h"

class kxPlayer_7_QEK;

class kxPlAct_7_QEK_Roll : public kxPlAct_SpecialMove_Horseback {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kStateStart = "QEKROLL_S";
  static constexpr const char* kStateLoop = "QEKROLL_L";
  static constexpr const char* kStateEnd = "QEKROLL_E";

  kxPlAct_7_QEK_Roll(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void PostBegin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t buttonKind) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  void OnEnterStart(zokxString state);
  void OnLeaveStart(zokxString state);
  int32_t UpdateStart(int32_t argument);
  void OnEnterLoop(zokxString state);
  void OnLeaveLoop(zokxString state);
  int32_t UpdateLoop(int32_t argument);
  void OnEnterEnd(zokxString state);
  void OnLeaveEnd(zokxString state);
  int32_t UpdateEnd(int32_t argument);

  int32_t loopAnmId = 0;
  int32_t endAnmId = 0;
  int32_t rollSuccessActId = 0;
  int32_t loopFrame = 0;
  float chargeRate = 0.01f;
  kxPlayer_7_QEK* qek = nullptr;

 private:
  // The spin's letterings at the whole 30-Hz frame `t` of the loop.
  void SpawnSpinLetterings(int32_t t) const;
  int32_t lastSpinFrame_ = -1;
};
