// Render-bridge calls the framework kernel makes: the calling thread's clear
// colour and the frame flip. The render bridge installs them; without them
// the calls do nothing (headless runs and tests).
#pragma once

struct kxBridgeHooks {
  void (*setClearColor)(float r, float g, float b, float a) = nullptr;
  void (*flip)() = nullptr;
};

// Installs the hooks (copied); null removes them.
void kxSetBridgeHooks(const kxBridgeHooks* hooks);
const kxBridgeHooks& kxGetBridgeHooks();
void kxBridgeSetClearColor(float r, float g, float b, float a);
void kxBridgeFlip();
