#include "network/kxnetrecordkeeping.h"

#include <algorithm>
#include <cstring>

#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "gameservice/gameservice.h"
#include "network/kxnetresultparammanager.h"
#include "network/kxnetrankparammanager.h"
#include "network/kxnetmanager.h"
#include "network/kxnetonlinestorage.h"
#include "network/kxnetranking.h"
#include "network/kxnetrankingboards.h"
#include "network/kxnetrecords.h"
#include "network/kxnetsession.h"
#include "savedata/kxsavedata.h"
#include "zokxsystem.h"

namespace gs = platform::gameservice;

namespace {

struct CurrentRecord {
  kxNetPlayerProfile profile;
  kxNetBattleCounters counters;
  uint32_t fifthCounter = 0;
};
CurrentRecord g_current;
kxNetMatchStartValues g_matchStart;
int64_t g_pointsLow = 0;
int64_t g_pointsHigh = 0;
kxNetResultParamManager* g_resultTable = nullptr;
kxNetRankParamManager* g_rankTable = nullptr;
constexpr int32_t kFighterIds = 110;
constexpr uint32_t kCounterMax = 2147483647;

uint32_t KeptLow17(uint32_t word) { return word & kNetCountMask; }

// Adds one to the low 17 bits of a counter word, capped, keeping bits 17-31.
void CountWord(uint32_t* word) {
  const uint32_t next = std::min(KeptLow17(*word) + 1, kNetMaxCount);
  *word = (*word & ~kNetCountMask) | next;
}

void CountSaved(uint32_t* value, uint32_t cap) { *value = std::min(*value, cap - 1) + 1; }

kxSaveCharaRecord* FighterRecord(int32_t id) {
  if (id < 1 || id > kFighterIds) return nullptr;
  kxSaveData* save = GetSaveData();
  return save != nullptr ? save->GetCharacterRecord(id) : nullptr;
}

void CountPerFighter(uint32_t* counters, int32_t group) {
  if (group < 0 || group > 3) return;
  uint32_t& c = counters[group];
  c = c >= kCounterMax - 1 ? kCounterMax : c + 1;
}

}  // namespace

kxNetPlayerProfile& kxNetCurrentProfile() { return g_current.profile; }
kxNetBattleCounters& kxNetCurrentCounters() { return g_current.counters; }

void kxNetBeginMatchRecord() {
  kxNetBuildProfile(&g_current.profile, 0);
  kxNetBuildCounters(&g_current.counters, 0);
  const kxSaveData* save = GetSaveData();
  g_current.fifthCounter = save != nullptr ? save->profile.onlineValue : 0;
}

void kxNetCountWin(int32_t useCurrent) {
  if (useCurrent == 1) return CountWord(&g_current.counters.words[0]);
  if (kxSaveData* save = GetSaveData()) CountSaved(&save->profile.onlineCounters[1], kNetMaxCount);
}

void kxNetCountLoss(int32_t useCurrent) {
  if (useCurrent == 1) return CountWord(&g_current.counters.words[1]);
  if (kxSaveData* save = GetSaveData()) CountSaved(&save->profile.onlineCounters[2], kNetMaxCount);
}

void kxNetCountPlayed(int32_t useCurrent) {
  if (useCurrent == 1) return CountWord(&g_current.counters.words[2]);
  if (kxSaveData* save = GetSaveData()) CountSaved(&save->profile.onlineCounters[0], kNetMaxCount);
}

void kxNetCountDisconnection(int32_t useCurrent) {
  if (useCurrent == 1) {
    uint16_t& d = g_current.counters.disconnections;
    d = static_cast<uint16_t>(std::min<uint32_t>(d + 1u, kNetMaxDisconnections));
    return;
  }
  if (kxSaveData* save = GetSaveData()) CountSaved(&save->profile.onlineCounter40, kNetMaxDisconnections);
}

void kxNetSetPoints(int64_t points, int32_t useCurrent) {
  const uint32_t clamped = static_cast<uint32_t>(std::clamp<int64_t>(points, 0, kNetMaxPoints));
  if (useCurrent == 1) {
    g_current.profile.battlePoints = clamped;
    return;
  }
  if (kxSaveData* save = GetSaveData()) save->profile.SetOnlinePoints(clamped);
}

