#pragma once
// The battle in progress: the two sides with their fighters, support
// characters and life, the round judge, the duel clocks, time stop, the
// duel objects, the duel parameters, the per-side event counters and the
// duel reference points. It owns one control thread per fighter and support
// character so that their heaviest per-frame steps run at the same time.
// One instance lives as long as the game object.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelobjectmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/duelmanager/kxduelsideslot.h"
#include "battle/duelmanager/kxduelspeakingline.h"
#include "battle/duelmanager/kxdueltimermanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/duelmanager/kxdueljudge.h"
#include "kxtask.h"
#include "std/zokxvector.h"

class kxPlayer;
class kxPlayerCtrlThread;
class kxSupportChara;

// What a fighter carries from one battle to the next (team battles).
struct kxDuelCarryOverEntry {
  struct Item32 {
    uint8_t bytes[32];
  };
  struct Item144 {
    uint8_t bytes[144];
  };
  zokxVector<Item32> items;
  zokxVector<uint8_t> flags;
  zokxVector<Item144> listA;
  zokxVector<Item144> listB;
  void Clear() {
    items.clear();
    flags.clear();
    listA.clear();
    listB.clear();
  }
};
struct kxDuelCarryOverRecord {
  kxDuelCarryOverEntry entries[5];
  void Clear() {
    for (kxDuelCarryOverEntry& e : entries) e.Clear();
  }
};

class kxDuelManager : public kxTaskBase {
 public:
  static constexpr int32_t kSideCount = 2;
  static constexpr int32_t kCounters = 18;
  static constexpr int32_t kThreads = 4;
  static constexpr uint32_t kTaskMask = 0xfffdfffd;
  static constexpr int32_t kWaitPriorityA = 22;
  static constexpr int32_t kWaitPriorityB = 37;
  static constexpr int32_t kUpdatePriority = 52;
  static constexpr int32_t kExcludePriority = 14;
  static constexpr float kPointDistance = 500.0f;
  static constexpr float kFocusHoldDistance = 30.0f;

  struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
  };

  kxDuelManager();
  ~kxDuelManager() override;

  kxDuelParam& GetDuelParam() { return param_; }
  const kxDuelParam& GetDuelParam() const { return param_; }
  kxDuelSideSlot& GetSideSlot(int32_t side) { return sides_[side & 1]; }
  const kxDuelSideSlot& GetSideSlot(int32_t side) const { return sides_[side & 1]; }
  // The side's fighter / support character; null for a side other than 0-1.
  kxPlayer* GetPlayer(int32_t side) const;
  kxSupportChara* GetSupport(int32_t side) const;
  kxDuelJudge& GetJudge() { return judge_; }
  const kxDuelJudge& GetJudge() const { return judge_; }
  kxDuelTimerManager& GetTimerManager() { return timerManager_; }
  const kxDuelTimerManager& GetTimerManager() const { return timerManager_; }
  kxDuelObjectManager& GetObjectManager() { return objectManager_; }
  const kxDuelObjectManager& GetObjectManager() const { return objectManager_; }
  kxDuelTimeStopManager& GetTimeStopManager() { return timeStopManager_; }
  // Words the fighters' motion events set: each side's time stop of this
  // round taken, the stage stop, the sides' HUD stops, the reserve switch
  // and the round timer's stop (the judge holds the timer while it is set).
  // Cleared for every round.
  struct MotionWords {
    int32_t roundTimeStopTaken[2] = {0, 0};
    int32_t stageStop = 0;
    int32_t hudStop[2] = {0, 0};
    int32_t reserve = 0;
    int32_t roundTimerStop = 0;
  };
  MotionWords motionWords;
  kxDuelSpeakingLine& GetSpeakingLine() { return speakingLine_; }
  // Index 0/1: the sides' fighters; 2/3: the sides' support characters.
  kxCharaFileSet& GetFileSet(int32_t index) { return fileSets_[index & 3]; }
  kxCharaFileSet& GetFighterFileSet(int32_t side) { return fileSets_[side & 1]; }
  kxCharaFileSet& GetSupportFileSet(int32_t side) { return fileSets_[2 + (side & 1)]; }
  const kxCharaFileSet& GetSupportFileSet(int32_t side) const { return fileSets_[2 + (side & 1)]; }
  uint16_t* GetSideCounters(int32_t side) { return counters_[side & 1]; }
  kxDuelCarryOverRecord& GetCarryOverA() { return carryA_; }
  kxDuelCarryOverRecord& GetCarryOverB() { return carryB_; }
  // The duel frame counter.
  int32_t GetFrameCount() const { return timerManager_.GetFrameCount(); }

  // Sides.
  void CreateSide(int32_t side, int32_t settingIndex);
  kxPlayer* CreateCharacter(int32_t side, int32_t colour, kxCharaFileSet& files, bool isSupport);
  void DestroySide(int32_t side);
  void DestroySupport(int32_t side);
  void LinkEnemies();
  // Computer-controlled sides: when at least one side's setting is, builds
  // the action-name table and the common CPU data and gives the fighter of
  // every such side its controller. ReleaseCpu empties both and takes the
  // controllers of both sides' fighters back.
  void SetupCpu();
  void ReleaseCpu();
  // With a fighter on both sides, each hands the other the animation
  // offsets its data defines for it.
  void PairPlayers();
  // Team series: side 1's fighter takes carry-over record A and its Stand
  // record B (ApplySideData), or gives them back (StoreSideData); nothing
  // without a side-1 fighter.
  void ApplySideData();
  void StoreSideData();
  void FinishSides();

  // Speaking lines. LoadSpeakingLines reads the table from its loaded
  // document; SetSpeakingPair draws the pair's seed from side 0's fighter
  // and picks the battle-start pair; PickSpeakingLine answers the line of
  // `side` (1, the name in out) or 0. Kinds outside 1-5 answer 0 or -1.
  bool LoadSpeakingLines() { return speakingLine_.Load(); }
  void SetSpeakingPair(const char* code0, const char* code1);
  int32_t GetSpeakingLineKindValue(int32_t kind) const { return speakingLine_.GetKindValue(kind); }
  int32_t PickSpeakingLine(int32_t kind, const char* code0, const char* code1, int32_t side, bool useSeed, char* out,
                           size_t size);
  bool HasSpeakingLine(int32_t kind, const char* a, const char* b, const char* line) const {
    return speakingLine_.HasLine(kind, a, b, line);
  }

  // Control threads.
  void StartPlayerCtrlThreads(int32_t side);
  void RequestPlayerStep(int32_t step, int32_t side, bool isSupport);
  void WaitPlayerTask();
  kxPlayerCtrlThread* GetThread(int32_t index) const { return threads_[index & 3]; }
  // On a control thread: waits until the threads before it in the duel's
  // order (side 0's fighter and support, then side 1's) have finished the
  // step they were handed, so that work which hands out ids and slots (skill
  // creation) comes in one order whether the steps run threaded or inline.
  void WaitForEarlierThreads(const kxPlayerCtrlThread* thread) const;
  // How often a control thread has waited there (a statistic tests read).
  int32_t GetOrderWaitCount() const { return orderWaits_.load(); }

  // Per-frame step and battle life cycle.
  void Update();
  void ResetRound();
  void SetupJudge();
  void Clear();
  void ClearSideData();
  // Between two bouts of a team series: the duel items and the computer
  // state are cleared; every side that did not win the last round loses its
  // fighter, its support character and its files; the winner keeps its
  // support character only when asked to.
  void PrepareNextBout(bool keepWinnerSupport);
  void ResetTimers();

  // Reference points.
  int32_t GetDuelAxis(Vec3* out) const;
  int32_t GetDuelBasis(Vec3* forward, Vec3* side, Vec3* up) const;
  void ResetSidePoints(bool order);
  void UpdateSidePoints();
  void UpdateSideTargets();
  void UpdateCameraFocus(bool snap);
  Vec3 GetPoint(int32_t side) const { return current_[side & 1]; }
  Vec3 GetTarget(int32_t side) const { return target_[side & 1]; }
  Vec3 GetPrevious(int32_t side) const { return previous_[side & 1]; }

 private:
  void StopPlayerCtrlThreads();
  void StartThread(int32_t index, kxPlayer* chara, int32_t side);

  kxDuelSideSlot sides_[kSideCount];
  kxDuelJudge judge_;
  kxCharaFileSet fileSets_[4];
  uint16_t counters_[kSideCount][kCounters] = {};
  Vec3 current_[2];
  Vec3 target_[2];
  Vec3 previous_[2];
  kxDuelObjectManager objectManager_;
  kxDuelTimeStopManager timeStopManager_;
  kxDuelTimerManager timerManager_;
  kxDuelParam param_;
  kxDuelSpeakingLine speakingLine_;
  kxDuelCarryOverRecord carryA_;
  kxDuelCarryOverRecord carryB_;
  kxPlayerCtrlThread* threads_[kThreads] = {};
  mutable std::atomic<int32_t> orderWaits_{0};
};
