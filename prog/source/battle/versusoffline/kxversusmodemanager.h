#pragma once
// The progress of the offline versus modes between scenes: the team battle
// (rule, round results, match-over flag), the endless battle (win count,
// carried life, score, the shuffled opponent list) and the tournament
// (entrants, bracket, current round and match). The offline battle menu and
// the arcade battle menu create it on demand; it lives until the process
// ends. It writes the chosen opponents and rules into the duel parameters
// before each battle and the tournament result into the save data. Draws
// come from kxRandomInt.

#include <cstdint>

#include "battle/duelmanager/kxduelinput.h"
#include "std/zokxmap.h"
#include "std/zokxvector.h"

class kxDuelParam;

struct kxVersusRoundResult {
  int32_t winner = -1;  // 0, 1, or -1 for a draw
  int32_t chara0 = 0;
  int32_t chara1 = 0;
};

// An opponent drawn for the endless battle or a CPU entrant of the
// tournament.
struct kxEndlessOpponent {
  int32_t charaId = 0;
  int32_t costume = 0;
  int32_t colour = 0;
  int32_t supportId = 0;
  int32_t supportCostume = 0;
  int32_t supportColour = 0;
};

struct kxTournamentEntrant {
  int32_t charaId = 0;
  int32_t costume = 0;
  int32_t colour = 0;
  int32_t supportId = 0;  // 0 or less: none
  int32_t supportCostume = 0;
  int32_t supportColour = 0;
  int32_t controller = -1;  // the pad slot that plays it (0 or 1); -1 the CPU
  int32_t initialController = -1;
  int32_t optionFlag = 0;
  uint8_t playerNumber = 0;  // the order of the human players
  uint8_t padIndex = 0;      // whose key configuration is used; 255 none
  int32_t lost = 0;
  int32_t wins = 0;
};

struct kxTournamentMatch {
  int32_t left = 0;  // plays on side 0
  int32_t right = 0;
  int32_t decided = 0;
};

class kxVersusTeamState {
 public:
  void SetRule(int32_t newRule, int32_t newKeepLife, int32_t newKeepGauge, int32_t newPlayAllMembers);
  void AddResult(int32_t winner, int32_t chara0, int32_t chara1);
  int32_t CountWins(int32_t side) const;
  // Empties the results, resets the first three members' support items of
  // both sides and starts both teams at their first member.
  void ClearResults();
  // Records the round the judge just decided and decides the team match.
  void OnRoundEnd();

  // 0 winner stays (the loser's next member comes in), 1 member against
  // member.
  int32_t rule = 0;
  int32_t keepLife = 1;
  int32_t keepGauge = 1;
  int32_t playAllMembers = 1;
  zokxVector<kxVersusRoundResult> results;
  int32_t matchOver = 0;
  // Per side the life the round's winner carries into the next round, -1
  // none (written by the round end).
  float carriedLife[2] = {-1.0f, -1.0f};
};

class kxVersusEndlessState {
 public:
  static constexpr int32_t kMaxWins = 9999;

  void Start();
  void BuildTables();
  void BuildOpponentList();
  // Side 1 gets the next opponent (nothing when the list is empty), side 0
  // its carried life; one round of 99 seconds.
  void SetUpNextBattle();
  void OnWin(float maxLife, float life, float elapsedSeconds);
  void ClearRun();

  int32_t wins = 0;
  float carriedLife = 0.0f;
  int32_t score = 0;
  zokxVector<int32_t> candidates;
  zokxMap<int32_t, int32_t> colours;
  zokxMap<int32_t, int32_t> costumes;
  int32_t playerChara = 0;
  int32_t nextOpponent = 0;
  zokxVector<kxEndlessOpponent> opponents;
  zokxVector<kxEndlessOpponent> history;
};

class kxVersusTournamentState {
 public:
  static constexpr int32_t kCustomBlocks = 8;

