#pragma once
// Decorator "Vvvv01" of the Stand KIQ: the wrapped Stand move fires one
// virus capsule (kxStand_5_KIQ::ShootCapsule) while its shot window (cancel
// bit 0x1000 of the Stand's motion) is open, once per run of the move.
// The shot waits for its command: forward and an attack for "shootType" 0
// and 1, nothing for 2, looked for once the move has run more than
// "inputDelayCnt" frames, over the fighter's special-move buffer; a
// computer player fires when its running row's first action is "Capsule"
// and the move has run its step's "general1" frames. With
// "bShootOnlyTouch" the capsule leaves only after the move's attack has
// touched (landed or been guarded) inside the window. A fired capsule of
// shootType 0 or 1 shows on the HUD's command display; "bLeftHand" (by
// default) fires from the left hand, else the right.
//
// The support form, for the Stand of a support character, begins its move
// with one more capsule and fires at once inside the window, without input
// or delay.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/kxinputcommand.h"

class kxStand_5_KIQ;

class kxPlAct_5_KIQ_SPMD_ShootVirus : public kxPlAct_SpecialMove_Decorator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr uint32_t kShotWindow = 0x1000u;
  static constexpr int32_t kShootTypes = 3;
  // The HUD's command of a fired capsule.
  static constexpr int32_t kHudShotCommand = 4;

  kxPlAct_5_KIQ_SPMD_ShootVirus(kxPlAct_SpecialMove* inner, kxStand_5_KIQ* stand, kxPlayerActionManager* manager,
                                const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  bool OnMotionEvent(int32_t kind, int32_t parameter) override;
  bool Ctrl() override;
  bool CtrlInput() override;
  bool ReadParameters(const cmnXmlElement* element) override;
  // The shot's try of this step: the shot's result (1 fired), else 0.
  virtual int32_t TryShoot();

  // The shot command of a shoot type (as written, and turned round for a
  // mirrored fighter).
  const kxInputCommand& GetCommand(int32_t type) const { return commands_[type]; }

  kxStand_5_KIQ* kiq = nullptr;
  int32_t shootType = 0;
  int32_t inputDelayCnt = 0;
  int32_t bLeftHand = 1;
  int32_t bShootOnlyTouch = 0;
  int32_t requested = 0;
  int32_t fired = 0;
  int32_t touched = 0;

 protected:
  // The window is open and, with bShootOnlyTouch, the move has touched.
  bool MayFire();
  // Fires and tells the HUD; the result.
  int32_t Fire();

 private:
  // The shot was asked for this step (input, or the computer's row).
  bool IsAskedFor();

  kxInputCommand commands_[kShootTypes];
  kxInputCommand mirrored_[kShootTypes];
};

class kxPlAct_5_KIQ_SPMD_Support_ShootVirus : public kxPlAct_5_KIQ_SPMD_ShootVirus {
  KX_DECLARE_TYPEINFO()

 public:
  kxPlAct_5_KIQ_SPMD_Support_ShootVirus(kxPlAct_SpecialMove* inner, kxStand_5_KIQ* stand,
                                        kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  int32_t TryShoot() override;
};
