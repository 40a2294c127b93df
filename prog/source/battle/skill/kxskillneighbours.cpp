#include "battle/skill/kxskillneighbours.h"
#include "battle/param/kxplayerparam.h"
int16_t GetDamageParamIndex(const char*) { return -1; }
const char* GetCharaCode(int32_t charaId) {
  const kxPlayerParam* table = GetPlayerParam();
  return table != nullptr ? table->GetCodeById(charaId) : nullptr;
}
int32_t GetCharaIdByCode(const char*) { return 0; }
