#pragma once
// The flying Stand QUZ of the fighter of id 33 (character id 72). It hovers
// right above its owner (no forward or upward offset) and never looks at
// anyone with head or eyes. While its "bodybone" is low over the floor (at
// most 150 high) a downwash blows on the floor under it, fading out over ten
// frames once it rises. Its push capsule stands around that bone (40 high,
// on the owner-opponent line unless the owner lets it leave the line), and
// its aura burns on it. Its motions end a special move with the exit effect
// ("STAND_SPM_END"), switch its shots on and off ("ENABLE_SHOOT",
// "DISABLE_SHOOT") and turn it to the opponent as a loop move starts
// ("LOOP_SPM_START"); its moves decorated "5quzHoming" steer it toward the
// opponent, the harder the lower the opponent's life.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_5_QUZ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 72;
  // The downwash blows while the bone is at most this high.
  static constexpr float kDownwashHeight = 150.0f;
  static constexpr int32_t kDownwashFade = 10;
  static constexpr int32_t kDownwashEffectId = 131;
  static constexpr int32_t kExitEffectId = 52;
  static constexpr int32_t kAppearEffectId = 51;
  static constexpr int32_t kAuraEffectId = 156;
  // Half the height of the push capsule.
  static constexpr float kPushHalfHeight = 20.0f;
  static constexpr const char* kBodyBone = "bodybone";
  static constexpr const char* kDownwash = "DOWNWASH";

  explicit kxStand_5_QUZ(kxCharacterManager& manager);
  kxStand_5_QUZ();
  // Its looping effects (downwash, aura) end with it.
  ~kxStand_5_QUZ() override;

  // "STAND_SPM_END", "ENABLE_SHOOT", "DISABLE_SHOOT", "LOOP_SPM_START";
  // other commands are not the Stand's.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // The Stand's set-up, then its "ALWAYS" effect group holding the downwash.
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  // The Stand's step, then the downwash.
  void Ctrl() override;
  // The push capsule around "bodybone".
  void UpdateBodyCapsule() override;
  // The idle set only: the Stand moves by its owner's orders.
  void RegisterActions(kxPlayer* opponent) override;
  // The aura word while "bodybone" has a scale (0 without the bone).
  bool IsAuraVisible() const override;
  // The aura (effect 156) on "bodybone".
  void StartAura() override;
  // "5quzHoming" (the whole name), after the Stand's own names.
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;

  // The downwash started, moved under the bone or faded out, as the bone's
  // height asks.
  void UpdateDownwash();
  // The Stand is low enough, shown and active for the downwash.
  bool WantsDownwash() const;
  // The horizontal way to the opponent becomes the Stand's facing and its
  // move direction; nothing without an opponent or when it stands on it.
  void FaceOpponent();
  // The downwash and the aura stopped at once.
  void StopLoopingEffects();
  // The bone's world position; the zero vector without it.
  zokxVector3 GetBodyBonePosition() const;

  int32_t shootEnabled = 0;

 private:
  void Construct();
};
