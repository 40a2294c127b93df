#pragma once
// The story mission records and the main-mode panel records (one 104-byte
// shape, kxSaveMissionRecord in kxsavedata.h): the mission tests, the
// completeness of a story group and the index of the cleared sub-missions
// that the battle screens use. Every walk over a group stops at its 32
// missions, whatever count the story table gives.

#include <cstdint>
#include <map>

struct kxSaveMissionRecord;
struct kxStoryRecord;

constexpr int32_t kMissionGroups = 16;
constexpr int32_t kMissionsPerGroup = 32;
constexpr int32_t kMissionVariants = 4;
constexpr int32_t kStoryGroups = 9;

// The story row is released: release kind not negative, not 2 and not 3,
// and the data version reaches its required version.
bool IsMissionAvailable(const kxStoryRecord& row);
// Lock byte 0 and grade 4 or more; false for null.
bool IsMissionCleared(const kxSaveMissionRecord* record);
// Sub-mission grade k (0-3) is 4 or more; false for null or another k.
bool IsSubMissionCleared(const kxSaveMissionRecord* record, int32_t k);
// Every mission of the story group has its record of `variant` cleared; a
// mission of the arrival ranges also counts when `flag` is false. False
// without a live record.
bool IsMissionGroupComplete(int32_t group, int32_t variant, bool flag);
// The key of a cleared sub-mission: ((group * 256 + mission) * 65,536) |
// variant * 256 | k.
uint32_t MakeSubMissionKey(int32_t group, int32_t mission, int32_t variant, int32_t k);
// Rebuilds `index` with the cleared sub-missions of variants 0 and 1 over
// the released story rows of groups 0-8; left empty without a live record.
void ListClearedSubMissions(std::map<uint32_t, const kxSaveMissionRecord*>* index);
