#pragma once
// The boss-like fighter of character id 35, built on the plain fighter
// without a battle style:
//
// - Phases 0 to 3: each phase regenerates its own life per duel frame
//   ("PhRcvVal_<n>") and ends when the life ratio falls under its threshold
//   ("PhThrLifePer_<n>"); a new phase changes the life-bar kind (phase + 2,
//   the side HUD's layout) and switches the crisis display on. Before phase
//   3 the fighter wears its special face; from phase 3 on its own faces, lip
//   sync and condition bit 0x100.
// - Power: its "Pppp02" move switches it on with an aura skill object that
//   follows its head; the motion commands "STYLE_ARMOR_START" and
//   "STYLE_ARMOR_END" give super armour and end the power. A time stop of
//   its side takes the aura away until it ends, and the aura comes back
//   after either side's super attack.
// - Powered opponents: while the opponent is in its own powered state (a
//   rule per opponent class) the just-guard window is twice as long.
// - A companion body (by costume) joins its battle begin and end poses; two
//   loading hooks bring its files into the battle.

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxCharaFileSet;

class kxPlayer_0_VUQ : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 35;
  static constexpr int32_t kLastPhase = 3;
  // The aura's skill slot ("0VUQ_SLOT_05").
  static constexpr int32_t kAuraSlot = 51;
  // The face the fighter wears before its last phase.
  static constexpr int32_t kSpecialFace = 40;
  // The side HUD's command notices: the first phase change, a powered
  // opponent.
  static constexpr int32_t kPhaseNotice = 2;
  static constexpr int32_t kEnemyPoweredNotice = 4;
  // The companion texts of the character string table.
  static constexpr const char* kCompanionCodeKey = "NBID";
  static constexpr const char* kCompanionBodyName = "NB01BOD";
  static constexpr const char* kCompanionReplaceKey = "NB01ID";
  static constexpr int32_t kCompanionBodyCostumes = 7;
  static constexpr int32_t kCompanionColourCostumes = 3;

  explicit kxPlayer_0_VUQ(kxCharacterManager& manager);
  kxPlayer_0_VUQ() = default;
  ~kxPlayer_0_VUQ() override;

  // ---- Phases.
  // One phase further (not past the last): the life-bar kind, the crisis
  // display, the rebuilt life bar, the first phase's notice and, from phase
  // 3 on, lip sync.
  void AdvancePhase();
  // The duel frame's phase step: the threshold test, then the current
  // phase's regeneration.
  void StepPhase();
  // ---- Power and aura.
  void SpawnAura();
  void RemoveAura();
  void EndPower();
  // Re-evaluates `enemyPowered` by the opponent's class.
  void CheckEnemyPowered();
  // The companion body of the costume joins the model's animation.
  void AttachCompanion();
  // Whether the opponent counts as powered: 1 raised, 0 not, -1 no rule
  // applies (an id without a row, or a class that does not match it).
  static int32_t IsOpponentPowered(const kxPlayer& opponent);

  // ---- Loading hooks of character 35. The body hook asks for the
  // costume's companion body and its mirrored twin; a costume outside 0-6
  // asks for nothing.
  static void RequestCompanionBodyFiles(kxCharaFileSet* set, int32_t opponent, int32_t costume, int32_t stageId,
                                        int32_t side, int32_t isSupport);
  // The fighter's own colour texture, then the companion's: costumes 0-2
  // under their keys, 3-6 under "NB01ID", none for any other costume.
  static void RequestCompanionColourFiles(kxCharaFileSet* set, int32_t opponent, int32_t costume, int32_t stageId,
                                          int32_t colour, int32_t side, int32_t isSupport);
  // The companion body's file name under "data/spc/" for a costume and
  // mirror; empty for a costume outside 0-6 or a missing text.
  static zokxString CompanionBodyFile(int32_t costume, bool mirrored);

  // ---- Overrides.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void DrawBody() override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  void Ctrl() override;
  void OnCloneAnm(kxGameObjAttachDraw* clone) override;
  float GetCrisisLifeRatio() const override;
  void CancelStyleMode() override;
  void RegisterActions(kxPlayer* opponent) override;
  void ClearCrisis() override;
  // The face for a face id while the body plays `bodyAnmId`.
  int32_t SelectFaceAnm(int32_t faceId, int32_t bodyAnmId) const;
  int32_t GetAnmVariantId(int32_t anmId) const override {
    return SelectFaceAnm(anmId, GetModel() != nullptr ? GetCurrentAnmId() : 1);
  }
  void OnEvent(const kxEventRecord* event) override;
  void OnGhaLeaderEnd() override;
  void OnGhaReleased() override;
  int32_t GetJustGuardFrames() const override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  int32_t powerOn = 0;
  int32_t enemyPowered = 0;
  int32_t phase = 0;
  int32_t auraObjectId = -1;

 private:
  // A command notice to the side HUD, through the notice the action
  // manager uses.
  void NotifyHud(int32_t commandId);
  // The crisis display request to the side HUD and the rebuild of its life
  // bar.
  void ShowLifeBarKind(int32_t crisisKind);
  // The aura object when it still exists.
  kxGameObjectSkill* FindAura() const;
};