uint32_t kxNetGetSavedPoints() {
  const kxSaveData* save = GetSaveData();
  return save != nullptr ? save->profile.onlinePoints : 0;
}

void kxNetSaveCounters(const kxNetBattleCounters& counters) {
  kxSaveData* save = GetSaveData();
  if (save == nullptr) return;
  save->profile.onlineCounters[0] = std::min(KeptLow17(counters.words[2]), kNetMaxCount);
  save->profile.onlineCounters[1] = std::min(KeptLow17(counters.words[0]), kNetMaxCount);
  save->profile.onlineCounters[2] = std::min(KeptLow17(counters.words[1]), kNetMaxCount);
  save->profile.onlineCounter40 = std::min<uint32_t>(counters.disconnections, kNetMaxDisconnections);
}

void kxNetCommitMatchRecord() {
  kxNetSetPoints(g_current.profile.battlePoints, 0);
  kxNetSaveCounters(g_current.counters);
  if (kxSaveData* save = GetSaveData()) save->profile.onlineValue = std::min(g_current.fifthCounter, kNetMaxCount);
}

void kxNetCountFighterUse(int32_t group, int32_t fighterId) {
  if (kxSaveCharaRecord* r = FighterRecord(fighterId)) CountPerFighter(r->countersA, group);
}

void kxNetCountSupportUse(int32_t group, int32_t id) {
  if (kxSaveCharaRecord* r = FighterRecord(id)) CountPerFighter(r->countersB, group);
}

void kxNetKeepBestValue(int32_t fighterId, uint32_t value) {
  kxSaveCharaRecord* r = FighterRecord(fighterId);
  if (r == nullptr) return;
  // The best value is the fourth counter of the first group.
  const uint32_t stored = (value & 0x80000000u) != 0 ? kCounterMax : value;
  if (stored > r->countersA[3]) r->countersA[3] = stored;
}

void kxNetResetMatchStart() { g_matchStart = kxNetMatchStartValues{}; }

void kxNetSetMatchStartFromCounters(const kxNetBattleCounters& counters) {
  g_matchStart.wins = std::min(KeptLow17(counters.words[0]), kNetMaxCount);
  g_matchStart.losses = std::min(KeptLow17(counters.words[1]), kNetMaxCount);
  g_matchStart.played = std::min(KeptLow17(counters.words[2]), kNetMaxCount);
  g_matchStart.disconnections =
      static_cast<uint16_t>(std::min<uint32_t>(counters.disconnections, kNetMaxDisconnections));
}

void kxNetSetMatchStartFromEntry(const kxNetRankingEntry& entry) {
  int32_t d[kNetDetailWords];
  kxNetRankingDetailsFromEntry(d, entry);
  g_matchStart.wins = std::min<uint32_t>(d[6], kNetMaxCount);
  g_matchStart.losses = std::min<uint32_t>(d[8], kNetMaxCount);
  g_matchStart.played = std::min<uint32_t>(d[11], kNetMaxCount);
  g_matchStart.disconnections = static_cast<uint16_t>(std::min<uint32_t>(d[16], kNetMaxDisconnections));
}

void kxNetSetMatchStartPoints(uint32_t points) { g_matchStart.points = std::min(points, kNetMaxPoints); }
uint32_t kxNetGetMatchStartPoints() { return g_matchStart.points; }
const kxNetMatchStartValues& kxNetGetMatchStart() { return g_matchStart; }

void kxNetMatchStartCounters(kxNetBattleCounters* counters) {
  if (counters == nullptr) return;
  counters->words[0] = (counters->words[0] & ~kNetCountMask) | g_matchStart.wins;
  counters->words[1] = (counters->words[1] & ~kNetCountMask) | g_matchStart.losses;
  counters->words[2] = (counters->words[2] & ~kNetCountMask) | g_matchStart.played;
  counters->disconnections = g_matchStart.disconnections;
}

