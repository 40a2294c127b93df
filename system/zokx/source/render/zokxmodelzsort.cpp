// Depth-sort entries of a model's groups (model/zokxmodel.h): one per group
// whose attached chunk is loaded, linked into the depth-sort manager's lists.
#include "memory/zokxmemory.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxmodel.h"
#include "render/zokxzsortattachment.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"

zokxZSortAttachment::zokxZSortAttachment(zokxChunk* c) : chunk(c) {
  if (c != nullptr && c->entry != nullptr && c->entry->GetName() != nullptr) name = c->entry->GetName();
  CreateEntries();
}

void zokxModel::AttachZSort(zokxZSortManager* manager) {
  DetachZSort();
  if (manager == nullptr || chunk == nullptr) return;
  PushHeap();
  groupAttachments.assign(chunk->groups.size(), nullptr);
  for (size_t g = 0; g < chunk->groups.size(); ++g) {
    zokxChunk* attached = chunk->groups[g].GetAttachedChunk();
    if (attached == nullptr) continue;
    auto* entry = ZOKX_NEW zokxZSortAttachment(attached);
    if (entry != nullptr) entry->Insert();
    groupAttachments[g] = entry;
  }
  PopHeap();
}

void zokxModel::DetachZSort() {
  if (groupAttachments.empty()) return;
  PushHeap();
  for (zokxZSortHandle*& entry : groupAttachments) {
    if (entry == nullptr) continue;
    entry->Remove();
    zokxDestroy(entry);
    entry = nullptr;
  }
  groupAttachments.clear();
  PopHeap();
}
