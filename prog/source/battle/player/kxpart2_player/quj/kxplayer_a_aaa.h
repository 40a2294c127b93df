#pragma once
// The fighter of character id 99 (files "2quj"), a plain fighter with a
// weapon drawn by swapping model parts and a gauge of its own:
//
// - Weapon mode: machine-gun mode (0) or UV mode (1), switched by its style
//   action. UV mode plays other normal attacks and throws and drains the
//   UV gauge; an empty gauge forces the fighter back to machine-gun mode.
// - Gun state: motion commands take a gun out and put it away; while it is
//   out a third set of parts shows, whatever the mode.
// - UV gauge: 0 to 100 (25 at round start), filled in machine-gun mode,
//   drained in UV mode, spent by gated special moves.
// - Self damage: a motion command sacrifices the life down to 1, empties the
//   heat gauge and starts the bomb state for the rest of the round (no heat
//   gains, one special move barred).
// - Hand parts: motion commands swap the body's right hand for a separate
//   hand model.

#include <cstdint>

#include "battle/player/damage/kxclampedgauge.h"
#include "battle/player/kxplayer.h"

class kxPlayer_A_AAA : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 99;
  static constexpr int32_t kStyleActionId = 112;
  static constexpr int32_t kGhhaStartId = 124;
  static constexpr int32_t kSupportEntryId = 157;
  // The kind of the style request an empty UV gauge makes.
  static constexpr int32_t kForcedStyleKind = 15;
  static constexpr float kRoundStartUvGauge = 25.0f;
  static constexpr uint32_t kUvModeConditionBit = 0x100u;
  // The control-flag bit that keeps the side's support character away.
  static constexpr uint32_t kSupportBlockBit = 2u;
  static constexpr const char* kHandModel = "2quj01hand01";

  explicit kxPlayer_A_AAA(kxCharacterManager& manager);
  kxPlayer_A_AAA() = default;
  ~kxPlayer_A_AAA() override;

  // ---- The fighter's own operations.
  // Sets the mode and refreshes the parts.
  void SetWeaponMode(int32_t mode);
  // The right hand of the body or the separate hand model, as `handShown`.
  void ApplyHandParts();
  // The sacrifice of "SELF_DAMAGE": the life goes down to 1 and the
  // recovery mark with it.
  void ApplySelfDamage(const kxMotionEventRecord* event);
  float GetUvGauge() const { return uvGauge.GetValue(); }
  float GetUvGaugeRatio() const { return uvGauge.GetRatio(); }
  void AddUvGauge(float amount) { uvGauge.AddClamped(amount); }
  // The hide and show lists of the current weapon state.
  const zokxVector<zokxString>& GetHideParts() const;
  const zokxVector<zokxString>& GetShowParts() const;

  // ---- The fighter's overrides.
  void SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start, uint32_t conditionFlags,
                      int32_t privateRow) override;
  void UpdateBookPages(int32_t arg) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  void ResetForRound() override;
  bool HasGauge(float amount) const override;
  void OnCloneAnm(kxGameObjAttachDraw* clone) override;
  void CtrlComboWeightStep() override;
  int32_t GetMappedAnmId(int32_t anmId) const override;
  bool HasSnailsAnm() override;
  void RegisterActions(kxPlayer* opponent) override;
  void StartGhhaFollow() override;
  void OnDeathStep() override;
  void OnLockBegin() override;
  void OnThrownBegin() override;
  void OnThrowContinue() override;
  void CtrlMove() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  int32_t IsGaugeGainBlocked() const override { return bombActive; }
  int32_t IsGaugeClosed() const override { return bombActive; }

  int32_t bombActive = 0;
  int32_t supportBlockPending = 0;
  int32_t weaponMode = 0;
  int32_t gunOut = 0;
  int32_t handShown = 1;
  float uvGaugeRecover = 0.3f;
  float uvGaugeConsume = -0.5f;
  kxClampedGauge uvGauge{kRoundStartUvGauge, 0.0f, 100.0f};
  zokxVector<zokxString> machineGunHideParts;
  zokxVector<zokxString> gunHideParts;
  zokxVector<zokxString> uvHideParts;
  zokxVector<zokxString> machineGunShowParts;
  zokxVector<zokxString> gunShowParts;
  zokxVector<zokxString> uvShowParts;

 private:
  void FillPartLists(int32_t costume);
  // Each name and its "_f" twin hidden or shown on the fighter's model.
  void ApplyPartList(const zokxVector<zokxString>& parts, bool shown);
};
