#include "system/stage/grass/kxgrassclump.h"

#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "system/stage/kxstagesway.h"
#include "tgbin/zokxtgbindocument.h"

KX_IMPLEMENT_TYPEINFO(kxGrassClump, "kxGrassClump", kxStageBaseClump);

kxGrassClump::kxGrassClump() {
  PushHeap();
  nodes_.reserve(128);
  PopHeap();
}

kxGrassClump::~kxGrassClump() {
  PushHeap();
  for (kxGrassSwayNode* node : nodes_) zokxDestroy(node);
  nodes_.clear();
  PopHeap();
}

void kxGrassClump::Load(const char* path, const char* name) {
  kxStageBaseClump::Load(path, zokxChunkKey::Make(name));
  // Placed as it stands now, before its holder places it.
  kxStageBaseClump::Update();
  if (clump == nullptr) return;
  PushHeap();
  for (uint32_t i = 0; i < clump->GetModelCount(0); ++i) {
    const zokxModel* model = clump->GetModel(i, 0);
    if (model == nullptr || model->node == nullptr) continue;
    kxGrassSwayNode* node = ZOKX_NEW kxGrassSwayNode();
    if (node == nullptr) break;
    node->target = model->node;
    nodes_.push_back(node);
  }
  PopHeap();
  for (kxGrassSwayNode* node : nodes_) kxStageSwayBegin(node->target, node->rest, node->phaseX, node->phaseY);
}

void kxGrassClump::SetSwayAmplitude(const zokxVector2& amplitude) {
  for (kxGrassSwayNode* node : nodes_) node->amplitude = amplitude;
}

void kxGrassClump::Update() {
  if (clump == nullptr) return;
  for (kxGrassSwayNode* node : nodes_)
    kxStageSwayStep(node->target, node->rest, node->phaseX, node->phaseY, node->amplitude.x, node->amplitude.y);
  kxStageSwayPlace(*this);
}
