#pragma once
// The conversions between the records that describe an online player: the
// local profile and counters built from the save, the 80-byte ranking entry
// and its 21 leaderboard detail words, the lobby attributes, the display
// records of the card screens and the 300-entry match history of the save.

#include <cstdint>
#include <vector>

#include "network/kxnetplayerrecord.h"
#include "network/kxnetsessionwin32.h"

class kxNetSession;
struct kxSaveMatchRecord;
struct kxSaveProfile;

// Ranges of the record formats.
constexpr uint32_t kNetMaxPoints = 9999999;
constexpr uint32_t kNetMaxCount = 99999;
constexpr uint32_t kNetMaxDisconnections = 50000;
constexpr uint32_t kNetCountMask = 0x1FFFF;  // the low 17 bits of a counter word
constexpr uint32_t kNetMaxRegion = 3;
constexpr int32_t kNetRankingFormatVersion = 2;
constexpr int32_t kNetDetailWords = 21;
constexpr int32_t kNetLobbyAttributeCount = 17;
constexpr int32_t kNetHistoryEntries = 300;

// The 80-byte ranking entry, kept as its little-endian bytes.
struct kxNetRankingEntry {
  uint8_t bytes[80] = {};
};

// A profile followed by counters (120 bytes), what the card screens show.
#pragma pack(push, 1)
struct kxNetDisplayRecord {
  kxNetPlayerProfile profile;
  kxNetBattleCounters counters;
};
#pragma pack(pop)
static_assert(sizeof(kxNetDisplayRecord) == 120, "the display record is 120 bytes");

// One row of the player card's favourites.
struct kxNetFavourite {
  int32_t index = 0;
  int32_t fighterId = 0;
  int32_t useCount = 0;
};

// The local user's id; 0 without the platform's user.
void kxNetGetLocalUserId(kxNetUserId* out);
// out (33 bytes) gets the platform's display name of the id.
void kxNetGetPersonaName(char* out, const kxNetUserId& id);
// The profile's region code of a game region: 0 -> 2, 2 -> 1, 3 -> 3, else 0.
uint8_t kxNetRegionCodeOf(int32_t gameRegion);

// The local profile from the save: card values, region, points (the current
// match record's with useCurrentPoints 1), the user id, the values at 48 and
// 56 and the collection count.
void kxNetBuildProfile(kxNetPlayerProfile* profile, int32_t useCurrentPoints);
// Wins, losses, matches played and disconnections from the current match
// record (useCurrent 1) or the save, then the three favourites of the save's
// fighter-usage ranking.
void kxNetBuildCounters(kxNetBattleCounters* counters, int32_t useCurrent);
// The save's three most used fighters (group 0 counters, most used first):
// fighter ids and use counts; 0 where the ranking is shorter.
void kxNetFighterUsageRanking(int32_t ids[3], uint32_t counts[3]);

void kxNetBuildRankingEntry(kxNetRankingEntry* entry, const kxNetPlayerProfile& profile,
                            const kxNetBattleCounters& counters);
void kxNetRankingDetailsFromEntry(int32_t details[kNetDetailWords], const kxNetRankingEntry& entry);
// Decodes the 21 words starting at details[firstWord] into a profile and
// counters (the reverse of the two above, for a leaderboard row).
void kxNetProfileFromDetails(kxNetPlayerProfile* profile, kxNetBattleCounters* counters, const int32_t* details,
                             int32_t firstWord);

// The 17 {key, value} pairs of the local player's lobby attributes.
std::vector<kxNetSessionPair> kxNetLobbyAttributes(const kxNetPlayerProfile& profile,
                                                   const kxNetBattleCounters& counters);
// Hands the manager's local profile and counters (with the user id taken
// fresh) to the session; nothing without one.
void kxNetBuildLobbyAttributes(kxNetSession* session);
// A found lobby's host as a profile: card values from attribute 20001 of the
// host's pairs, points from 20002, the region from the lobby's attribute 5,
// the user id; counters cleared.
void kxNetProfileFromLobby(kxNetPlayerProfile* profile, kxNetBattleCounters* counters,
                           const kxNetSessionSearchResult* result, const std::vector<kxNetSessionPair>& attributes,
                           uint64_t userId);

void kxNetDisplayFromRecord(kxNetDisplayRecord* display, const kxNetPlayerRecord& record);
void kxNetFavouritesList(const kxNetBattleCounters& counters, kxNetFavourite list[3]);

// A received profile and counters brought within the formats' ranges:
// points, counts, disconnections and region clamped, a favourite fighter the
// character table does not know read as 0.
void kxNetClampProfile(kxNetPlayerProfile* profile);
void kxNetClampCounters(kxNetBattleCounters* counters);
// Reads the 184 bytes of a message-20 record field by field and clamps its
// profile and counters; false when fewer bytes are given.
bool kxNetReadPlayerRecord(const uint8_t* bytes, uint32_t size, kxNetPlayerRecord* out);

// The match history of the save's profile section.
void kxNetInitHistoryEntry(kxSaveMatchRecord* entry);
void kxNetInitMatchHistory(kxSaveMatchRecord* history);
int32_t kxNetCountMatchHistory(const kxSaveMatchRecord* history);
// The history record of a player (profile and counters clamped), as the
// match history and the player cards keep it.
void kxNetMatchRecordFromProfile(kxSaveMatchRecord* entry, const kxNetPlayerProfile& profile,
                                 const kxNetBattleCounters& counters);
// Adds an opponent to the live save's history (kxMatchHistory::Insert).
void kxNetAddMatchHistory(const kxNetPlayerProfile& profile, const kxNetBattleCounters& counters);
void kxNetAddMatchHistory(kxSaveProfile* save, const kxNetPlayerProfile& profile, const kxNetBattleCounters& counters);
// The history entry's profile and counters.
kxNetPlayerProfile kxNetHistoryProfile(const kxSaveMatchRecord& entry);
kxNetBattleCounters kxNetHistoryCounters(const kxSaveMatchRecord& entry);
// True when the player record of the session member has a user id equal to
// one of the 300 entries' profile user ids.
bool kxNetIsInMatchHistory(int32_t memberIndex);
