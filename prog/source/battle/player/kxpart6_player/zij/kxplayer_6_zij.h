#pragma once
// The Stand fighter of character id 38 with the Stand QOX (companion id
// 65). It wears part of its Stand's body (the model code of the Stand's
// "01ID" text), steps forward with a step class of its own, lets its
// computer know whether its traps lie on the field ("TRAP_ON"/"TRAP_OFF"),
// and against the fighter of id 36 plays a cinematic of its own: the
// second start animations of its super attack with the matchup animation
// "GHA36" bound to the opponent's model, and the battle loading entry of
// id 38 brings that file in place of the common "GHA" one.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxCharaFileSet;

class kxPlayer_6_ZIJ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 38;
  static constexpr int32_t kStandCharaId = 65;
  // The opponent with a cinematic of its own.
  static constexpr int32_t kRivalCharaId = 36;
  // The skill keys of the two trap skills.
  static constexpr uint32_t kTrapSkillKeys[2] = {0x5DA57705u, 0xF35173F1u};
  // The battle loading entry's file: group and tag of the cinematic file.
  static constexpr int32_t kCinematicFileGroup = 6;
  static constexpr int32_t kCinematicFileTag = 36;

  explicit kxPlayer_6_ZIJ(kxCharacterManager& manager);
  kxPlayer_6_ZIJ();
  ~kxPlayer_6_ZIJ() override;

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void SetEnemy(kxPlayer* other) override;
  void RegisterActions(kxPlayer* opponent) override;
  // "TRAP_ON" or "TRAP_OFF", then the Stand style's keys.
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  // This side owns a skill object of one of the two trap skills.
  bool HasTrapOnField() const;
  // The battle loading entry of id 38: one file, the parameter text "GHA"
  // of the fighter's row, or "GHA36" against the fighter of id 36.
  static void RequestBattleFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                                 int32_t isSupport);

 private:
  void Construct(kxCharacterManager* manager);
};
