#pragma once
// VIW's own special moves and decorators: the provoking move whose end
// begins the Fury mode ("4viw_spm05_lp"), the pull back to the Stand's break
// point ("4viw_fixMove"), and the decorators that allow a move by the break
// point's side ("4viw_breakPoint") or by the Fury mode
// ("4viw_modeExecutability").

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlayer_4_VIW;

class kxPlAct_4_VIW_SPM05 : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_VIW_SPM05(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  // The frame the opponent's face cut-in and the line come on.
  static constexpr int32_t kLineFrame = 3;

  bool ReadParameters(const cmnXmlElement* element) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  int32_t nextAct = 0;
  // The line's length in duel frames (0 without a line), and whether it
  // began this run.
  int32_t lineFrames = 0;
  int32_t lineStarted = 0;
  kxPlayer_4_VIW* fighter = nullptr;
};

class kxPlAct_4_VIW_FixMove : public kxPlAct_SpecialMove {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr float kArrival = 30.0f;

  kxPlAct_4_VIW_FixMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool Ctrl() override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;

  int32_t startAnm = 0, loopAnm = 0, endAnm = 0;
  int32_t state = 0;  // 0 start, 1 loop, 2 end
  kxPlayer_4_VIW* fighter = nullptr;
};

class kxPlAct_4_VIW_SPMD_BreakPoint : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_VIW_SPMD_BreakPoint(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsExecutable(int32_t button) override;

  // The side the break point must lie on: 0 none, 1 in front, 2 behind.
  int32_t requiredSide = 0;
  kxPlayer_4_VIW* fighter = nullptr;
};

class kxPlAct_4_VIW_SPMD_Mode_Executability : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()
 public:
  kxPlAct_4_VIW_SPMD_Mode_Executability(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                        const char* name, int32_t priority);
  bool ReadParameters(const cmnXmlElement* element) override;
  bool IsExecutable(int32_t button) override;

  // 1: only in the Fury mode; 2: only outside it; else always.
  int32_t execType = 1;
  kxPlayer_4_VIW* fighter = nullptr;
};
