#pragma once
// Animation ids: 0 ("PL_ANM_NONE") to 671 ("PL_ANM_GHA_DMG_EX_02"), the same
// for every character and the row index of a character model's animation
// table. Data files store the short name ("BAS_NUT"); callers prepend
// "PL_ANM_" and look the full name up. Id 0 doubles as "no animation": every
// failed lookup answers 0.
//
// The name -> id map is the process-wide kxConstParamTable of kxGame (slot
// anmIdTable), filled by kxConstParamTable::AddAnimationNames in the data
// load and emptied by kxConstParamTable::Clear in the data unload.

#include <cstdint>

constexpr int32_t kxAnimationIdCount = 672;

// The full name of an id, whatever the map holds; null outside 0..671.
const char* kxGetAnimationNameOfId(int32_t id);
// The id of a full name among the built-in names, whatever the map holds;
// 0 for a name that is not one.
int32_t kxGetAnimationIdOfName(const char* name);

// The id of a full name ("PL_ANM_BAS_NUT" -> 41) from the process-wide map;
// 0 when the map does not exist, is empty, or lacks the name.
int32_t GetAnimationIdByName(const char* name);
// The full name of an id; null when the map does not exist or the id is
// outside 0..671.
const char* GetAnimationName(int32_t id);
