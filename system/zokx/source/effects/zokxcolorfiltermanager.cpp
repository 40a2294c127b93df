#include "effects/zokxcolorfiltermanager.h"

#include "memory/zokxmemory.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"

zokxColorFilterManager::zokxColorFilterManager() = default;

zokxColorFilterManager::~zokxColorFilterManager() { Clear(); }

zokxColorFilter* zokxColorFilterManager::Create(int32_t kind, int32_t orderKey) {
  if (kind < 0 || kind > 4) return nullptr;
  PushHeap();
  zokxColorFilter* filter = nullptr;
  switch (kind) {
    case 1: filter = ZOKX_NEW zokxColorFilterRadial(); break;
    case 2: filter = ZOKX_NEW zokxColorFilterLinear(); break;
    case 3: filter = ZOKX_NEW zokxColorFilterNoise(); break;
    case 4: filter = ZOKX_NEW zokxColorFilterPattern(); break;
    default: filter = ZOKX_NEW zokxColorFilter(); break;
  }
  if (filter != nullptr) {
    filter->kind = kind;
    filter->priority = orderKey;
    filter->state = 1;
    list_.push_back(filter);
  }
  PopHeap();
  return filter;
}

zokxColorFilter* zokxColorFilterManager::Find(const zokxColorFilter* filter) const {
  for (zokxColorFilter* f : list_)
    if (f == filter) return f;
  return nullptr;
}

zokxColorFilter* zokxColorFilterManager::GetAt(uint32_t n) const {
  for (zokxColorFilter* f : list_) {
    if (n == 0) return f;
    --n;
  }
  return nullptr;
}

void zokxColorFilterManager::Clear() {
  PushHeap();
  for (zokxColorFilter* f : list_) zokxDestroy(f);
  list_.clear();
  PopHeap();
}

void zokxColorFilterManager::Ctrl() {
  PushHeap();
  for (auto it = list_.begin(); it != list_.end();) {
    zokxColorFilter* f = *it;
    if (f->state == 1) {
      if (f->updateSwitch == 1) f->Update();
      ++it;
    } else {
      zokxDestroy(f);
      it = list_.erase(it);
    }
  }
  PopHeap();
}

void zokxColorFilterManager::Draw() {
  if (disabled != 0) return;
  if (layerId_ < 0) {
    DrawFilters(&list_);
    return;
  }
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  if (env == nullptr) return;
  zokxDrawCommandBuffer* buffer = env->GetCommandBuffer();
  for (uint32_t i = 0; i < env->GetLayerRefCount(); ++i) {
    const zokxLayerSetRef* ref = env->GetLayerRefAt(i);
    const zokxLayerSelector* selector = ref != nullptr ? ref->GetSelector(static_cast<uint8_t>(layerId_)) : nullptr;
    zokxLayer* layer = selector != nullptr ? selector->Select(1.0f) : nullptr;
    if (layer == nullptr) continue;
    // A full buffer skips this screen.
    zokxColorFilterDrawCommand* command = buffer != nullptr ? buffer->CreateColorFilterJob() : nullptr;
    if (command == nullptr) continue;
    command->list = &list_;
    layer->AddNode(command);
  }
}

void zokxColorFilterManager::DrawFilters(zokxColorFilterList* list) {
  if (list == nullptr) return;
  list->sort([](const zokxColorFilter* a, const zokxColorFilter* b) {
    return static_cast<uint32_t>(a->priority) > static_cast<uint32_t>(b->priority);
  });
  for (zokxColorFilter* filter : *list) {
    if (filter != nullptr && filter->state == 1) filter->DrawIfEnabled();
  }
}
