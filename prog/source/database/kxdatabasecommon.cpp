#include "database/kxdatabasecommon.h"

bool kxIsContentAvailable(int32_t code, int32_t version) {
  return code >= 0 && version <= GetGameVersion() && code != 3;
}

bool kxIsContentSelectable(int32_t code, int32_t version) { return kxIsContentAvailable(code, version) && code != 2; }