void kxNetSetParamTables(kxNetResultParamManager* results, kxNetRankParamManager* ranks) {
  g_resultTable = results;
  g_rankTable = ranks;
}
kxNetRankParamManager* kxNetLoadRankTable() {
  static kxNetRankParamManager table;
  table.Load();
  g_rankTable = &table;
  return &table;
}

kxNetResultParamManager* kxNetGetResultTable() { return g_resultTable; }
kxNetRankParamManager* kxNetGetRankTable() { return g_rankTable; }

void kxNetResultTableDelta(int32_t* out0, int32_t* out1, int32_t points0, int32_t points1, int32_t judge,
                           int32_t bonus) {
  if (out0 == nullptr || out1 == nullptr) return;
  *out0 = 0;
  *out1 = 0;
  if (g_resultTable != nullptr) g_resultTable->Compute(out0, out1, points0, points1, judge, bonus);
}

void kxNetEstimatePointsRange(int32_t side, int32_t opponentPoints, int64_t* outLow, int64_t* outHigh) {
  const int32_t local = static_cast<int32_t>(g_matchStart.points);
  const int32_t p0 = side == 0 ? local : opponentPoints;
  const int32_t p1 = side == 0 ? opponentPoints : local;
  int32_t winA = 0, winB = 0, loseA = 0, loseB = 0;
  kxNetResultTableDelta(&winA, &winB, p0, p1, 2, 0);
  kxNetResultTableDelta(&loseA, &loseB, p0, p1, 3, 0);
  const int64_t whenSide0Wins = side == 0 ? winA : winB;
  const int64_t whenSide1Wins = side == 0 ? loseA : loseB;
  g_pointsLow = std::min(whenSide0Wins, whenSide1Wins);
  g_pointsHigh = std::max(whenSide0Wins, whenSide1Wins);
  kxNetGetPointsRange(outLow, outHigh);
}

void kxNetGetPointsRange(int64_t* outLow, int64_t* outHigh) {
  if (outLow != nullptr) *outLow = g_pointsLow;
  if (outHigh != nullptr) *outHigh = g_pointsHigh;
}

const char* kxNetGetRankName(uint32_t points) {
  return g_rankTable != nullptr ? g_rankTable->RankNameOf(points) : nullptr;
}
int32_t kxNetGetRankId(uint32_t points) { return g_rankTable != nullptr ? g_rankTable->RankOf(points) : 0; }
int32_t kxNetGetRankCount() { return g_rankTable != nullptr ? g_rankTable->GetCount() : 0; }

int64_t kxNetGetServerTime() { return static_cast<int64_t>(gs::GetServerRealTime()) + kNetEpochDifference; }

int64_t kxNetLocalTimeOffset(int32_t language) {
  switch (language) {
    case kxGame::kJapanese: return 32400;
    case kxGame::kEnglish: return -21600;
    case kxGame::kFrench:
    case kxGame::kSpanish:
    case kxGame::kGerman:
    case kxGame::kItalian: return 3600;
    case kxGame::kKorean:
    case kxGame::kTraditionalChinese:
    case kxGame::kSimplifiedChinese: return 28800;
    default: return 0;
  }
}

int64_t kxNetGetLocalTime() {
  const int64_t server = kxNetGetServerTime();
  if (server == 0) return 0;
  return server + kxNetLocalTimeOffset(kxGame::GetLanguage());
}

int32_t kxNetGetVersionKey() { return (GetGameVersion() & 0x7FFF) * 65536 + 1; }

int32_t kxNetLatencyLevel(int32_t milliseconds, int32_t frameRate) {
  if (milliseconds <= 0) return 0;
  if (milliseconds <= 70) return 3;
  if (milliseconds <= (frameRate == 60 ? 218 : 211)) return 2;
  return 1;
}

int32_t kxNetLatencyLevel(int32_t milliseconds) {
  const zokxSystem* system = zokxSystem::Get();
  return kxNetLatencyLevel(milliseconds, system != nullptr ? system->GetFrameRate() : 60);
}

