#include "database/kxdatabasecommon.h"

// The version information object of the fighter parameters reports this
// number; it is the only value any build of the game has.
int32_t GetGameVersion() { return 230; }

bool kxIsContentAvailable(int32_t code, int32_t version) {
  return code >= 0 && version <= GetGameVersion() && code != 3;
}

bool kxIsContentSelectable(int32_t code, int32_t version) {
  return kxIsContentAvailable(code, version) && code != 2;
}
