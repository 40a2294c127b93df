#pragma once
// The round judge of a duel: detects KO, double KO and time-up, runs the
// round timer, keeps one record per round (five, the sixth round writes the
// first again), answers who won a round or the match, records each round's
// first hit, and holds the battle's goal entries: named conditions of
// mission-style battles that the rest of the game satisfies by notifying
// names ("SCM_DOWN", "SCM_SITUATION_FINISH"...).
//
// The timer counts frames of the judge's update. A timer second is
// scale x F frames (F the engine's frame rate, scale 1.5), so it lasts 1.5
// real seconds when the judge updates once per frame.

#include <cstdint>

#include "std/zokxstring.h"

class kxDuelManager;

class kxDuelJudge {
 public:
  // A named goal condition: kind (-1 none), threshold, name, and a
  // comma-separated list of aliases.
  struct ScmWait {
    int32_t id = -1;
    int32_t value = 0;
    zokxString name;
    zokxString aliases;
  };
  struct RoundRecord {
    int32_t result = 0;  // kUndecided, kDraw, kSide0Won, kSide1Won
    int32_t flags = 0;
    float lifePercent = 0.0f;  // the winner's (side 1's on a draw)
    int32_t roundTime = 0;     // timer seconds
    int32_t firstHit = -1;     // side, -1 none
  };
  enum Result : int32_t { kUndecided = 0, kDraw = 1, kSide0Won = 2, kSide1Won = 3 };
  enum Flag : int32_t {
    kFlagKo = 0x01,
    kFlagKoKind2 = 0x02,  // the loser carried KO-kind bit 2
    kFlagKoKind3 = 0x04,  // the loser carried KO-kind bit 3
    kFlagTimeUp = 0x40,
    kFlagDoubleKo = 0x80,
  };
  static constexpr int32_t kMaxResultGoals = 3;
  static constexpr int32_t kMaxGoals = 10;
  static constexpr int32_t kRecords = 5;
  static constexpr float kDefaultScale = 1.5f;

  // What the judge tells its observer when it decides a round: the round
  // (0-based), its record, both sides' life at that moment, and, when the
  // round decides the match, the match's result (kUndecided otherwise).
  struct RoundDecided {
    int32_t round = 0;
    RoundRecord record;
    float life[2] = {};
    int32_t matchResult = kUndecided;
  };
  using RoundObserver = void (*)(const RoundDecided& decided);
  // One observer for the process (null: none); headless runs report rounds
  // through it.
  static void SetRoundObserver(RoundObserver observer);

  virtual ~kxDuelJudge() = default;

  // The duel manager whose fighters, rules and counters the judge reads.
  void SetOwner(kxDuelManager* owner) { owner_ = owner; }

  // Round flow.
  void Reset();
  void SetActive() { active_ = 1; }
  void SetInactive() { active_ = 0; }
  bool IsActive() const { return active_ != 0; }
  void BeginRound();
  void Update();

  // Set-up.
  void AddResultGoal(const ScmWait& entry);
  void AddGoal(const ScmWait& entry);
  // Negative values mean no limit (stored as -1).
  void SetRemainingSeconds(int32_t seconds);
  void SetLimitSeconds(int32_t seconds);
  void SetRemainingFrames(int32_t frames);
  // Adds timer seconds, at most up to the limit.
  void AddTime(int32_t seconds);

  // Timer queries in timer seconds (-1 without a limit).
  int32_t GetRemainingSeconds() const;
  int32_t GetLimitSeconds() const;
  int32_t GetElapsedSeconds() const;
  int32_t GetTotalSeconds() const;
  float GetRemainingFrames() const { return remaining_; }
  float GetLimitFrames() const { return limit_; }

