#pragma once
// The player's online standing: the save's online section, the current
// match record held while a match is played and settled, the match-start
// values the settlement's result is checked against, the points range of
// the next match, and the small network utilities the online screens share
// (server and local time, version key, latency levels, rank lookups, the
// leaderboard set, the battle record read and the session settings).

#include <cstdint>

#include "network/kxnetplayerrecord.h"

class kxNetOnlineStorage;
class kxNetRankingManager;
class kxNetResultParamManager;
class kxNetRankParamManager;
struct kxNetRankingEntry;
struct kxNetSessionAttribute;
struct kxNetSessionSettings;

// The current match record.
void kxNetBeginMatchRecord();
kxNetPlayerProfile& kxNetCurrentProfile();
kxNetBattleCounters& kxNetCurrentCounters();
void kxNetCountWin(int32_t useCurrent);
void kxNetCountLoss(int32_t useCurrent);
void kxNetCountPlayed(int32_t useCurrent);
void kxNetCountDisconnection(int32_t useCurrent);
// Points clamped to 0-9,999,999 into the current profile (1) or the save (0).
void kxNetSetPoints(int64_t points, int32_t useCurrent);
uint32_t kxNetGetSavedPoints();
void kxNetCommitMatchRecord();
void kxNetSaveCounters(const kxNetBattleCounters& counters);

// Per-fighter counters of the save's character records (ids 1-110).
void kxNetCountFighterUse(int32_t group, int32_t fighterId);
void kxNetCountSupportUse(int32_t group, int32_t id);
void kxNetKeepBestValue(int32_t fighterId, uint32_t value);

// Match-start values.
void kxNetResetMatchStart();
void kxNetSetMatchStartFromCounters(const kxNetBattleCounters& counters);
void kxNetSetMatchStartFromEntry(const kxNetRankingEntry& entry);
void kxNetSetMatchStartPoints(uint32_t points);
uint32_t kxNetGetMatchStartPoints();
// The match-start wins, losses and matches played into the low 17 bits of
// the three words, the disconnections into their field.
void kxNetMatchStartCounters(kxNetBattleCounters* counters);
struct kxNetMatchStartValues {
  uint32_t points = 0;
  uint32_t wins = 0;
  uint32_t losses = 0;
  uint32_t played = 0;
  uint16_t disconnections = 0;
};
const kxNetMatchStartValues& kxNetGetMatchStart();

// The tables the network manager installs; null while none is (tests may set
// their own).
void kxNetSetParamTables(kxNetResultParamManager* results, kxNetRankParamManager* ranks);
// The process's rank table: loaded once from its file (resident during the
// start-up's mode tables), installed as the network's rank table, and
// returned.
kxNetRankParamManager* kxNetLoadRankTable();
kxNetResultParamManager* kxNetGetResultTable();
kxNetRankParamManager* kxNetGetRankTable();
void kxNetResultTableDelta(int32_t* out0, int32_t* out1, int32_t points0, int32_t points1, int32_t judge,
                           int32_t bonus);
void kxNetEstimatePointsRange(int32_t side, int32_t opponentPoints, int64_t* outLow, int64_t* outHigh);
void kxNetGetPointsRange(int64_t* outLow, int64_t* outHigh);
const char* kxNetGetRankName(uint32_t points);
int32_t kxNetGetRankId(uint32_t points);
int32_t kxNetGetRankCount();

// Seconds since 1601-01-01 by the platform's clock (the epoch difference
// alone without the service).
constexpr int64_t kNetEpochDifference = 11644473600;
int64_t kxNetGetServerTime();
// The server time moved to the game language's zone; 0 stays 0.
int64_t kxNetGetLocalTime();
int64_t kxNetLocalTimeOffset(int32_t language);
// (the game version's low 15 bits) x 65,536 + 1.
int32_t kxNetGetVersionKey();
// The connection quality level of a latency: 0 none, 3 good, 2 fair, 1 poor.
int32_t kxNetLatencyLevel(int32_t milliseconds);
int32_t kxNetLatencyLevel(int32_t milliseconds, int32_t frameRate);
// The connection quality to the other member of the network manager's
// session: its measured latency goes into the manager's latency figures and
// the level of their average is the answer (and written to `out` when
// given); 4 without a session of two members.
int32_t kxNetGetConnectionQuality(int32_t* out);

// The four leaderboards, by board index; beta selects the "_DEBUG" set.
const char* const* kxNetRankingBoardNames(bool beta);
// Creates the leaderboard manager with the board set of the platform's
// branch; the caller owns it.
kxNetRankingManager* kxNetCreateRankingManager();

// The remote-storage read of the battle record "BattleRecord": the storage's
// ReadFile with the local user, the buffer, the length, the bytes read into
// the progress value and the mode as its scramble switch. 0 without storage
// or while busy.
constexpr const char* kNetBattleRecordFile = "BattleRecord";
int32_t kxNetReadBattleRecord(kxNetOnlineStorage* storage, int32_t busy, void* buffer, uint32_t length,
                              uint32_t* progress, int32_t mode);

// The session attributes of a new session: keys 0-9, invisible for a
// private session, attribute 5 the local region when it has no value yet.
void kxNetPrepareSessionSettings(kxNetSessionSettings* settings);
void kxNetInitAttributeKeys(kxNetSessionAttribute* list);
