#include "cmn/kxtaskcamerajudge.h"

namespace {
kxCameraJudge* g_judge = nullptr;
}

void kxTaskCameraJudge::SetJudge(kxCameraJudge* judge) {
  ClearJudge();
  g_judge = judge;
  if (g_judge != nullptr) g_judge->Setup();
}

void kxTaskCameraJudge::ClearJudge() {
  kxCameraJudge* held = g_judge;
  g_judge = nullptr;
  if (held == nullptr) return;
  held->Terminate();
  delete held;
}

void kxTaskCameraJudge::Ctrl() {
  if (g_judge != nullptr) g_judge->Update();
}

kxCameraJudge* kxTaskCameraJudge::GetJudge() { return g_judge; }
