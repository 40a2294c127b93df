#include "kxbridgehooks.h"

namespace {
kxBridgeHooks g_bridgeHooks;
}

void kxSetBridgeHooks(const kxBridgeHooks* hooks) { g_bridgeHooks = hooks != nullptr ? *hooks : kxBridgeHooks{}; }
const kxBridgeHooks& kxGetBridgeHooks() { return g_bridgeHooks; }

void kxBridgeSetClearColor(float r, float g, float b, float a) {
  if (g_bridgeHooks.setClearColor != nullptr) g_bridgeHooks.setClearColor(r, g, b, a);
}

void kxBridgeFlip() {
  if (g_bridgeHooks.flip != nullptr) g_bridgeHooks.flip();
}