int32_t kxNetGetConnectionQuality(int32_t* out) {
  int32_t quality = 4;
  kxNetManager* net = kxNetManager::GetInstance();
  const kxNetSession* session = net != nullptr ? net->session : nullptr;
  if (session != nullptr && session->GetMemberTable().memberCount >= 2) {
    const kxNetSessionInfo& table = session->GetMemberTable();
    net->UpdateLatency(table.members[session->IsHost() ? 1 : 0].latency);
    quality = kxNetLatencyLevel(net->averageLatency);
  }
  if (out != nullptr) *out = quality;
  return quality;
}

const char* const* kxNetRankingBoardNames(bool beta) { return beta ? kxNetBetaRankingBoards : kxNetRankingBoards; }

kxNetRankingManager* kxNetCreateRankingManager() {
  kxNetRankingManager* manager = new kxNetRankingManager();
  // Without the service there is no branch to ask and the manager stays
  // uninitialised: downloads then answer error 3.
  if (!gs::IsRunning()) return manager;
  char beta[256] = {};
  const bool onBeta = gs::GetCurrentBetaName(beta, sizeof beta);
  manager->Init(4, kxNetRankingBoardNames(onBeta));
  return manager;
}

int32_t kxNetReadBattleRecord(kxNetOnlineStorage* storage, int32_t busy, void* buffer, uint32_t length,
                              uint32_t* progress, int32_t mode) {
  if (storage == nullptr || busy != 0) return 0;
  kxNetUserId user;
  kxNetGetLocalUserId(&user);
  int32_t got = 0;
  const bool read = storage->ReadFile(user.Get(), buffer, kNetBattleRecordFile, length, &got, mode != 0);
  if (progress != nullptr) *progress = got > 0 ? static_cast<uint32_t>(got) : 0;
  return read ? 1 : 0;
}

void kxNetInitAttributeKeys(kxNetSessionAttribute* list) {
  if (list == nullptr) return;
  for (int32_t i = 0; i < kxNetSessionSearchResult::kAttributeCount; ++i) list[i].key = i;
  list[5].value = 0;
}

void kxNetPrepareSessionSettings(kxNetSessionSettings* settings) {
  if (settings == nullptr) return;
  for (int32_t i = 0; i < kxNetSessionSearchResult::kAttributeCount; ++i) settings->attributes[i].key = i;
  settings->invisible = settings->privateFlag == 1 ? 1 : 0;
  kxNetSessionAttribute& region = settings->attributes[5];
  if (region.value == 0) {
    region.present = 1;
    const kxNetManager* manager = kxNetManager::GetInstance();
    const uint8_t code = manager != nullptr ? manager->localProfile.regionCode : 2;
    region.value = code == 2 ? 3 : code;
  } else {
    region.present = 0;
  }
}

void kxNetManager::CreateResultTable() {
  if (resultParams == nullptr) resultParams = new kxNetResultParamManager();
  resultParams->Load();
  g_resultTable = resultParams;
}

void kxNetManager::DestroyResultTable() {
  if (g_resultTable == resultParams) g_resultTable = nullptr;
  delete resultParams;
  resultParams = nullptr;
}

void kxNetManager::LoadRecordTables() {
  CreateResultTable();
  // The rank table is the process's (kxNetLoadRankTable), not the manager's.
  rankParams = kxNetLoadRankTable();
  kxNetSetParamTables(resultParams, rankParams);
  if (rankingManager == nullptr) rankingManager = kxNetCreateRankingManager();
}

void kxNetManager::ReleaseRecordTables() {
  if (g_resultTable == resultParams && g_rankTable == rankParams) kxNetSetParamTables(nullptr, nullptr);
  DestroyResultTable();
  delete rankingManager;
  delete rankingUpload;
  rankParams = nullptr;
  rankingManager = nullptr;
  rankingUpload = nullptr;
}

kxNetRankingUpload* kxNetManager::GetRankingUpload() {
  if (rankingUpload == nullptr) rankingUpload = new kxNetRankingUpload();
  return rankingUpload;
}

void kxNetManager::UpdateRanking() {
  if (rankingUpload != nullptr) rankingUpload->Update();
}
