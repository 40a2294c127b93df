#include "kxscene.h"

#include <cstring>

#include "kxframework.h"

KX_IMPLEMENT_ROOT_TYPEINFO(kxSceneChangeParamBase, "kxSceneChangeParamBase");

kxScene::kxScene() = default;

kxScene::~kxScene() {
  valueFlag_ = 0;
  // A scene deleted without End leaves no attached owner behind.
  if (ownerRecord_.active != 0 && ownerRecord_.registry != nullptr)
    ownerRecord_.registry->DetachOwner(ownerFlags_, ownerRecord_);
  PushHeap();
  name_.clear();
  name_.shrink_to_fit();
  PopHeap();
}

void kxScene::BeginBase() {
  if (kxSharedObjectRegistry* registry = kxFramework::Get().sharedObjects)
    registry->AttachOwner(ownerFlags_, ownerRecord_);
}

void kxScene::EndBase() {
  if (ownerRecord_.registry != nullptr) {
    ownerRecord_.registry->DetachOwner(ownerFlags_, ownerRecord_);
  } else if (kxSharedObjectRegistry* registry = kxFramework::Get().sharedObjects) {
    registry->DetachOwner(ownerFlags_, ownerRecord_);
  }
}

void kxScene::SetName(const char* name) {
  if (name == nullptr) return;
  PushHeap();
  name_.assign(name);
  PopHeap();
}

void kxScene::SetValue(int32_t value, bool flag) {
  value_ = value;
  if (flag) valueFlag_ = 1;
}

kxSceneRequest::~kxSceneRequest() {
  PushHeap();
  kxDelete(param);
  PopHeap();
}

void kxSceneRequest::Fill(int32_t newKind, int32_t id, int32_t newSameFrame, kxSceneChangeParamBase* newParam) {
  kind = newKind;
  target = id;
  sameFrame = newSameFrame;
  PushHeap();
  kxDelete(param);
  param = newParam != nullptr ? newParam : kxNew<kxSceneChangeParamBase>();
  PopHeap();
  param->kind = newKind;
  param->toSceneId = id;
}

void kxSceneRequest::SetChange(int32_t id, int32_t sf, kxSceneChangeParamBase* p) { Fill(kChange, id, sf, p); }
void kxSceneRequest::SetPop(int32_t sf, kxSceneChangeParamBase* p) { Fill(kPop, 0, sf, p); }
void kxSceneRequest::SetPopTo(int32_t id, kxSceneChangeParamBase* p) { Fill(kPopTo, id, 0, p); }
void kxSceneRequest::SetPopAll() { Fill(kPopAll, 0, 0, nullptr); }
void kxSceneRequest::SetPush(int32_t id, int32_t sf, kxSceneChangeParamBase* p) { Fill(kPush, id, sf, p); }

void kxSceneRequest::Reset() {
  kind = kNone;
  sameFrame = 0;
  PushHeap();
  kxDelete(param);
  param = nullptr;
  PopHeap();
}
