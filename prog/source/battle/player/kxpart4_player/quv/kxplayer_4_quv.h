#pragma once
// The hair fighter QUV of source group 4 (character id 81), without a Stand
// or a style: her mechanics live in her hair.
// - Stand-hair mode: her style move switches it on (for gauge) and off;
//   while it lasts the heart-heat gauge runs in timed mode, special-move
//   conditions see a Stand out, her hair stands (model parts, face clumps,
//   aura) and her attacks and idle pose take their stand-hair variants.
//   When the gauge runs out she leaves it at once when idle, else once on
//   the ground and free to act.
// - Hair plant (status condition 51 on the opponent, given by her moves'
//   hit data): a decorator runs a move only without it, or only with it and
//   pulls it out.
// - White-hair revival: knocked out at match point against her side, she
//   gets up once with a share of her life; her hair turns white, her gauge
//   is sealed and an action-sealing condition holds until the round resets.

#include <cstdint>

#include "battle/player/kxplayer.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxPlayer_4_QUV : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 81;
  static constexpr int32_t kHairPlantCondition = 51;
  static constexpr int32_t kSealCondition = 30;
  static constexpr int32_t kSpecialCondition = 72;
  static constexpr uint32_t kStandOutFlag = 0x800000u;
  static constexpr float kSuperExtraCost = 300.0f;
  static constexpr int32_t kGaugeSpend = 6;
  static constexpr int32_t kAuraSlot = 260, kEnterFlash = 258, kLeaveFlash = 259;
  static constexpr int32_t kBindSlot = 256, kFallSlot = 257, kPullSlot = 262;
  static constexpr int32_t kReviveCommand = 9;

  explicit kxPlayer_4_QUV(kxCharacterManager& manager);
  kxPlayer_4_QUV();
  ~kxPlayer_4_QUV() override;

  // ---- Stand-hair mode.
  void EnterStandHair(bool effects, bool timed);
  // Leaves the mode; `fromOutside` also ends the gauge's timed mode and the
  // pending exit (every path but the motion commands).
  void LeaveStandHair(bool effects, bool fromOutside);
  // The colour variant of her hair: the colour index, plus 4 when white.
  int32_t HairColour() const;
  // The part names of a hair or face look, by their part ("hair stand").
  zokxString PartName(const char* part) const;
  // The looks of the model (hair parts, face parts, face clump weights).
  void RefreshLooks();
  // The weights of her two face clumps (and their "_f" twins): the second
  // after the revival, the first in the stand-hair mode, neither while a
  // presentation animation plays or otherwise.
  static constexpr const char* kFaceClumps[2] = {"4quv01bod1_face01", "4quv01bod1_face02"};
  void SetFaceClumpWeights(float first, float second);
  // Whether the opponent carries her hair plant; its removal.
  bool EnemyHasHairPlant() const;
  void RemoveEnemyHairPlant();
  // One of the side-1 start requests holds condition 72 in a special battle.
  bool HasSpecialCondition() const;
  // Arms the revival when the judge sees match point against her side.
  void ArmRevival();
  // The opponent may be pulled by "PULL": not guarding, not comboed, not
  // invincible.
  bool IsEnemyPullable() const;

  // ---- The player's operations.
  int32_t GetMappedAnmId(int32_t anmId) const override;
  void UpdateBookPages(int32_t arg) override;
  void ExecEnemyMotionEvent(int32_t index, const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  bool HasGauge(float amount) const override;
  void OnTimeModeEnd(void* timedRecord) override;
  void CancelStyleMode() override;
  void CtrlComboWeightStep() override;
  bool IsDying() const override;
  void Revive() override;
  void OnBattleEndScene() override;
  bool HasSnailsAnm() override;
  void RegisterActions(kxPlayer* opponent) override;
  void ResetStandAttachment() override;
  void OnReviveStep() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  int32_t IsGaugeClosed() const override { return whiteHair; }
  // While actions are restricted the style action stays allowed, unless
  // the special battle's condition holds.
  void SetActionsEnabled(int32_t flag) override;
  // Every frame: the aura group shows and runs while she is visible.
  void PostCtrlAnmAndMove() override;
  // The skill object the placed start just made takes the hair colour.
  int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // Going down pulls her hair plant out of the opponent.
  void DropItemOnKnockDown() override;
  // The aura's rule: the model's alpha above 0 and its draw flag set (no
  // model counts as visible).
  bool IsAuraVisible() const;

  // The fighter's words, in this order.
  zokxVector3 auraScale{1.0f, 1.0f, 1.0f};
  int32_t endStandActionId = 0;
  float reviveLife = 0.0f;
  int32_t standHairMode = 0;
  int32_t whiteHair = 0;
  int32_t standEndPending = 0;
  float reviveGaugeCost = 100.0f;
  zokxVector<uint32_t> hairTextureParts;
  zokxVector<zokxString> hairHideSets[3];
  zokxVector<zokxString> hairShowSets[3];
  zokxVector<zokxString> faceHideSets[3];
  zokxVector<zokxString> faceShowSets[3];
  int32_t superInStandHair = 0;
  // The value the hair-plant condition resets when it begins and compares
  // with its argument; nothing of the fighter changes it.
  float hairPlantValue = 0.0f;

 private:
  void Construct();
  void FillLooks();
  void ApplyLook(const zokxVector<zokxString>& hide, const zokxVector<zokxString>& show);
};
