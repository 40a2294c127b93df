#pragma once
// The boot root of event-demo builds: the parent's states on a shorter order
// (no title preload, no network front-end word or cover handling, no empty
// states). Registered in the scene table; nothing requests it.

#include "app/scene/kxscenebootroot.h"

class kxSceneBootRootDemo : public kxSceneBootRoot {
 public:
  static constexpr int32_t kSceneId = 28;
  static constexpr int32_t kDemoOrderCount = 7;

  kxSceneBootRootDemo();
};
