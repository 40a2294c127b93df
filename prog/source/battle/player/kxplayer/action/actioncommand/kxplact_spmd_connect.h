#pragma once
// Decorator: connects the wrapped move to a following one. Motion event 20
// opens the connect window (Begin closes it); once the window is open, or
// the animation has ended, the follow-up chosen by the move's strength is
// requested: "connectActID", or one of "cActID_T_Atk_L", "cActID_T_Atk_M",
// "cActID_T_Atk_H", "cActID_T_Style" for the strength codes 5, 6, 7 and 9
// when it is not 0.

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"

class kxPlAct_SPMD_Connect : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kRequestKind = 1;

  kxPlAct_SPMD_Connect(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                       int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // Whether an id is the move this one connects to.
  virtual bool IsConnectTarget(int32_t id) const { return id == connectActID; }
  // The id of a set (plain id, then L, M, H, Style) for a strength code:
  // 5 L, 6 M, 7 H, 9 Style; another code or a 0 attribute: the plain id.
  static int32_t SelectByStrength(int32_t strengthCode, int32_t plain, const int32_t (&byStrength)[4]);
  // The strength code: the computer controller's while it drives the
  // owner, otherwise the move's button.
  int32_t GetStrengthCode() const;

  int32_t connectActID = 0;
  int32_t connectByStrength[4] = {0, 0, 0, 0};
  int32_t connectWindowOpen = 0;
};
