#include "battle/player/damageparam/kxdamageparam.h"

// No damage-parameter table exists yet.
int16_t GetDamageParamIndex(const char* /*name*/) { return -1; }
