#pragma once
// The fighter of character id 18, of the mode style: a burning aura in each
// mode (four effects on the forearms and calves), a burn placed on the
// opponent for as long as a mode lasts whose damage falls with the distance
// between the two, a mode-dependent start of its "2qaj_mode" moves, a hit
// effect for two damage looks, a provoke notice to the opponent's HUD and
// its computer's mode keys.

#include <cstdint>

#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"

class kxPlayer_2_QAJ : public kxPlayer_ModeStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 18;
  // The burn condition it places on the opponent.
  static constexpr int32_t kBurnCondition = 41;
  // The accessory clump and the model code of its file.
  static constexpr const char* kAccessoryClump = "2qaj01brn1";
  static constexpr const char* kAccessoryCode = "2qaj01";
  // The effect its hits with damage looks 45 and 46 start at the hit.
  static constexpr const char* kHitEffect = "magHit";
  static constexpr int32_t kHitEffectSlot = 136;

  explicit kxPlayer_2_QAJ(kxCharacterManager& manager);
  kxPlayer_2_QAJ() = default;
  ~kxPlayer_2_QAJ() override;

  // Both aura tables on or off.
  void SetMode1Effects(bool on);
  void SetMode2Effects(bool on);

  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void CancelStyleMode() override;
  bool HasSnailsAnm() override;
  void ResetStandAttachment() override;
  void OnAfterHitEffects(const kxDamageInfo& hit) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void StartMode1() override;
  void StartMode2() override;
  void EndMode() override;

 private:
  // Places the burn on the opponent unless it already burns.
  void BurnEnemy();
};
