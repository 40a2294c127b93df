#pragma once
// The Stand KEZ of the electric fighter ZUK (character id 60). It stores the
// electricity, a gauge of 0 to 200 shown as a level of 0 to 4: motion
// commands of the charging animations fill it (the first amount up to the
// half mark, the second beyond it), it drains while the Stand is out and,
// while it is in, drains or recovers by the fighter's tuning rates. The
// level picks the aura (another one at level 4, which also fires the
// fighter's "SLOT09" skill) and the condition bits 0x100 to 0x800; usable
// electricity (`charged`) is gained at level 2 and lost only at level 0.
// Without it the Stand attacks only together with the fighter's normal
// attacks. Its trap move remembers up to three skill objects and removes
// them when it ends.

#include <cstdint>

#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/player/damage/kxclampedgauge.h"
#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_4_KEZ : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 60;
  static constexpr float kStartElectricity = 50.0f;
  static constexpr float kHalfMark = 100.0f;
  static constexpr int32_t kMaxLevel = 4;
  static constexpr int32_t kMoleSlots = 3;

  explicit kxStand_4_KEZ(kxCharacterManager& manager);
  kxStand_4_KEZ();
  ~kxStand_4_KEZ() override;

  // ---- The electricity.
  // Up to the half mark the first amount counts (what passes the mark is
  // cut at it and the second amount added); above it the second only.
  void AddElectric(float first, float second);
  void SetElectricHalf() { electricity.SetRatio(0.5f); }
  // The level from the electricity; level 4 holds down to the last bit
  // while the Stand is out or the owner is in its great attack's start.
  void UpdateElectricLevel();
  void SetElectricLevel(int32_t level);
  // The level's condition bit (0 at level 0).
  static uint32_t LevelConditionBit(int32_t level);
  // One duel frame of the electricity's drain or recovery.
  void StepElectricity();

  // ---- The trap move.
  void BeginMole() { moleActive = 1; }
  void EndMole();

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void RegisterActions(kxPlayer* opponent) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  void CtrlGauge() override;
  void GetConditionFlags(uint32_t* flags) const override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // The Stand's link notice is its owner's: the owner's flag goes up.
  bool ExecLinkNotifyEvent() override;
  int32_t ExecPositionedMotionEvent(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  int32_t OnME_STAND_ATTACK_START(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  // The move-around event: with a fourth parameter of 1 the fighter's own
  // move; otherwise the Stand is put at the first parameter's angle
  // (degrees about the opponent's up) and the second's distance from the
  // opponent's foot, along the duel axis as the owner faces it, and turns
  // toward the opponent.
  int32_t OnME_WARP_AROUND_ENEMY(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  void StartAura() override;

  int32_t charged = 1;
  int32_t charging = 0;
  int32_t moleActive = 0;
  int32_t electricLevel = 0;
  kxClampedGauge electricity{kStartElectricity, 0.0f, 200.0f};
  int32_t moleSkillIds[kMoleSlots] = {-1, -1, -1};
  float drainStep = 0.0f;
  float standStep = -0.1f;
  kxDuelTimer drainDelay;
  float recoverStep = 0.0f;

 private:
  void Construct();
  bool IsOwnerStandOn() const;
  int32_t OwnerActionId() const;
  void PlaceAroundOpponent(const kxPlayer& opponent, float degrees, float distance);
};
