#pragma once
// The Stand fighter WAJ (character id 2) with its Stand KOJ (id 49). Its
// signature is Bunshin: for a gauge-timed while (the timed mode "Bunshin")
// the Stand wears its second body and two clones (set up as character id
// 50) replay its poses a few frames late, are drawn beside it and strike
// with its attacks. Bunshin ends when the time runs out in the neutral
// poses, or, when the fighter is busy then, on the first frame it stands
// on the ground again; a round reset, a decided round and a snail
// transformation end it quietly. The fighter's decorators tie a move to a
// deciding round ("3waj_lastResort") or to Bunshin ("3waj_BunshinExecutability")
// and name the action Bunshin's end changes to ("getActId"). Against the
// fighter of id 19 it has an intro of its own, against id 24 another
// voice. Its battle loads the clones' files (id 50) with its own.

#include <cstdint>

#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_getactid.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

class kxCharaFileSet;
class kxStand_3_KOJ;

class kxPlayer_3_WAJ : public kxPlayer_StandStyle {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kCharaId = 2;
  static constexpr int32_t kStandCharaId = 49;
  static constexpr int32_t kCloneCharaId = 50;
  // The condition bit while Bunshin is on.
  static constexpr uint32_t kBunshinCondition = 0x100u;
  static constexpr float kBunshinRate = 0.2f;
  static constexpr const char* kBunshinMode = "Bunshin";
  // The opponents with an intro and a voice of their own.
  static constexpr int32_t kIntroOpponent = 19;
  static constexpr int32_t kVoiceOpponent = 24;
  static constexpr int32_t kSwappedVoice = 8260;
  static constexpr int32_t kSwapVoice = 8296;

  explicit kxPlayer_3_WAJ(kxCharacterManager& manager);
  kxPlayer_3_WAJ();
  ~kxPlayer_3_WAJ() override;

  kxStand_3_KOJ* GetKoj() const;

  // The battle loading's entries of id 2: the clones' file set (id 50,
  // colour 0) and their colour set.
  static void RequestCloneColourFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                      int32_t colour, int32_t side, int32_t isSupport);
  static void RequestCloneFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId, int32_t side,
                                int32_t isSupport);

  // ---- Bunshin.
  bool IsBunshinOn() const { return bunshinActive != 0; }
  // On: the timed mode, the Stand's second body and stance.
  void BeginBunshin();
  // Off: the Stand's own body back, its aura again, and the action
  // "getActId" named.
  void EndBunshin();
  // Off without the aura and the action change.
  void EndBunshinQuietly();

  void SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour, const kxDuelInput* sideSetting,
                   bool isSupport) override;
  void GetConditionFlags(uint32_t* flags) const override;
  void ResetStatusForRound() override;
  // A decided round, the battle's end and each revive end Bunshin quietly.
  void OnRevive() override;
  void OnTimeModeEnd(void* timedRecord) override;
  void CancelStyleMode() override;
  void CtrlComboWeightStep() override;
  bool HasSnailsAnm() override;
  // An opponent's super-attack cinematic ends Bunshin where it stands: the
  // Stand's own body back, no end pose, the timed mode left to run out.
  void OnEnemyCinematicReleased() override;
  void RegisterActions(kxPlayer* opponent) override;
  void OnEvent(const kxEventRecord* event) override;
  int32_t PlayVoiceSlotOnce(int32_t id) override;
  kxPlAct_SpecialMove* CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                          int32_t priority) override;
  void EvalCpuCondition(zokxVector<uint32_t>* keys) const override;

  // The action Bunshin's end changes to ("getActId"; 0 when no move names
  // one).
  kxPlAct_SPMD_GetActId::Slot bunshinReturn[1];
  int32_t bunshinActive = 0;
  // The time ran out while the fighter was busy.
  int32_t bunshinEndPending = 0;
  // An opponent's time stop holds this side.
  int32_t ownSideTimeStopped = 0;

 private:
  void Construct(kxCharacterManager* manager);
  // Bunshin's end steps common to the loud and the quiet end.
  void StopBunshin(bool loud);
  // The quiet end with the timed mode, while Bunshin is on.
  void EndBunshinAndItsTime();
};
