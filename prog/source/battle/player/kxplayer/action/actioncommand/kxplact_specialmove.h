#pragma once
// Base of the special moves (ids 67-111 and the data-driven kinds).

#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"

struct cmnXmlElement;
class kxSpmData;

class kxPlAct_SpecialMove : public kxPlAct_Attack {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_SpecialMove(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  bool Ctrl() override;

  // Condition flags of the move's data: 0x20 usable out of a hit reaction,
  // 0x80 out of a down state, 0x100 out of a guard.
  uint32_t GetConditionFlags() const { return conditionFlags; }
  // Whether the move can start with the button; the data decides.
  virtual bool IsExecutable(int32_t button);
  // Whether the move keeps the button of its request.
  virtual bool KeepsRequestButton() const;
  virtual void SetButton(int32_t value);
  // The button code of the move's request (5, 6, 7, 9 or 13).
  int32_t GetButton() const { return button; }
  // The move's attack comes from the fighter's own body even while a
  // second body is out.
  virtual bool IsOwnBodyAttack() const { return false; }
  // Whether the move costs gauge with that button.
  virtual bool ConsumesGauge(int32_t button) const;
  // The special-move loader hands the move its data element (and the data
  // reader, for classes that read derived commands from it); false when the
  // move refuses its data.
  virtual bool LoadParameters(const cmnXmlElement* element, kxSpmData* data) {
    (void)data;
    return ReadParameters(element);
  }
  // The move's own attributes; the common move reads none yet.
  virtual bool ReadParameters(const cmnXmlElement* element) {
    (void)element;
    return true;
  }
  uint32_t conditionFlags = 0;
  int32_t button = 0;
};
