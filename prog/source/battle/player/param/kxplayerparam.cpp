#include "battle/player/param/kxplayerparam.h"

#include "battle/param/kxplayerparam.h"

const char* GetCharaCode(int32_t charaId) {
  const kxPlayerParam* table = GetPlayerParam();
  return table != nullptr ? table->GetCodeById(charaId) : nullptr;
}

// The installed character table answers codes by id only.
int32_t GetCharaIdByCode(const char* /*code*/) { return 0; }
