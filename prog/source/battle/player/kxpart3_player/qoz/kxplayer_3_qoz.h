#pragma once
// The Stand fighter of character id 16 with the Stand WUV (companion id
// 47). Its free state is set on every even duel frame it stands on the
// ground and spent by a move wrapped in "3qoz_canFreeStateDeco", so such a
// move runs once per landing. Against the fighter of id 109 its second
// super attack plays the third one's animation. Its motion parameters and
// its Stand's come from their matchup files against that fighter, which
// its battle loading entry queues.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxCharaFileSet;

class kxPlayer_3_QOZ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 16;
  static constexpr int32_t kStandCharaId = 47;

  explicit kxPlayer_3_QOZ(kxCharacterManager& manager);
  kxPlayer_3_QOZ();
  ~kxPlayer_3_QOZ() override;

  bool LoadCommonParams() override;
  void ResetMoveState() override;
  void PreCtrl() override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  int32_t MapStandAnimation(int32_t* outId, int32_t inId) const override;

  // The battle loading entry of id 16: the two motion-parameter files and,
  // when it exists, the Stand's matchup motion file against `opponent`.
  static void RequestBattleFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                                 int32_t isSupport);
  // Applies the motion rows of a loaded parameter file's chunk to motion
  // set 0 of `character`; nothing when the file is not loaded.
  static void ApplyMotionParamFile(kxCharacterBase& character, const char* path, const char* chunk);

  int32_t freeState = 0;

 private:
  void Construct(kxCharacterManager* manager);
};
