#pragma once
// The fighter of character id 6, of the mode style: six effects while a
// mode is on and a body of its own ("2kiz02") for mode 2; a wind state that
// a motion command switches on until the round resets or the battle ends,
// with a head effect, its own faces (also on its super attack's double) and
// immunity to the snail condition; in mode 2 plain hits are deflected
// (result kind 10) except those of the listed other fighters' skills and of
// skills that refuse to be turned back; its great-attack hits choose its
// damage level from the gauge; a skill set out in front of it when a
// requested mode end has been carried out; and two move decorators, one
// gating moves by mode and wind, one dropping a move at a time stop only
// in mode 2.

#include <cstdint>

#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"

class kxPlayer_2_KIZ : public kxPlayer_ModeStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 6;
  static constexpr const char* kMode2Body = "2kiz02";
  static constexpr const char* kOwnBodyMarker = "2kiz01";
  // The snail condition the wind state refuses.
  static constexpr int32_t kSnailCondition = 52;
  // The skill-slot index of the skill the mode end sets out.
  static constexpr int32_t kModeFinishSlot = 193;
  // Effects of a deflected hit: on this fighter at the contact, and at the
  // contact when the attacker is told.
  static constexpr int32_t kDeflectEffect = 63, kDeflectContactEffect = 37;
  // The other fighters' skills a mode-2 deflection lets through, by the
  // class of the attacker (names of their skill data).
  static const char* const kWij01Skills[3];
  static const char* const kWij02Skills[3];
  static const char* const kJozSkills[2];
  static const char* const kFffSkills[12];

  explicit kxPlayer_2_KIZ(kxCharacterManager& manager);
  kxPlayer_2_KIZ() = default;
  ~kxPlayer_2_KIZ() override;

  void SetModeEffects(bool on);
  void SetWindEffect(bool on);
  // Rebuilds the body from "2kiz02" or, for any other code, the fighter's
  // own; false for an empty code or a body that is not loaded.
  bool SwapBodyModel(const char* code);

  bool IsWindFeelActive() const { return windFeelActive != 0; }
  bool IsModeFinishPending() const { return modeFinishedPending != 0; }

  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetStatusForRound() override;
  void PostCtrl() override;
  void Show() override;
  void Hide() override;
  void OnBattleEndScene() override;
  void CancelStyleMode() override;
  bool HasSnailsAnm() override;
  void RegisterActions(kxPlayer* opponent) override;
  // The face played for a face id while the body plays `bodyAnmId`: the
  // wind state's own faces, or the special face for a body animation that
  // plays without its face.
  int32_t SelectFaceAnm(int32_t faceId, int32_t bodyAnmId) const;
  int32_t GetAnmVariantId(int32_t anmId) const override {
    return SelectFaceAnm(anmId, GetModel() != nullptr ? GetCurrentAnmId() : 1);
  }
  // The double of a super attack shows the fighter's face: the wind
  // state's, or the special face while the fighter plays the divided-damage
  // body animation or the great attack's follower action; the double's face
  // runs on only in the wind state.
  void OnCloneAnm(kxGameObjAttachDraw* clone) override;
  // Bit 17 (great-attack) hits of this fighter also choose its great-attack
  // damage level.
  bool AcceptsAttributeBit(int32_t bit) const override;
  void ResetStandAttachment() override;
  void OnAfterHitEffects(const kxDamageInfo& hit) override;
  void OnSkillResultAsDefender(const kxDamageInfo& hit) override;
  bool IsResult10Hit(const kxDamageInfo& hit) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  bool AcceptsHealthCondition(int32_t id) const override;
  void StartMode1() override;
  void StartMode2() override;
  void EndMode() override;
  void OnModeEnded() override { modeFinishedPending = 1; }

  int32_t windFeelActive = 0;
  int32_t modeFinishedPending = 0;
};
