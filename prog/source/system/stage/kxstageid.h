#pragma once
// Stage ids. A stage is known by the 32-bit id the stage database keys its
// rows with; the stage information file and the code name a stage by its key
// ("STAGE_1_YEKCASTLE"). kxStageKeyToId turns a key into the database's id:
// the 17 stage keys are mapped by table (their hashes are not the database's
// ids), any other key is hashed with NameCrc32String (so an empty key gives
// 0). Every place that compares a stage key with a duel's stage id goes
// through it.

#include <cstdint>

// Number of stages of the stage index table.
constexpr int32_t kStageIndexCount = 17;
// The index a stage id outside the table answers.
constexpr int32_t kStageIndexFallback = 4;
// The index of the village stage whose start points lie at height 0.
constexpr int32_t kStageIndexTembiesVillage = 16;

// The stage of fighter 43's Stand JEV: no stage of the stage select, but a
// record of the stage information file under this key, id 0x22936425.
constexpr const char* kxStageKeyJevStand = "STAGE_6_JEV";
// The stage id of a key; 0 for a null key.
uint32_t kxStageKeyToId(const char* key);
// The key of stage index 0..16, null outside.
const char* kxStageKeyOfIndex(int32_t index);
// The stage id of index 0..16 (the stage database's row index + 1), 0
// outside.
uint32_t kxStageIdOfIndex(int32_t index);
// The index 0..16 of a stage id, kStageIndexFallback when the id is not one
// of the 17.
int32_t kxStageIndexOfId(uint32_t id);
