#include "app/scene/kxscenebootrootdemo.h"

namespace {
constexpr int32_t kDemoOrder[kxSceneBootRootDemo::kDemoOrderCount] = {1, 2, 6, 7, 8, 9, 13};
}

kxSceneBootRootDemo::kxSceneBootRootDemo() : kxSceneBootRoot(kDemoOrder, kDemoOrderCount) {}
