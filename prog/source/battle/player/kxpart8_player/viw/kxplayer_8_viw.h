#pragma once
// The Stand fighter VIW of source group 8 (character id 42) with its Stand
// KIV (id 71). It tunes the Stand style: its auto-combo routes with and
// without the Stand, a heavier combo weight and more knock-back on its first
// normal move, that move's animation played slower, its Stand floating
// closer, and two keys of its computer: the opponent reeling and its own
// ball in play.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxStand_8_KIV;

class kxPlayer_8_VIW : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 42;
  // The name hash of its ball skill's id, by which its computer finds the
  // ball in play.
  static constexpr uint32_t kBallSkillHash = 0x0D54531Cu;
  // The first normal move, its animation, the knock-back its hits add and
  // the rate the animation plays at.
  static constexpr int32_t kFirstNormalMove = 52;
  static constexpr int32_t kFirstNormalAnm = 293;  // "PL_ANM_NMA_01"
  static constexpr int32_t kExtraKnockBack = 25;
  static constexpr float kFirstNormalRate = 0.8f;

  explicit kxPlayer_8_VIW(kxCharacterManager& manager);
  kxPlayer_8_VIW() = default;
  ~kxPlayer_8_VIW() override;

  kxStand_8_KIV* GetKiv() const;

  int32_t OnME_ATKHIT_ON(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  bool ApplyPendingAnimation(int32_t flag, int32_t faceFlag, int32_t callerKind) override;
  void RegisterActions(kxPlayer* opponent) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
};
