#include "mode/option/kxkeyconfighooks.h"

namespace {

kxKeyConfigHooks g_keyConfigHooks;

}  // namespace

void kxSetKeyConfigHooks(const kxKeyConfigHooks* hooks) {
  g_keyConfigHooks = hooks != nullptr ? *hooks : kxKeyConfigHooks{};
}

const kxKeyConfigHooks& kxGetKeyConfigHooks() { return g_keyConfigHooks; }
