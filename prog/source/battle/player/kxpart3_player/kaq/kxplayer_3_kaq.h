#pragma once
// The Stand fighter KAQ of character id 36 with the Stand XOV (companion
// id 63). Its fake mode, switched on and off by motion commands, counts as
// a guard on its own: it guards only the light kinds of hit (damage kinds
// 1 and 8, or a hit without a damage row) while no real guard is up,
// seals the super-attack start once the fight has begun and opens the
// moves decorated by "Dddd_02". Between "ATTACH_COORD" and "DETACH_COORD"
// it rides the opponent's head. Its Stand may leave a dummy skill object
// behind ("DUMMY_YEK"), which the super attack clears; the gauge guard
// ("Dddd_01") hides the Stand. Its model is drawn at 1.25, at 1.0 while it
// is the receiving side of a super-attack cinematic; colour 1 plays its
// second super-attack cinematic, whose files its battle loading entry
// queues.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "math/zokxvector.h"

class kxCharaFileSet;
class kxStand_3_XOV;

class kxPlayer_3_KAQ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 36;
  static constexpr int32_t kStandCharaId = 63;
  static constexpr float kModelScale = 1.25f;
  // The second super-attack cinematic's gauge cost.
  static constexpr float kSecondCinematicCost = 200.0f;
  // The battle loading's file kinds of the preloads.
  static constexpr int32_t kCinematicFileKind = 6, kMotionFileKind = 3;

  // One row of the head-ride table: where on which opponent the fighter
  // rides, and how it is turned there (degrees).
  struct HeadRideRow {
    int32_t charaId;
    const char* coord;
    zokxVector3 offset;
    zokxVector3 rotation;
  };
  // The row of an opponent's id: its first row, else the first row.
  static const HeadRideRow& FindHeadRide(int32_t charaId);
  static int32_t HeadRideRowCount();

  explicit kxPlayer_3_KAQ(kxCharacterManager& manager);
  kxPlayer_3_KAQ();
  ~kxPlayer_3_KAQ() override;

  kxStand_3_XOV* GetXov() const;
  // The Stand's dummy object told to end; its id forgotten.
  void ClearDummy();
  // Places the fighter on the opponent's head-ride coordinate; nothing
  // without an opponent or that coordinate.
  void PlaceOnHeadRide();

  // The battle loading entry of id 36 (colour hook): the cinematic and
  // motion files named by the fighter's texts "01GHH"/"01MOT" ("11GHH"/
  // "11MOT" for colour 1) and "00MOT".
  static void RequestBattleFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                 int32_t colour, int32_t side, int32_t isSupport);

  // ---- The fighter's overrides.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void DrawBody() override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void ResetMoveState() override;
  void ResetStatusForRound() override;
  void Ctrl() override;
  void OnActionRequested(const kxPlayerActionRequest& pending) override;
  void OnRoundFight() override;
  bool IsInGuardAction() const override;
  // Fake mode guards on its own, as a held guard would (CanGuard keeps
  // which hits).
  bool TryAutoGuard() const override;
  bool CanGaugeGuard() const override { return true; }
  void RegisterActions(kxPlayer* opponent) override;
  bool CanRecoverGuardPower() const override;
  void OnEvent(const kxEventRecord* event) override;
  void OnGhhaLeaderStart() override;
  bool HasChipDamage(int32_t reactionKind, const kxFlagSet128& attributes) const override;
  bool CanGuard(const kxDamageInfo& hit) const override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;
  void ApplyCounteredResult(kxDamageInfo& hit) override;
  void StandOn() override;

  int32_t fakeMode = 0;
  int32_t attached = 0;
  int32_t fightBegun = 0;

 private:
  void Construct(kxCharacterManager* manager);
};
