#include "mode/kxtaskpause.h"

namespace {
kxTaskPause* g_taskPause = nullptr;
}  // namespace

kxTaskPause::kxTaskPause() { g_taskPause = this; }

kxTaskPause::~kxTaskPause() {
  if (g_taskPause == this) g_taskPause = nullptr;
}

kxTaskPause* kxTaskPause::GetInstance() { return g_taskPause; }

const kxTaskPauseInputRecord* kxTaskPause::GetInputRecord() {
  return g_taskPause != nullptr ? &g_taskPause->inputRecord : nullptr;
}
