#pragma once
// TEMPORARY: fighter-table lookups the skills call.
#include <cstdint>
int16_t GetDamageParamIndex(const char* name);
const char* GetCharaCode(int32_t charaId);
int32_t GetCharaIdByCode(const char* code);
