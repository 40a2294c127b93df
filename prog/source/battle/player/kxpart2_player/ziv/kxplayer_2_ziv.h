#pragma once
// The fighter of character id 15, of the Ripple style: glasses worn as a
// model part until the third hit of the counted reactions knocks them off
// (with an effect) until the next move-state reset; a special move
// ("Hhhh01") that names an action to follow its landing, which its own
// landing then runs at the landing's end; a decorator ("Hhhh02") that moves
// it along the duel axis turned by an angle while it keeps facing the
// opponent; its knock-out voices against two opponents; costume models;
// and its computer's keys.

#include <cstdint>

#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"

class kxPlayer_2_ZIV : public kxPlayer_RippleStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 15;
  // The glasses part after the model code with its costume, and its face
  // twin with "_f" after that.
  static constexpr const char* kGlassesPart = "t0 glasses";
  static constexpr const char* kGlassesEffect = "GRASSES_RELEASE";
  static constexpr int32_t kGlassesEffectCostume1 = 206, kGlassesEffectOther = 164;
  static constexpr int32_t kGlassesHits = 3;
  static constexpr int32_t kKnockOutVoice = 8260;
  static constexpr int32_t kVoiceAgainst6 = 8300, kVoiceAgainst13 = 8301;

  explicit kxPlayer_2_ZIV(kxCharacterManager& manager);
  kxPlayer_2_ZIV() = default;
  ~kxPlayer_2_ZIV() override;

  // Takes the glasses off (the effect with `withEffect`); the part follows
  // at the next part refresh. Nothing when they are off already.
  void ReleaseGlasses(bool withEffect);
  void LoadExtraCostumeModels();
  // The distance rule of the computer's keys: horizontal distance to the
  // enemy (or its Stand when out), never more than to the other side's
  // fighter; 99999 without an enemy.
  float GetNearestEnemyDistance() const;

  void UpdateBookPages(int32_t arg) override;
  // The double of a super attack wears the glasses while the fighter does.
  void OnCloneAnm(kxGameObjAttachDraw* clone) override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void RegisterActions(kxPlayer* opponent) override;
  int32_t PlayVoiceSlotOnce(int32_t id) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  bool IsCpuRowEndedByLanding() const override { return landFollowUpId == 0; }
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void ApplyAttackResult(kxDamageInfo& hit) override;

  // The action to run at the end of the current landing; 0 none.
  int32_t landFollowUpId = 0;
  int32_t glassesOn = 1;
  int32_t glassesHitsLeft = kGlassesHits;
};
