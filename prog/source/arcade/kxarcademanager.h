#pragma once
// The arcade run: the difficulty chosen in the character select, the ladder
// of eight battles (opponent, support character, their looks, stage and CPU
// level of each), the battle being fought and each battle's score and
// continues. The arcade scene makes the run and installs it while it lives;
// null outside the arcade. The run also keeps the files of the battle just
// fought loaded until the next one has started, writes the player's arcade
// record and finds the rewards the records have earned. Draws come from
// kxRandomInt.

#include <cstdint>

#include "std/zokxvector.h"

class zokxFileLoadList;
struct kxSaveArcadeRecord;

class kxArcadeManager {
 public:
  static constexpr int32_t kBattles = 8;
  static constexpr int32_t kDifficulties = 5;
  static constexpr int32_t kDefaultDifficulty = 2;
  static constexpr int32_t kLastCharaId = 110;
  static constexpr int32_t kStageKeyCount = 17;
  static constexpr int32_t kMaxScore = 99999999;
  // The stages a ladder draws from, in this order.
  static const uint32_t kStageKeys[kStageKeyCount];
  // The common battle files kept with the fighters' files.
  static constexpr int32_t kKeptCommonFileCount = 7;
  static const char* const kKeptCommonFiles[kKeptCommonFileCount];

  kxArcadeManager();
  virtual ~kxArcadeManager();
  kxArcadeManager(const kxArcadeManager&) = delete;
  kxArcadeManager& operator=(const kxArcadeManager&) = delete;

  static kxArcadeManager* GetInstance();
  // Null removes the run.
  static void SetInstance(kxArcadeManager* manager);

  // Difficulty 2, battle 0 of 8, every ladder entry 0.
  void Reset();

  // A new ladder from the roster fighters and the stages of the stage
  // database: within one ladder no character (opponents and supports
  // together) and no stage repeats while the pools last; a pool that runs
  // empty is filled again (so few fighters still build eight battles).
  // Without any roster fighter the entries stay 0.
  void BuildLadder();
  int32_t PickCostume(int32_t charaId) const;
  int32_t PickColor(int32_t charaId, int32_t costume) const;
  // Side 1 (the CPU), its support when side 0 plays with one, the stage
  // and three rounds of 99 seconds for battle i.
  void SetUpBattle(int32_t battle);
  // Current battle + 1; true once it reached the battle count.
  bool AdvanceBattle();
  void KeepBattleFiles();
  void ReleaseBattleFiles();
  const zokxFileLoadList* GetKeptFiles() const { return keptFiles_; }

  // The run into side 0's arcade record at this difficulty unless the
  // record already holds an equal or better total; false then and without
  // save data.
  bool StoreRecord();
  // Side 0's record at this difficulty, null without save data.
  kxSaveArcadeRecord* GetPlayerRecord() const;
  // The first reward row earned by the records at this difficulty and not
  // received yet; -1 when none, without the tables or without save data.
  int32_t FindEarnedReward() const;

  int32_t GetOpponent(int32_t i) const { return At(opponent, i); }
  int32_t GetOpponentCostume(int32_t i) const { return At(opponentCostume, i); }
  int32_t GetOpponentColour(int32_t i) const { return At(opponentColour, i); }
  int32_t GetSupport(int32_t i) const { return At(support, i); }
  int32_t GetStage(int32_t i) const { return At(stage, i); }
  int32_t GetCpuLevel(int32_t i) const { return At(cpuLevel, i); }
  int32_t GetBattleScore(int32_t i) const { return At(score, i); }
  int32_t GetBattleContinues(int32_t i) const { return At(continues, i); }
  void SetBattleScore(int32_t i, int32_t value) { Put(score, i, value); }
  void SetBattleContinues(int32_t i, int32_t count) { Put(continues, i, count); }
  int32_t GetBattleIndex() const { return battleIndex; }
  int32_t GetBattleCount() const { return battleCount; }
  int32_t GetDifficulty() const { return difficulty; }
  void SetDifficulty(int32_t value) { difficulty = value; }
  int32_t GetTotalScore() const;

  int32_t difficulty = kDefaultDifficulty;
  // The battle being fought (0 the first) of battleCount.
  int32_t battleIndex = 0;
  int32_t battleCount = kBattles;
  int32_t continues[kBattles] = {};
  int32_t score[kBattles] = {};
  int32_t opponent[kBattles] = {};
  int32_t opponentCostume[kBattles] = {};
  int32_t opponentColour[kBattles] = {};
  int32_t stage[kBattles] = {};
  int32_t cpuLevel[kBattles] = {};
  int32_t support[kBattles] = {};
  int32_t supportCostume[kBattles] = {};
  int32_t supportColour[kBattles] = {};

 private:
  static int32_t At(const int32_t (&values)[kBattles], int32_t i) { return i >= 0 && i < kBattles ? values[i] : 0; }
  static void Put(int32_t (&values)[kBattles], int32_t i, int32_t v) {
    if (i >= 0 && i < kBattles) values[i] = v;
  }

  zokxFileLoadList* keptFiles_ = nullptr;
};

// A character with a duel parameter row whose roster value is 0 or more.
bool IsRosterFighter(int32_t charaId);
// The first grade g of 0..4 whose "ID_TOTAL" value the battle score
// reaches; 0 when none or without the battle result parameters.
int32_t GetArcadeBattleGrade(int32_t score);
// -1 while the record holds no run (no opponent set), else the grade of
// its best total.
int32_t GetArcadeRecordGrade(const kxSaveArcadeRecord* record);
// Gold g + amount under the gold rule (0..99,999,999).
int32_t AddArcadeGold(int32_t gold, int32_t amount);
