// The damage tables: any payload builds a damage-parameter table of at most
// 32767 rows, or the empty one, and a damage-effect table of the whole rows
// inside it; every lookup stays inside what was built, and a row's name
// finds that row or an earlier one of the same name.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "battle/player/damageparam/kxdamageparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kxDamageParam params;
  params.BuildFromPayload(data, size);
  const int32_t count = params.GetCount();
  if (count < 0 || count > kxDamageParam::kMaxRows) __builtin_trap();
  if (static_cast<size_t>(count) * kxDamageParam::kFileRowSize > size) __builtin_trap();
  for (int32_t i = 0; i < count; ++i) {
    const kxDamageParamRow* row = params.GetRow(i);
    const char* name = params.GetRowName(i);
    if (row == nullptr || name == nullptr) __builtin_trap();
    if (std::strlen(row->reactionText) >= sizeof row->reactionText) __builtin_trap();
    const int32_t found = params.FindIndex(name);
    if (found < 0 || found > i || std::strcmp(params.GetRowName(found), name) != 0) __builtin_trap();
  }
  if (params.GetRow(-1) != nullptr || params.GetRow(count) != nullptr) __builtin_trap();

  kxDamageEffect effects;
  effects.BuildFromPayload(data, size);
  const int32_t rows = effects.GetCount();
  if (rows < 0 || (rows > 0 && 4 + static_cast<size_t>(rows) * sizeof(kxDamageEffectRow) > size)) __builtin_trap();
  for (int32_t i = -1; i <= rows; ++i) {
    const kxDamageEffectRow* row = effects.GetRow(i);
    if ((row != nullptr) != (i >= 0 && i < rows)) __builtin_trap();
  }
  return 0;
}
