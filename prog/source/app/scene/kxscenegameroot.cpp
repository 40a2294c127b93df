#include "app/scene/kxscenegameroot.h"

#include "kxframework.h"
#include "kxscenemanager.h"

void kxSceneGameRoot::Begin(const char* /*previousName*/) {
  PushHeap();
  BeginBase();
  sequence_.Begin();
  PopHeap();
}

void kxSceneGameRoot::Update() {
  sequence_.Update();
  kxFramework& fw = kxFramework::Get();
  if (fw.sceneManager == nullptr) return;
  switch (sequence_.GetState()) {
    case kxGameRootSequence::kBoot: fw.sceneManager->SceneChange(fw.applicationSceneId); break;
    case kxGameRootSequence::kExec: fw.sceneManager->ScenePop(); break;
    default: break;
  }
}

void kxSceneGameRoot::End() {
  PushHeap();
  sequence_.End();
  EndBase();
  PopHeap();
}
