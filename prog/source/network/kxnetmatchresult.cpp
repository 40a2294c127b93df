// The network manager's part in settling a match: the match info's sides,
// outcome and point change, the check of a ranked result against the
// match-start values, its leaderboard upload and the refresh of the local
// player record from the save.
#include <algorithm>
#include <cstring>

#include "cmn/kxkeyconfig.h"
#include "gameservice/gameservice.h"
#include "network/kxnetmanager.h"
#include "network/kxnetranking.h"
#include "network/kxnetrankingboards.h"
#include "network/kxnetrecordkeeping.h"
#include "network/kxnetrecords.h"
#include "network/kxnetsession.h"
#include "network/kxnetworkwrapper.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveoptions.h"
#include "zokxsystem.h"

static_assert(kxNetBoardHighestScore == static_cast<int32_t>(kNetMaxPoints), "the boards take every points value");

namespace {

constexpr int32_t kMatchRankedKind = 1;

uint32_t MatchLow17(uint32_t word) { return word & kNetCountMask; }
uint32_t MatchAdvanced(uint32_t count) { return std::min(count + 1, kNetMaxCount); }

// The region board of the game's region (the boards after board 0).
int32_t MatchRegionBoardIndex() {
  const zokxSystem* system = zokxSystem::Get();
  switch (system != nullptr ? system->GetRegion() : 0) {
    case 1: return 2;
    case 2: return 3;
    default: return 1;
  }
}

}  // namespace

int32_t kxNetGetOnlineKind() {
  const kxNetManager* net = kxNetManager::GetInstance();
  if (!kxNetworkWrapper::IsOnlineDuel() || net == nullptr || net->session == nullptr) return -1;
  return kxNetGetMatchKind(net->session);
}

bool kxNetIsRatedMatch() {
  const int32_t kind = kxNetGetOnlineKind();
  return kind == 1 || kind == 2;
}

kxNetPlayerProfile* kxNetManager::GetSideProfile(int32_t side) {
  if (matchInfo == nullptr || side < 0 || side > 1) return nullptr;
  return &matchInfo->sideProfiles[side];
}

kxNetBattleCounters* kxNetManager::GetSideCounters(int32_t side) {
  if (matchInfo == nullptr || side < 0 || side > 1) return nullptr;
  return &matchInfo->sideCounters[side];
}

bool kxNetManager::SetSideProfile(int32_t side, const kxNetPlayerProfile& profile) {
  kxNetPlayerProfile* stored = GetSideProfile(side);
  if (stored == nullptr) return false;
  *stored = profile;
  return true;
}

bool kxNetManager::SetSideCounters(int32_t side, const kxNetBattleCounters& counters) {
  kxNetBattleCounters* stored = GetSideCounters(side);
  if (stored == nullptr) return false;
  *stored = counters;
  return true;
}

bool kxNetManager::SetOutcome(int32_t outcome) {
  if (matchInfo == nullptr) return false;
  matchInfo->outcome = outcome;
  return true;
}

bool kxNetManager::SetPointsChange(const int32_t pair[2]) {
  if (matchInfo == nullptr || pair == nullptr) return false;
  matchInfo->pointsChange[0] = pair[0];
  matchInfo->pointsChange[1] = pair[1];
  return true;
}

bool kxNetManager::GetPointsChange(int32_t out[2]) const {
  if (matchInfo == nullptr || out == nullptr) return false;
  out[0] = matchInfo->pointsChange[0];
  out[1] = matchInfo->pointsChange[1];
  return true;
}

void kxNetManager::SetRankingMode(int32_t mode) { GetRankingUpload()->SetCheckMode(mode); }

void kxNetManager::SetRankingScore(int32_t score) { GetRankingUpload()->SetLastScore(score); }

void kxNetManager::SetRankingRange(int32_t lower, int32_t upper, int32_t maximum) {
  GetRankingUpload()->SetScoreWindow(lower, upper, maximum);
}

void kxNetManager::BuildRankingUpload() {
  scoreUpload = kxNetScoreUploadInfo{};
  if (rankingManager != nullptr) {
    scoreUpload.boards[0] = rankingManager->GetHandle(0);
    scoreUpload.boards[1] = rankingManager->GetHandle(MatchRegionBoardIndex());
  }
  kxNetPlayerProfile profile;
  kxNetBuildProfile(&profile, 1);
  kxNetRankingEntry entry;
  kxNetBuildRankingEntry(&entry, profile, localCounters);
  kxNetRankingDetailsFromEntry(scoreUpload.details, entry);
}