  void Init(int32_t newLevel, int32_t newEntrantCount, int32_t newHumanCount);
  void Restart();
  void Setup();
  void BuildRoundMatches();
  kxDuelParam* SetUpMatch();
  void RecordResult(int32_t winner);
  // 0 while another match follows, 1 once the tournament is over.
  int32_t Advance();
  void GetCurrentMatch(int32_t* left, int32_t* right) const;
  // The current match's entrant on side 0 (left) or 1 (right); null
  // without a current match.
  kxTournamentEntrant* GetEntrant(int32_t side);
  const kxTournamentEntrant* GetEntrant(int32_t side) const;
  int32_t GetWinner() const;
  int32_t GetLoser() const;
  int32_t GetPlayerOneSide(int32_t current) const;
  int32_t IsCpuMatch(int32_t current) const;
  void SetMatchPadIndex(int32_t side, int32_t pad);
  void RestoreControllers();
  void SetCustomBlock(int32_t block, int32_t costume, int32_t colour, const kxDuelCustomRecord& record0,
                      const kxDuelCustomRecord& record1, const kxDuelCustomRecord& record2);

  int32_t level = 0;  // 1 very easy .. 5 very hard; 0 every entrant human
  int32_t entrantCount = 0;
  int32_t humanCount = 0;
  int32_t cpuLevel = 0;
  zokxVector<kxTournamentEntrant> entrants;
  zokxVector<kxTournamentMatch> matches;
  zokxVector<int32_t> winners;
  kxDuelCustomBlock customBlocks[kCustomBlocks];
  int32_t currentRound = -1;
  int32_t roundCount = 0;
  int32_t currentMatch = -1;

 private:
  const kxTournamentMatch* CurrentMatch() const;
};

class kxVersusModeManager {
 public:
  static constexpr int32_t kLastCandidateId = 110;

  kxVersusModeManager();
  virtual ~kxVersusModeManager() = default;

  // Makes the manager when none exists.
  static void CreateInstance();
  static kxVersusModeManager* GetInstance();
  // Deletes the manager; the game never does, tests start afresh with it.
  static void Destroy();

  // A fresh team, endless and tournament progress (the endless lists, the
  // carried life and the tournament's level and round count stay).
  void Reset();
  kxVersusTeamState& GetTeam() { return team_; }
  kxVersusEndlessState& GetEndless() { return endless_; }
  kxVersusTournamentState& GetTournament() { return tournament_; }
  const kxVersusTournamentState& GetTournament() const { return tournament_; }

  // Every character id 0..110 with a parameter row whose roster value is
  // not negative, in increasing order.
  static void CollectCandidates(zokxVector<int32_t>* list);
  // `count` opponents whose characters and support characters are drawn
  // from `candidates` without repetition per pass; an opponent never has
  // itself as support when two or more candidates exist. Without
  // candidates the entries stay 0.
  static void DrawOpponents(int32_t count, const zokxVector<int32_t>& candidates, zokxVector<kxEndlessOpponent>* out);

  // The endless win count; 0 without a manager.
  static int32_t GetCurrentWinCount();

  // One of the two players of the current tournament match: a row without
  // a player has a negative player id; its pad slot is the pad whose key
  // configuration that player uses.
  struct PlayerRow {
    int32_t playerId = -1;
    int32_t padSlot = -1;
    bool HasPlayer() const { return playerId >= 0; }
  };
  PlayerRow GetPlayerRow(int32_t row) const;

  // The gold of a battle by its overall grade ("ID_GP"), of a tournament
  // match (the tournament rows by round) and the first championship's
  // prize; 0 without the battle result parameters.
  static int32_t CalcBattleGold(int32_t totalGrade);
  static int32_t CalcTournamentGold(bool finalMatch, bool won, bool semiFinal);
  static int32_t CalcTournamentPrize(int32_t rank);

 private:
  kxVersusTeamState team_;
  kxVersusEndlessState endless_;
  kxVersusTournamentState tournament_;
};
