#include "kxtgbinaccess.h"

namespace {
kxTgbinAccess g_tgbinAccess;
}

void kxSetTgbinAccess(const kxTgbinAccess* access) {
  g_tgbinAccess = access != nullptr ? *access : kxTgbinAccess{};
}

const kxTgbinAccess& kxGetTgbinAccess() { return g_tgbinAccess; }
