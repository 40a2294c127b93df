#pragma once
// The word move of fighter 6_WEK (special-move key "6wek_14word"): a start
// animation, then a loop that speaks one word every 40 frames (frames 1,
// 41, 81, ... of the loop) while the move's button is held (for a computer
// owner: while its pattern's keep time lasts), then an end animation. The
// fourteenth word requests the success action ("successActID") in the same
// frame, without conditions 28 and 48. The count lives in the fighter and
// survives the move. Only in QEZ mode.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"

class kxPlayer_6_WEK;

class kxPlAct_6_WEK_14_Word : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()

 public:
  enum Phase : int32_t { kStart = 0, kLoop = 1, kEnd = 2 };
  static constexpr int32_t kWordFrames = 40;
  // The voice of each count before it grows (-1: none).
  static constexpr int32_t kWordVoices[15] = {0x2012, 0x2013, 0x2014, 0x2015, 0x2013, 0x2016, 0x2013, 0x2017,
                                              0x2018, 0x2019, 0x201A, 0x2013, 0x2017, 0x201B, -1};

  kxPlAct_6_WEK_14_Word(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  ~kxPlAct_6_WEK_14_Word() override;

  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  bool Ctrl() override;
  bool IsExecutable(int32_t button) override;
  bool ReadParameters(const cmnXmlElement* element) override;

  int32_t startAnmId = 0;
  int32_t loopAnmId = 0;
  int32_t endAnmId = 0;
  int32_t phase = kStart;
  int32_t phaseFrames = 0;
  kxPlayer_6_WEK* wek = nullptr;
  int32_t successActId = 0;

 private:
  void Enter(int32_t nextPhase, int32_t anmId);
  bool ShouldStop() const;
};
