#pragma once
// The Stand fighter JJJ, whose Stand KKK replays its special moves. What
// stands here are its own action registrations (the gauge cancel, the
// stylish stance, the throw and the super attack's start and leader), its
// CPU keys of the replay and the end effect of its super attack; the rest
// of the fighter joins this class.

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxPlayer_J_JJJ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_J_JJJ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) {}
  kxPlayer_J_JJJ() = default;

  // The Stand style's actions, then 141 "GaugeCancel", 137
  // "StylishGuardNut", 127 "Throw", the super-attack start "GHHA" inside
  // its gauge decorator as 124 and the leader as 125 (priority 6 each).
  void RegisterActions(kxPlayer* opponent) override;
  // The Stand style's decorator; every call also registers a new leader as
  // 125 (the previous one is deleted).
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  // "EC_REPLAY_ON" while a KKK Stand replays, "EC_REPLAY_OFF" while it does
  // not, then the Stand style's keys.
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  // Effect 318 at the KKK Stand's "trall", with the fighter's effect
  // variant; nothing when time was stopped on the Stand's super form, or
  // without a KKK Stand.
  void PlaySuperEndEffect();

  static constexpr int32_t kSuperEndEffect = 318;
};
