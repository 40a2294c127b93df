#pragma once
// Free accessors over the character tables; each answers its "not found"
// value when the table does not exist. (The fighter tables fill this file
// out with the tables themselves.)

#include <cstdint>

// The character code, null when none.
const char* GetCharaCode(int32_t charaId);
// The character id of a code, 0 when unknown ("dummy" is 0 as well).
int32_t GetCharaIdByCode(const char* code);
