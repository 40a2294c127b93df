#pragma once
// The YEK fighter's super-attack leader against the fighter of id 1 (id
// 125): its own start, camera and end animations (505-507) and, when the
// cinematic is extended, a second phase "ExDemo" (508, camera 509, end 510)
// that costs the opponent 200 of its gauge. The opponent extends it with
// its input during the first phase; a computer opponent once, by the chance
// of its "AgainstYek" parameter (dropped in duel mode 3 unless the sub-mode
// is 3). While extended every hit gets attribute 14, and the release puts
// both fighters back at the stage's start positions, 500 further apart.

#include <cstdint>

#include "battle/player/kxplayer/kxinputcommand.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_ghha_l_stand.h"

class kxPlAct_3_YEK_GHHA_L_Extend_3XAW : public kxPlAct_GHHA_L_Stand {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr const char* kStateExDemo = "ExDemo";
  static constexpr int32_t kStartAnm = 505, kStartCamAnm = 506, kEndAnm = 507;
  static constexpr int32_t kExStartAnm = 508, kExStartCamAnm = 509, kExEndAnm = 510;
  static constexpr float kExtensionGauge = 200.0f;
  static constexpr int32_t kExtendedHitBit = 14;
  static constexpr float kReleasePullBack = 500.0f;

  kxPlAct_3_YEK_GHHA_L_Extend_3XAW(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority);
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override;
  void End(int32_t nextId, kxPlayerActionCommand* next) override;
  void ModifyHit(kxDamageInfo* hit) override;
  int32_t UpdateDemo(int32_t argument) override;
  void OnLeaveDemo(zokxString state) override;
  void ReleaseOpponent() override;
  void OnEnterExDemo(zokxString state);
  void OnLeaveExDemo(zokxString state);
  int32_t UpdateExDemo(int32_t argument);

  // A computer opponent's decision with the chance of its "AgainstYek" (in
  // percent): 0 never, 100 or more always, else by the fighter's random
  // number; duel mode 3 drops it unless the sub-mode is 3.
  bool DecideCpuExtension(int32_t chance);
  // The opponent's "AgainstYek" (0 without one).
  int32_t OpponentChance() const;

  kxInputCommand extendCommand;
  int32_t extended = 0;
  int32_t decided = 0;
  int32_t endAnm = kEndAnm;

 private:
  void SetExtended(int32_t value);
};