  // Round and match queries. A negative round means the current one; an
  // index outside 0-4 means record 0.
  int32_t ClampRound(int32_t round) const;
  int32_t GetCurrentRound() const { return currentRound_; }
  const RoundRecord& GetRecord(int32_t round) const { return records_[ClampRound(round)]; }
  // Wins over rounds 0..rounds-1 (-1: the rules' round count); a draw
  // counts for both.
  void GetRoundWins(int32_t* side0, int32_t* side1, int32_t rounds) const;
  int32_t GetMatchWinner() const;
  int32_t GetWinnerSide(bool wholeMatch, int32_t round) const;
  int32_t GetLoserSide(bool wholeMatch, int32_t round) const;
  bool IsDraw(bool wholeMatch, int32_t round) const;
  bool IsDoubleKo() const;
  bool IsTimeUp() const;
  bool IsDecidingRound() const;
  // For one side: this is the match's last possible round, or the other
  // side has already won half the match's rounds (rounded down).
  bool IsDecidingRoundFor(int32_t side) const;
  bool IsMatchPoint(int32_t side) const;
  bool IsMatchPointByFlag(int32_t flag) const { return IsMatchPoint(flag != 0 ? 0 : 1); }
  bool IsMatchDecided() const;
  bool HasNoFirstHit() const;
  void SetFirstHit(int32_t side);
  // The per-round mark under which a great heart attack's hit becomes the
  // blown reaction 27 (round -1: the current one). The battle's mode code
  // marks rounds; Reset clears the marks.
  void MarkRound(int32_t round, int32_t on) { roundMarks_[ClampRound(round)] = on; }
  bool IsRoundMarked(int32_t round) const { return roundMarks_[ClampRound(round)] != 0; }
  void AddSideTally(int32_t side, int32_t amount);
  int32_t GetSideTally(int32_t side) const { return side == 0 || side == 1 ? tallies_[side] : 0; }
  // Revival: a side's block word (a knocked-out fighter of that side stays
  // down while it is set) and the per-round block entry (round -1: the
  // current one) the revival's start test reads. Reset clears both.
  void SetReviveBlocked(int32_t side, int32_t on) {
    if (side == 0 || side == 1) reviveBlocked_[side] = on;
  }
  bool IsReviveBlocked(int32_t side) const { return (side == 0 || side == 1) && reviveBlocked_[side] != 0; }
  void BlockReviveInRound(int32_t round, int32_t on) { reviveRoundBlocks_[ClampRound(round)] = on; }
  bool IsReviveBlockedInRound(int32_t round) const { return reviveRoundBlocks_[ClampRound(round)] != 0; }
  // The special finish of a side: its knocked-out fighter plays the special
  // death animations. The mode code that finishes that way sets it; Reset
  // clears it.
  void SetSpecialFinish(int32_t side, int32_t on) {
    if (side == 0 || side == 1) specialFinish_[side] = on;
  }
  bool IsSpecialFinish(int32_t side) const { return (side == 0 || side == 1) && specialFinish_[side] != 0; }

  // Goals.
  bool HasGoals() const { return goalCount > 0; }
  int32_t GetGoalCount() const { return goalCount; }
  // `names` is a comma-separated list; each piece satisfies the pending
  // goals of that name. A name with "FINISH" in it counts only when forced.
  void NotifyScm(const char* names, bool force);
  void NotifyScmForced(const char* names) { NotifyScm(names, true); }
  // The name of the first goal whose aliases hold `alias`; null when none.
  const char* FindScmWait(const char* alias) const;
  // 1 when goal `index` is satisfied (and from then on).
  int32_t CheckGoal(int32_t index);
  bool IsGoalPending(int32_t index) const { return index >= 0 && index < kMaxGoals && pending_[index] != 0; }

  ScmWait resultGoals[kMaxResultGoals];
  int32_t resultGoalCount = 0;
  ScmWait goals[kMaxGoals];
  int32_t goalCount = 0;
  // Written directly by fighter code: the timer stands while it is set.
  int32_t pause = 0;

 private:
  RoundRecord& Current() { return records_[ClampRound(-1)]; }
  const RoundRecord& Current() const { return records_[ClampRound(-1)]; }
  int32_t RulesRoundCount() const;
  float SecondFrames() const;
  int32_t ToSeconds(float frames) const;
  int32_t EvaluateGoal(int32_t kind, int32_t value) const;
  int32_t CounterTest(int32_t counter, int32_t value) const;

  kxDuelManager* owner_ = nullptr;
  int32_t pending_[kMaxGoals] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  int32_t active_ = 0;
  int32_t currentRound_ = -1;
  RoundRecord records_[kRecords];
  int32_t roundMarks_[kRecords] = {};
  int32_t reviveRoundBlocks_[kRecords] = {};
  int32_t reviveBlocked_[2] = {0, 0};
  int32_t specialFinish_[2] = {0, 0};
  float remaining_ = 0.0f;
  float limit_ = 0.0f;
  float scale_ = kDefaultScale;
  float total_ = 0.0f;
  float step_ = 1.0f;
  float elapsed_ = 0.0f;
  // Updates of this round on which the clock had run out and a running
  // presentation held the time-up back.
  int32_t timeUpHeld_ = 0;
  int32_t noLimit_ = 0;
  int32_t tallies_[2] = {};
};
