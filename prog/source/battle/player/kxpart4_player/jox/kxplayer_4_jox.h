#pragma once
// The bomb fighter JOX (character id 40) with its Stand WIJ01 (id 69): its
// light and medium attacks need no Stand; its super-attack start runs the
// timed "bomb" gauge; a hit of its heavy skill (id hash 0xEF106B27, early
// in its phases) that carries the heavy condition makes the fighter heavy
// itself, and while it is heavy it crouches and walks in its heavy poses;
// its computer reads the bomb's kind and distances.

#include <cstdint>

#include "battle/player/kxpart4_player/jox/kxplayer_4_jox_base.h"

class kxStand_4_WIJ01;

class kxPlayer_4_JOX : public kxPlayer_4_JOX_Base {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 40;
  static constexpr uint32_t kHeavySkillHash = 0xEF106B27u;
  // The "WHYEVEN" objects (set A) and the first bombs (set B) of its
  // computer; a first bomb goes off when the fighter goes down.
  static constexpr uint32_t kWhyEvenHashes[3] = {0x038BAC19u, 0x7314D763u, 0x77D5CAD4u};
  static constexpr uint32_t kFirstBombHashes[3] = {0xA4C9A26Cu, 0xD456D916u, 0xD097C4A1u};
  // The heavy hit's sounds: a pair with the condition, a pair without.
  static constexpr int32_t kHeavySounds[2] = {8330, 8332};

  explicit kxPlayer_4_JOX(kxCharacterManager& manager);
  kxPlayer_4_JOX();

  kxStand_4_WIJ01* GetWij01() const;

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void OnSkillHit(const kxDamageInfo& hit, kxPlayer* defender) override;
  void RegisterActions(kxPlayer* opponent) override;
  void OnEvent(const kxEventRecord* event) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  // A hit of the heavy skill made the fighter heavy.
  int32_t heavySkillHit = 0;

 private:
  void Construct(kxCharacterManager* manager);
};
