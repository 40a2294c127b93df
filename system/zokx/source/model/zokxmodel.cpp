#include "model/zokxmodel.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkmaterial.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "model/zokxtransformnode.h"
#include "renderbridge/zorxmodelmanager.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocument.h"

zokxModel::zokxModel(zokxChunkMapEntry* model, zokxObjectTable* table, zokxChunkMapEntry* own)
    : modelEntry(model), owner(table) {
  entry = own ? own : model;
  PushHeap();
  if (owner == nullptr) {
    owner = ZOKX_NEW zokxObjectTable();
    ownsTable = true;
  }
  zokxChunk* c = model != nullptr && model->GetType() == &zokxChunkTypeModel ? model->GetChunk() : nullptr;
  chunk = static_cast<zokxChunkModel*>(c);
  if (chunk != nullptr) {
    drawFlags = static_cast<uint8_t>(chunk->drawFlags);
    drawValue = chunk->drawValue;
    ResetDrawKind();
    // The clump object of the chunk's clump and the coord the model sits on.
    if (chunk->clump != nullptr) {
      zokxChunkObject* found = owner->Find(&zokxChunkTypeClump, chunk->clump->GetNameKey());
      if (found != nullptr && found->Query() == 0) clump = static_cast<zokxClump*>(found);
    }
    // A model built into a clump's own table belongs to that clump when its
    // chunk names that clump or none.
    if (clump == nullptr && owner->clump != nullptr && (chunk->clump == nullptr || owner->clump->entry == chunk->clump))
      clump = owner->clump;
    if (clump != nullptr) {
      node = clump->GetCoordNode(chunk->coordIndex);
      if (node != nullptr && (drawFlags & zokxChunkModel::kDrawBillboard)) node->SetMode4();
    }
    // One material object per distinct material: the table's, else one
    // linked from the parent table, else a new one in this table.
    for (uint32_t i = 0; i < chunk->materials.size(); ++i) {
      zokxChunkMapEntry* e = chunk->materials[i];
      zokxMaterial* m = nullptr;
      if (e != nullptr && e->GetType() == &zokxChunkTypeMaterial) {
        m = static_cast<zokxMaterial*>(owner->Find(&zokxChunkTypeMaterial, e->GetNameKey()));
        if (m == nullptr && owner->parent != nullptr)
          m = static_cast<zokxMaterial*>(owner->parent->Find(&zokxChunkTypeMaterial, e->GetNameKey()));
        if (m == nullptr && e->GetChunk() != nullptr) {
          m = static_cast<zokxMaterial*>(e->GetChunk()->CreateInstance(owner));
          // A material the table did not take (an unnamed one) would have
          // no owner: the model does not keep it.
          if (m != nullptr && !owner->Holds(m)) {
            zokxDestroy(m);
            m = nullptr;
          }
        }
      }
      materialObjects.push_back(m);
      uint32_t out[4] = {0, 0, 0, 0};
      const zokxChunkMaterial* mc = m != nullptr ? m->chunk : nullptr;
      const uint32_t shader = mc != nullptr && mc->groupTotal > 0 ? mc->textureGroups[0].shaderId : 0;
      float outlineValue = 0.0f;
      if (chunk->FindOutline(out, i, shader)) std::memcpy(&outlineValue, &out[0], 4);
      outlineValues.push_back(outlineValue);
    }
  }
  owner->Add(this);
  PopHeap();
}

zokxModel::~zokxModel() {
  DetachZSort();
  if (ownsTable) {
    PushHeap();
    owner->Remove(this);
    zokxDestroy(owner);
    PopHeap();
  }
}

void zokxModel::ResetDrawKind() {
  if (chunk == nullptr) return;
  drawKind = chunk->drawKind;
  if (drawKind == 0) {
    if (chunk->modelFlags & zokxChunkModel::kDrawKind1)
      drawKind = 1;
    else if (chunk->modelFlags & zokxChunkModel::kBlended)
      drawKind = 3;
  }
}

void zokxModel::ResetDrawFlags() {
  if (chunk != nullptr) drawFlags = static_cast<uint8_t>(chunk->drawFlags);
}

bool zokxModel::IsSkinned() const { return chunk != nullptr && chunk->IsSkinned(); }

const float* zokxModel::GetPalette() const {
  return clump != nullptr && clump->palette != nullptr ? &clump->palette[0].m[0][0] : nullptr;
}

bool zokxModel::AttachDeformer(zokxModelDeformer* d) {
  if (deformer != nullptr) return false;
  deformer = d;
  return true;
}

void zokxModel::SetBridgeOption(int v) const {
  if (chunk != nullptr) zorxSetModelOption(chunk->modelKey, v);
}

void zokxModel::ComputeItemMatrix(float out[16], const float view[16]) const {
  zokxMatrix44 base;
  if (IsSkinned() && clump != nullptr)
    base = clump->GetWorldMatrix();
  else if (node != nullptr)
    base = node->GetWorldMatrix();
  zokxMatrix44 v, product;
  std::memcpy(&v.m[0][0], view, 64);
  zokxMatrix44::Multiply(base, product, v);
  zokxMatrix44::Transposed(product, out);
}
