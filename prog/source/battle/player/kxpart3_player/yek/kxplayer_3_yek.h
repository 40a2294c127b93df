#pragma once
// The Stand fighter YEK (character id 12) with its Stand YAV (companion id
// 58), who stops time: its time-stop moves begin and end the duel's time
// stop through this class (the other side stands frozen while the gauge
// drains; a cooldown follows), and the knives it throws meanwhile hang in
// the air until no time stop of the duel is left. Against eight opponents
// its High Tension move raises its life recovery; against the fighter of id
// 1 its super attack's leader may go on into a second cinematic. As a
// support character it enters and leaves with moves of its own.

#include <cstdint>

#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"
#include "battle/player/kxplayer_stand/kxstandtimestop.h"
#include "std/zokxlist.h"

class kxCharaFileSet;
class kxGameObjectSkill;

class kxPlayer_3_YEK : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 12;
  static constexpr int32_t kStandCharaId = 58;
  // The fighter whose super attack meets the extended cinematic.
  static constexpr int32_t kRivalCharaId = 1;
  // The condition bits: linked with the fighter of id 36, a full gauge.
  static constexpr uint32_t kLinked36Flag = 0x100;
  static constexpr uint32_t kFullGaugeFlag = 0x1000;
  // The knife skills by their id hash: the normal ones, the time-stop ones
  // and the further object of a time stop.
  static constexpr uint32_t kNormalKnives[3] = {0xF6E7063Du, 0xF2261B8Au, 0xE5E370E1u};
  static constexpr uint32_t kTimeStopKnives[3] = {0x8F80DF3Cu, 0x8B41C28Bu, 0x9C84A9E0u};
  static constexpr uint32_t kTimeStopObject = 0xF34B2B9Bu;
  // Fewer than this many time-stop knives (and objects) in a stop, fewer
  // than this many normal knives outside.
  static constexpr int32_t kTimeStopKnifeLimit = 9;
  static constexpr int32_t kNormalKnifeLimit = 3;
  // The knife state in which a hanging knife waits for time to run.
  static constexpr int32_t kHangingState = 2;
  // The battle loading entry's file kind and the files.
  static constexpr int32_t kCinematicFileGroup = 6;
  static constexpr const char* kCinematicFile = "data/spc/3yek01ghh1.tgbin";
  static constexpr const char* kRivalCinematicFile = "data/spc/3yek01ghh1_3xaw.tgbin";

  explicit kxPlayer_3_YEK(kxCharacterManager& manager);
  kxPlayer_3_YEK();
  ~kxPlayer_3_YEK() override;

  static const kxStandTimeStopRules& Rules() { return kxStandTimeStop::YekRules(); }
  // The opponents against which High Tension can start.
  static bool IsListedOpponent(int32_t charaId);

  void UpdateBookPages(int32_t arg) override;
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void SetEnemy(kxPlayer* other) override;
  void ResetMoveState() override;
  void RecoverLifeDelayed(float damage, float recoverable) override;
  void OnTimeModeEnd(void* timedRecord) override;
  void OnTimeModeExpired() override;
  // While time stands, the first super attack of the chain becomes the
  // third.
  void GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const override;
  void CtrlComboWeightStep() override;
  void Halt() override;
  void BeginTimeStop() override;
  void EndTimeStop() override;
  int32_t IsTimeStopImmune() const override { return timeStopImmune; }
  void SetTimeStopImmune(int32_t on) override { timeStopImmune = on; }
  void CancelTimeStop(int32_t kind) override;
  bool IsInTimeStopMove() const override;
  void RegisterActions(kxPlayer* opponent) override;
  void OnEvent(const kxEventRecord* event) override;
  // The damage marks of the hits with attribute 23 or 69.
  void OnAfterHitEffects(const kxDamageInfo& hit) override;
  int32_t DecideAction() override;
  kxPlAct_SpecialMove* CreateSpecialMove(zokxString kind, const char* name, int32_t priority) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void ApplyAttackResult(kxDamageInfo& hit) override;
  void OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) override;

  // ---- Knives.
  // Whether the object is a knife of this side of one of the hashes.
  bool IsOwnKnife(const kxGameObjectSkill* object, const uint32_t* hashes, int32_t count) const;
  bool IsTimeStopKnife(int32_t objectId) const;
  // The objects of this side of the hashes.
  int32_t CountOwnObjects(const uint32_t* hashes, int32_t count) const;
  // The knife limit of the throw decorator: in the fighter's own stop
  // fewer than nine time-stop knives and objects, else fewer than three
  // normal knives.
  bool CanThrowKnife() const;
  // An object fired during a throw: a time-stop knife joins the list.
  void NoteThrownKnife(int32_t objectId);
  // Once no time stop of the duel is left: the listed knives in their
  // hanging state fly on (phase 0) and leave the list.
  void ReleaseHangingKnives();
  // Every listed knife flies on; the list is emptied.
  void ReleaseAllKnives();

  // ---- High Tension.
  void StartHighTension();

  // The battle loading entry of id 12: the super-attack cinematic file, or
  // the one against the fighter of id 1.
  static void RequestBattleFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                                 int32_t isSupport);

  int32_t timeStopEndPending = 0;
  int32_t timeStopImmune = 0;
  zokxList<int32_t> knives;
  int32_t highTensionAction = 0;
  int32_t opponentListed = 0;
  int32_t highTension = 0;
  int32_t extendedCinematic = 0;

 private:
  void Construct(kxCharacterManager* manager);
  // The end of a stop whose gauge ran out.
  void FinishTimeStop();
};
