#include "system/stage/kxstageid.h"

#include <cstring>

#include "database/kxdatabasestage.h"
#include "zokxhash.h"

namespace {

// Index order of the stage index table; entry i is the stage of database
// row i + 1 (row 0 is not a stage of its own).
constexpr const char* kStageKeys[kStageIndexCount] = {
    "STAGE_1_YEKCASTLE",    "STAGE_2_MORVANTO", "STAGE_3_YEKCASTLE", "STAGE_3_ZEMBU",   "STAGE_4_ZEQ",   "STAGE_4_YIJ",
    "STAGE_5_TAVELORA",     "STAGE_5_TEBU",     "STAGE_6_QW",        "STAGE_6_VUX",     "STAGE_7_ZUB",   "STAGE_8_QIX",
    "STAGE_3_ZEMBU_BRIDGE", "STAGE_4_PMMK",     "STAGE_5_MORVANTO",  "STAGE_6_WETLAND", "STAGE_7_TEMBY",
};
static_assert(kStageIndexCount + 1 == kxDatabaseStage::kRecordCount);

// Stages without a row of the stage database (a fighter's own stage) and
// their ids.
struct ExtraStage {
  const char* key;
  uint32_t id;
};
constexpr ExtraStage kExtraStages[] = {{kxStageKeyJevStand, 0x22936425u}};

}  // namespace

uint32_t kxStageIdOfIndex(int32_t index) {
  if (index < 0 || index >= kStageIndexCount) return 0;
  return kxDatabaseStage::GetRecords()[index + 1].id;
}

const char* kxStageKeyOfIndex(int32_t index) {
  return index >= 0 && index < kStageIndexCount ? kStageKeys[index] : nullptr;
}

uint32_t kxStageKeyToId(const char* key) {
  if (key == nullptr) return 0;
  for (int32_t i = 0; i < kStageIndexCount; ++i)
    if (std::strcmp(key, kStageKeys[i]) == 0) return kxStageIdOfIndex(i);
  for (const ExtraStage& extra : kExtraStages)
    if (std::strcmp(key, extra.key) == 0) return extra.id;
  return NameCrc32String(key);
}

int32_t kxStageIndexOfId(uint32_t id) {
  for (int32_t i = 0; i < kStageIndexCount; ++i)
    if (kxStageIdOfIndex(i) == id) return i;
  return kStageIndexFallback;
}
