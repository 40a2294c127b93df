#pragma once
// The Stand fighter of character id 77 with its skill-holding Stand XOJ
// (id 78, kxstand_5_xoj.h). Its own rules:
// - its skills fly at their data's speed times "MULTIPLY_SKILL_SPEED" (a
//   missing constant leaves the factor 0: its skills stand still);
// - colour 2 wears its own face and mirror model and loads its own motion
//   file "5jaq21mot1" when that exists (RequestMotionFiles);
// - its throw's reach is measured from its Stand;
// - its gauge cancel also sends the Stand's hold into its ending.

#include <cstdint>

#include "battle/player/kxpart5_player/jaq/kxstand_5_xoj.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxCharaFileSet;

class kxPlayer_5_JAQ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 77;
  static constexpr int32_t kStandCharaId = kxStand_5_XOJ::kCharaId;
  // The colour with its own face model and motion file.
  static constexpr int32_t kOwnModelColour = 2;
  static constexpr int32_t kMotionFileKind = 3;
  static constexpr const char* kColourMotionFile = "data/spc/5jaq21mot1.tgbin";
  static constexpr const char* kMotionFile = "data/spc/5jaq01mot1.tgbin";
  static constexpr const char* kSharedMotionFile = "data/spc/5jaq00mot1.tgbin";

  explicit kxPlayer_5_JAQ(kxCharacterManager& manager);
  kxPlayer_5_JAQ();
  ~kxPlayer_5_JAQ() override;

  kxStand_5_XOJ* GetXoj() const { return IsKindOf<kxStand_5_XOJ>(GetStandCharacter()); }
  float GetSkillSpeedFactor() const { return skillSpeedFactor; }

  // The battle loading's colour hook of id 77: its motion file for the
  // colour, then the shared one when it exists.
  static void RequestMotionFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                 int32_t colour, int32_t side, int32_t isSupport);

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  zokxVector3 GetSkillVelocity(const zokxVector3& direction, float speed,
                               const kxGameObjectSkill& skill) const override;
  // The Stand while the fighter throws (127), else the fighter.
  const kxPlayer* GetAttackOrigin(const kxDamageInfo& hit) const override;
  // The Stand style's actions, then its own gauge cancel (141).
  void RegisterActions(kxPlayer* opponent) override;

  float skillSpeedFactor = 0.0f;

 private:
  void Construct(kxCharacterManager* manager);
};
