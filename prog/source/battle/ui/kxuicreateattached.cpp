#include "battle/ui/kxuicreateattached.h"

#include "cmn/kxgame.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxuiclump.h"
#include "ui/kxuiobject.h"
#include "ui/kxuisprite.h"
#include "ui/kxuitaskbase.h"

namespace {

constexpr int32_t kAttachedElementLayer = 5;

kxUiObjectList* AttachedListOrDefault(kxUiObjectList* list) {
  return list != nullptr ? list : kxGame::Get().owned.uiObjectList;
}

bool AttachedChunkExists(const char* file, const char* node, const zokxChunkType* type) {
  if (file == nullptr || node == nullptr) return false;
  const zokxChunkKey key = zokxChunkKey::Make(node);
  return kxUiObject::HasChunk(file, &key, type) != 0;
}

}  // namespace

kxUiClump* kxUiCreateClumpAttached(kxUiTaskBase* screen, kxUiObject** out, kxUiObjectList* list, const char* file,
                                   const char* node, const char* attachNode, kxUiObject* parent,
                                   const char* followMode) {
  kxUiObjectList* target = AttachedListOrDefault(list);
  if (target == nullptr || !AttachedChunkExists(file, node, &zokxChunkTypeClump)) return nullptr;
  if (screen != nullptr) screen->PushHeap();
  kxUiClump* clump = target->CreateClump(file, node, kAttachedElementLayer);
  if (screen != nullptr) screen->PopHeap();
  if (clump != nullptr && attachNode != nullptr && parent != nullptr)
    clump->AttachTo(parent, attachNode, followMode, 0);
  if (out != nullptr) *out = clump;
  return clump;
}

kxUiSprite* kxUiCreateSpriteAttached(kxUiTaskBase* screen, kxUiObject** out, kxUiObjectList* list, const char* file,
                                     const char* spriteName, const char* attachNode, kxUiObject* parent,
                                     const char* followMode) {
  kxUiObjectList* target = AttachedListOrDefault(list);
  if (target == nullptr || !AttachedChunkExists(file, spriteName, &zokxChunkTypeTexture)) return nullptr;
  if (screen != nullptr) screen->PushHeap();
  kxUiSprite* sprite = target->CreateSprite(file, spriteName, kAttachedElementLayer);
  if (screen != nullptr) screen->PopHeap();
  if (sprite == nullptr) return nullptr;
  if (attachNode != nullptr && parent != nullptr) sprite->AttachTo(parent, attachNode, followMode, 0);
  if (out != nullptr) *out = sprite;
  return sprite;
}
