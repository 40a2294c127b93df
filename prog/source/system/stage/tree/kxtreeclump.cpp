#include "system/stage/tree/kxtreeclump.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "system/stage/kxstagesway.h"
#include "tgbin/zokxtgbindocument.h"

KX_IMPLEMENT_TYPEINFO(kxTreeClump, "kxTreeClump", kxStageBaseClump);

kxTreeClump::kxTreeClump() {
  PushHeap();
  nodes_.reserve(16);
  PopHeap();
}

kxTreeClump::~kxTreeClump() {
  PushHeap();
  for (kxTreeBranchNode* node : nodes_) zokxDestroy(node);
  nodes_.clear();
  PopHeap();
}

void kxTreeClump::Load(const char* path, const char* name) {
  kxStageBaseClump::Load(path, zokxChunkKey::Make(name));
  if (clump == nullptr || clump->chunk == nullptr) return;
  PushHeap();
  for (uint32_t k = 0; k < clump->coordCount && k < clump->chunk->coordCount; ++k) {
    const zokxChunkMapEntry* coord = clump->chunk->coordEntries[k];
    const char* coordName = coord != nullptr ? coord->GetName() : nullptr;
    if (coordName == nullptr || std::strstr(coordName, "eda") == nullptr) continue;
    kxTreeBranchNode* node = ZOKX_NEW kxTreeBranchNode();
    if (node == nullptr) break;
    node->target = clump->GetCoordNode(k);
    kxStageSwayBegin(node->target, node->rest, node->phaseX, node->phaseY);
    nodes_.push_back(node);
  }
  PopHeap();
}

void kxTreeClump::Update() {
  if (clump == nullptr) return;
  for (kxTreeBranchNode* node : nodes_)
    kxStageSwayStep(node->target, node->rest, node->phaseX, node->phaseY, kxTreeBranchNode::kDegreesX,
                    kxTreeBranchNode::kDegreesY);
  kxStageSwayPlace(*this);
}
