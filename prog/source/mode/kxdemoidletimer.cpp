#include "mode/kxdemoidletimer.h"

#include "cmn/kxgame.h"

namespace {

int32_t g_timer = -1;

}  // namespace

void SetDemoIdleTimer(int32_t /*seconds*/) {
  if (kxGame::Get().demoPlay != 0) g_timer = -1;
}

int32_t GetDemoIdleTimer() { return g_timer; }
