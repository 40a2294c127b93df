#include "ui/kxuiobject.h"

#include <algorithm>
#include <atomic>

#include "ui/kxuimanager.h"

KX_IMPLEMENT_ROOT_TYPEINFO(kxUiObject, "kxUiObject");

namespace {
std::atomic<void (*)(void*)> g_fileRelease{nullptr};
}

void kxUiObject::SetFileReleaseHook(void (*release)(void*)) { g_fileRelease.store(release); }

kxUiObject::kxUiObject(int32_t kind_, int32_t layerIndex_) : kind(kind_), layerIndex(layerIndex_) {
  if (kxUiManager* manager = kxUiManager::Get()) {
    PushHeap();
    manager->AddObject(this);
    PopHeap();
  }
}

kxUiObject::~kxUiObject() {
  PushHeap();
  if (kind != kKindNoFile && fileRef) {
    if (void (*release)(void*) = g_fileRelease.load()) release(fileRef);
    fileRef = nullptr;
  }
  if (kxUiManager* manager = kxUiManager::Get()) manager->RemoveObject(this);
  PopHeap();
}

void kxUiObject::CtrlIfActive() {
  if (active != 0) Ctrl();
}

void kxUiObject::DrawIfRequested() {
  if (drawRequested && visible) Draw();
  drawRequested = 0;
}

void kxUiObjectList::Add(kxUiObject* element) {
  if (element) elements_.push_back(element);
}

bool kxUiObjectList::Contains(const kxUiObject* element) const {
  return std::find(elements_.begin(), elements_.end(), element) != elements_.end();
}

void kxUiObjectList::Remove(kxUiObject* element) {
  auto it = std::find(elements_.begin(), elements_.end(), element);
  if (it == elements_.end()) return;
  elements_.erase(it);
  delete element;
}

void kxUiObjectList::Clear() {
  // Deleting an element may not touch this list; take them out first.
  zokxVector<kxUiObject*> doomed;
  doomed.swap(elements_);
  for (kxUiObject* element : doomed) delete element;
}
