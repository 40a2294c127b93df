// Making elements: the element list's makers, which append what they make,
// and the helper that makes a sprite outside any list. Elements are made
// with the plain new that the list's deletion pairs with.
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuiobject.h"
#include "ui/kxuisprite.h"

kxUiAnm* kxUiObjectList::CreateAnm(const char* file, const char* node, int32_t layer) {
  PushHeap();
  auto* element = new kxUiAnm(layer);
  if (element != nullptr) {
    element->Load(file, node, 0);
    Add(element);
  }
  PopHeap();
  return element;
}

kxUiClump* kxUiObjectList::CreateClump(const char* file, const char* node, int32_t layer) {
  PushHeap();
  auto* element = new kxUiClump(layer);
  if (element != nullptr) {
    element->Load(file, node);
    Add(element);
  }
  PopHeap();
  return element;
}

kxUiSprite* kxUiObjectList::CreateSprite(const char* file, const char* node, int32_t layer) {
  PushHeap();
  kxUiSprite* element = kxUiObjectHelper::CreateSprite(file, node, layer);
  Add(element);
  PopHeap();
  return element;
}

kxUiAnm* kxUiObjectList::CreateAnmAttached(const char* file, const char* node, const char* attachNode,
                                           kxUiObject* parent, const char* followMode, int32_t followOpacity,
                                           int32_t layer) {
  kxUiAnm* element = CreateAnm(file, node, layer);
  if (element != nullptr && attachNode != nullptr && parent != nullptr)
    element->AttachTo(parent, attachNode, followMode, followOpacity);
  return element;
}

kxUiClump* kxUiObjectList::CreateClumpAttached(const char* file, const char* node, const char* attachNode,
                                               kxUiObject* parent, const char* followMode, int32_t followOpacity,
                                               int32_t layer) {
  kxUiClump* element = CreateClump(file, node, layer);
  if (element != nullptr && attachNode != nullptr && parent != nullptr)
    element->AttachTo(parent, attachNode, followMode, followOpacity);
  return element;
}

kxUiSprite* kxUiObjectHelper::CreateSprite(const char* file, const char* name, int32_t layer) {
  auto* sprite = new kxUiSprite(layer);
  if (sprite != nullptr) sprite->SetTexture(file, name);
  return sprite;
}

namespace {
kxUiObjectHelper::FontAppMaker g_fontAppMaker = nullptr;
}  // namespace

kxUiObject* kxUiObjectHelper::CreateFontApp(const char* path, const char* name, int32_t layer) {
  return g_fontAppMaker != nullptr ? g_fontAppMaker(path, name, layer) : nullptr;
}
void kxUiObjectHelper::SetFontAppMaker(FontAppMaker maker) { g_fontAppMaker = maker; }
kxUiObjectHelper::FontAppMaker kxUiObjectHelper::GetFontAppMaker() { return g_fontAppMaker; }
