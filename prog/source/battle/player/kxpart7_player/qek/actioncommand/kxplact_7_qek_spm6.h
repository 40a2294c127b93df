#pragma once
// The riding two-ball barrage (key "7qek_mexicoSpm06"): start, attack loop
// and end; the balls come back as soon as a hand ball is hidden.

#include <cstdint>

#include "battle/player/kxplayer_horseback/actioncommand/kxplact_specialmove_horseback.h"

class kxPlayer_7_QEK;

class kxPlAct_7_QEK_SPM6 : public kxPlAct_SpecialMove_Horseback {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_7_QEK_SPM6(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);

  static constexpr const char* kStateStr = "Str";
  static constexpr const char* kStateAtk = "Atk";
  static constexpr const char* kStateEnd = "End";

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t buttonKind) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t UpdateStr(int32_t argument);
  void OnEnterAtk(zokxString state);
  int32_t UpdateAtk(int32_t argument);
  void OnEnterEnd(zokxString state);
  int32_t UpdateEnd(int32_t argument);

  int32_t loopAnmId = 0;
  int32_t endAnmId = 0;
  int32_t facing = 1;
  int32_t ballsFreed = 0;
  kxPlayer_7_QEK* qek = nullptr;
};
