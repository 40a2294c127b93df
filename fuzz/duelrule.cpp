// The duel rules read from the practice settings block of the save (1,064
// bytes; a shorter input is padded with zeros): any block gives rule
// options, whatever its words hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "battle/duelmanager/kxduelparam.h"
#include "savedata/kxsaveoptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > sizeof(kxSavePracticeBlock)) return 0;
  kxSavePracticeBlock block;
  std::memset(static_cast<void*>(&block), 0, sizeof block);
  if (size != 0) std::memcpy(static_cast<void*>(&block), data, size);
  kxDuelRule rule;
  rule.Init();
  rule.InitRounds();
  rule.LoadFromSave(reinterpret_cast<const uint8_t*>(&block));
  return 0;
}
