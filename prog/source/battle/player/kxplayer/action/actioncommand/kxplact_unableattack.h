#pragma once
// Sealed attack on the ground (id 149): a status condition seals the
// attack the fighter asked for, so it flinches instead (standing or
// crouching) and now and then says so.

#include "battle/player/kxplayer/action/actioncommand/plactioncommand.h"

class kxPlAct_UnableAttack : public kxPlayerActionCommand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kStandAnm = 196;   // "PL_ANM_DMG_NUT_JL"
  static constexpr int32_t kCrouchAnm = 202;  // "PL_ANM_DMG_CROUCH_JL"
  static constexpr int32_t kCrouchIdleAnm = 44;
  // The two sealed voices, alternated.
  static constexpr int32_t kFirstVoice = 8272;

  kxPlAct_UnableAttack(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  // The state machine is left as it is.
  void End(int32_t nextId, kxPlayerActionCommand* next) override { (void)nextId, (void)next; }
  bool Ctrl() override;

  // One time in three (by the fighter's generator, drawn whether or not a
  // sound system exists) the next sealed voice plays.
  void PlaySealedVoice();

  int32_t voiceIndex = 0;
  int32_t crouching = 0;
};
