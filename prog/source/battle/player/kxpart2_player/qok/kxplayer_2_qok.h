#pragma once
// The fighter of character id 9, a Ripple-style fighter whose own move is a
// held projectile: the move launches skill objects and keeps them while its
// button is held. The fighter keeps the ids of the objects the move
// launched, so the move, the fighter's resets and other fighters' hit rules
// find them; its "LENS_CLEANUP" motion command clears four kinds of its
// side's skill objects from the field.

#include <cstdint>

#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"
#include "std/zokxvector.h"

class kxGameObjectSkill;

class kxPlayer_2_QOK : public kxPlayer_RippleStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 9;
  static constexpr int32_t kProjectileCapacity = 128;
  // The skill-table keys of the four kinds the field clean-up reaches.
  static constexpr uint32_t kCleanupKeys[4] = {0xA6F68508u, 0xA23798BFu, 0xB5F2F3D4u, 0x7FBA48C1u};
  // The special animation whose countered hit sends the staged-event notice.
  static constexpr const char* kNoticeAnm = "PL_ANM_SPA_12";
  static constexpr const char* kNoticeName = "SCM_2QOK_SPATK_04";

  explicit kxPlayer_2_QOK(kxCharacterManager& manager);
  kxPlayer_2_QOK() = default;
  ~kxPlayer_2_QOK() override;

  // Whether the skill object of `objectId` is one the held move launched.
  bool IsOwnProjectile(int32_t objectId) const;
  // The listed objects that still exist, in launch order.
  void CollectProjectiles(zokxVector<kxGameObjectSkill*>* out) const;
  // Ends every listed object that still exists and empties the list.
  void EndProjectiles();
  void AddProjectile(int32_t objectId);
  void ClearProjectiles() { projectiles.clear(); }

  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ResetMoveState() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  void ApplyCounteredResult(kxDamageInfo& hit) override;

  // The ids of the skill objects the held move launched, oldest first.
  zokxVector<int32_t> projectiles;
};
