#pragma once
// The evaluation of a finished main-mode battle (scene 86), opened by the
// battle end above itself. It records the outcome in the save record's
// main-mode progress, grants the panel's clear reward, the mission rewards
// and the cumulative rewards, pays the gold, shows the gold popup and one
// reward notice per queued message, writes "MainmodeReturnBattleResult"
// and pops so that the battle end goes on. The save is written in memory
// only; the main mode's automatic save stores it later.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "kxstatetablescene.h"
#include "mode/mainmode/kxuimainmodepointreward.h"

class kxSaveData;
class kxUiRewardNoticeWindow;

// One queued notice: the reward kind whose icon it shows (-1 a plain
// message) and its lines, the first being the message.
struct RewardMessageBlock {
  int32_t kind = -1;
  std::vector<std::string> lines;
};

class kxSceneStoryMissionResult : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 86;
  static constexpr const char* kResultName = "MainmodeReturnBattleResult";
  static constexpr int32_t kMaxGold = 99999999;
  // "MainmodeReturnBattleResult": 4 evaluated and not won, 2 won, with the
  // flags of a won battle ORed in.
  static constexpr int32_t kResultLost = 4, kResultWon = 2;
  static constexpr int32_t kFirstClear = 0x08, kFirstClearOfLast = 0x10, kPartCompleted = 0x20,
                           kCompletionUnlocked = 0x40, kNewMission = 0x80;
  // Gold entry kinds: the battle's, the clear bonus, mission slot 1-4 from 2.
  static constexpr int32_t kGoldBattle = 0, kGoldClear = 1, kGoldMission = 2;
  enum State : int32_t {
    kStart = 0,
    kEvaluate = 1,
    kGold = 2,
    kMessages = 3,
    kUnused4 = 4,
    kPopped = 5,
    kStateCount = 6
  };

  kxSceneStoryMissionResult();
  ~kxSceneStoryMissionResult() override;
  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // What an evaluation ended with: the result word, the battle's overall
  // grade and the purse before and after its gold was paid.
  struct Evaluated {
    int32_t result = 0;
    int32_t grade = 0;
    uint32_t goldBefore = 0, goldAfter = 0;
  };
  using EvaluatedObserver = void (*)(const Evaluated& evaluated);
  // Told about every evaluation that had a save record to write (the
  // headless run reports them); null removes it.
  static void SetEvaluatedObserver(EvaluatedObserver observer);

  // The whole evaluation of the battle that just ended.
  void Evaluate();
  // Unlocks a reward that was not earned before and queues its notice.
  // 1 when the caller pays the reward's gold instead (already earned:
  // state 4 or above, or a gold-only reward), 0 otherwise (granted, or
  // the unlock failed).
  int32_t GrantReward(int32_t stateBefore, int32_t kind, const char* item, const std::string& heading);
  // Appends a gold entry for a non-zero amount and adds it to the total;
  // answers gold before + amount.
  int32_t AddGoldEntry(int32_t before, int32_t kind, int32_t amount);
  // Adds a signed amount to a gold word: -1 when a loss left 0, 1 when the
  // sum reached the maximum (and stays there), 0 otherwise.
  static int32_t AddGoldClamped(uint32_t* gold, int32_t amount);
  // 1 when the gold popup was started.
  int32_t ShowGoldPopup();
  // 1 when the front block was shown in the notice window.
  int32_t ShowNextMessage();
  // The reward text a block's notice shows: for titles and dictionary
  // entries its further lines joined with " / " (a line already in the
  // text is left out), else its second line.
  static std::string GetNoticeItemText(const RewardMessageBlock& block);
  // The match's outcome as Begin reads it from the duel judge.
  void SetWon(int32_t won) { won_ = won; }

  int32_t IsWon() const { return won_; }
  int32_t GetGoldTotal() const { return goldTotal_; }
  const std::vector<MainModeGoldEntry>& GetGoldEntries() const { return goldEntries_; }
  const std::deque<RewardMessageBlock>& GetBlocks() const { return blocks_; }
  kxUiMainModePointReward* GetPopup() const { return popup_; }
  kxUiRewardNoticeWindow* GetNotice() const { return notice_; }

 private:
  static void StartState(kxStateTableScene* scene, int32_t phase);
  static void EvaluateState(kxStateTableScene* scene, int32_t phase);
  static void GoldState(kxStateTableScene* scene, int32_t phase);
  static void MessageState(kxStateTableScene* scene, int32_t phase);
  static void PoppedState(kxStateTableScene* scene, int32_t phase);
  void EvaluateRecord(kxSaveData* save);
  void QueuePlain(const std::string& text);
  void GrantCumulativeRewards(const int32_t (&oldTotals)[3], const int32_t (&newTotals)[3]);
  void DeleteWindows();

  int32_t won_ = 0;
  int32_t goldTotal_ = 0;
  std::vector<MainModeGoldEntry> goldEntries_;
  std::deque<RewardMessageBlock> blocks_;
  kxUiMainModePointReward* popup_ = nullptr;
  kxUiRewardNoticeWindow* notice_ = nullptr;
};