bool kxNetManager::VerifyMatchResult(const kxNetMatchResultBlock& block) {
  if (session == nullptr || kxNetGetMatchKind(session) != kMatchRankedKind) return false;
  kxNetRankingUpload* upload = GetRankingUpload();
  BuildRankingUpload();
  const int32_t localHalf = session->IsHost() ? 0 : 1;
  const kxNetMatchResultHalf& half = block.halves[localHalf];
  int32_t details[kNetDetailWords];
  kxNetRankingDetailsFromEntry(details, half.entry);
  kxNetPlayerProfile claimedProfile;
  kxNetBattleCounters claimed;
  kxNetProfileFromDetails(&claimedProfile, &claimed, details, 0);

  const kxNetMatchStartValues& start = kxNetGetMatchStart();
  if (block.halves[0].won != block.halves[1].won) {
    // Exactly one more match, and one more win or one more loss.
    if (MatchAdvanced(start.played) != MatchLow17(claimed.words[2])) return false;
    const bool localWon = half.won == 1;
    const uint32_t wins = localWon ? MatchAdvanced(start.wins) : start.wins;
    const uint32_t losses = localWon ? start.losses : MatchAdvanced(start.losses);
    if (wins != MatchLow17(claimed.words[0]) || losses != MatchLow17(claimed.words[1])) return false;
  }
  // The points must lie in the range the result table allows from the
  // match-start points.
  int64_t lower = 0, upper = 0;
  kxNetGetPointsRange(&lower, &upper);
  const int64_t low = std::clamp<int64_t>(int64_t{start.points} + lower, 0, kNetMaxPoints);
  const int64_t high = std::clamp<int64_t>(int64_t{start.points} + upper, 0, kNetMaxPoints);
  if (half.points < low || half.points > high) return false;

  if (block.halves[0].won != block.halves[1].won) kxNetSetMatchStartFromCounters(claimed);
  kxNetSetMatchStartPoints(static_cast<uint32_t>(half.points));
  kxNetUserId user;
  kxNetGetLocalUserId(&user);
  // The boards take a ranked match's result only as both players' agreeing
  // reports of the match the broker made for the battle.
  const kxNetSessionInfo& table = session->GetMemberTable();
  uint64_t opponent = 0;
  for (int32_t i = 0; i < std::min(table.memberCount, kxNetSessionInfo::kMaxMembers); ++i)
    if (table.members[i].userId != user.Get() && platform::gameservice::IsValidId(table.members[i].userId))
      opponent = table.members[i].userId;
  upload->StartMatch(scoreUpload.details, scoreUpload.detailCount, scoreUpload.boards, 2, user,
                     static_cast<int32_t>(half.points), platform::gameservice::GetLobbyMatch(table.lobbyId), opponent,
                     static_cast<int32_t>(block.halves[1 - localHalf].points));
  return true;
}

int32_t kxNetManager::GetRankingState() const { return rankingUpload != nullptr ? rankingUpload->GetState() : -1; }

bool kxNetManager::IsRankingRecorded(int32_t board) const {
  return rankingUpload != nullptr && rankingUpload->IsRecorded(board);
}

bool kxNetManager::IsRankingAllRecorded() const { return rankingUpload != nullptr && rankingUpload->IsAllRecorded(); }

bool kxNetManager::IsRankingDone() const {
  if (kxNetGetMatchKind(session) != kMatchRankedKind) return true;
  return rankingUpload == nullptr || rankingUpload->IsDone();
}

bool kxNetManager::IsRankingUnderway() const {
  return kxNetGetMatchKind(session) == kMatchRankedKind && rankingUpload != nullptr && rankingUpload->IsUnderway();
}

void kxNetManager::RefreshLocalProfile() {
  localProfile = kxNetPlayerProfile{};
  localCounters = kxNetBattleCounters{};
  std::memset(localButtonMap, 0, sizeof localButtonMap);
  kxNetBuildProfile(&localProfile, 0);
  kxNetBuildCounters(&localCounters, 0);
  // Position = button bit index, value = the battle button id it plays.
  const kxKeyConfigProfile* keys = FindKeyConfigProfile(GetSaveData(), 0, 0, nullptr);
  if (keys == nullptr) return;
  for (int32_t id = 1; id < kxKeyConfigProfile::kSlots; ++id) {
    const int32_t button = keys->assignment[id];
    if (button >= 0 && button < kKeyConfigButtons) localButtonMap[button] = static_cast<uint8_t>(id);
  }
}
