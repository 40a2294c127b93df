#include "ui/kxuiobject.h"

#include <algorithm>

#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"

KX_IMPLEMENT_ROOT_TYPEINFO(kxUiObject, "kxUiObject");

kxUiObject::kxUiObject(int32_t kind_, int32_t layerIndex_) : kind(kind_), layerIndex(layerIndex_) {
  if (kxUiManager* manager = kxUiManager::Get()) {
    PushHeap();
    manager->AddObject(this);
    PopHeap();
  }
}

kxUiObject::~kxUiObject() {
  PushHeap();
  if (kind != kKindNoFile && holdsFileReference != 0) {
    if (kxUiResourceManager* resources = kxUiResourceManager::Get()) resources->Release(fileName.c_str());
    holdsFileReference = 0;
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
