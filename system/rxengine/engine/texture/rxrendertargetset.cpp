#include "texture/rxrendertargetset.h"

#include "texture/rxtexture.h"

bool rxRenderTargetSet::SetTarget(uint32_t slot, const rxTextureHandle* handle) {
  rxTexture* t = handle ? handle->Texture() : nullptr;
  if (slot == kDepthSlot) {
    depthTarget = t;
    return true;
  }
  if (slot >= kColourSlots) return false;
  colourTargets[slot] = t;
  if (t) {
    if (colourCount < slot + 1) colourCount = uint8_t(slot + 1);
  } else {
    while (colourCount > 0 && !colourTargets[colourCount - 1]) --colourCount;
  }
  return true;
}

void rxSetRenderTarget(rxHolder<rxRenderTargetSet>* holder, uint32_t slot, const rxTextureHandle* handle) {
  rxRenderTargetSet* set = holder ? holder->object : nullptr;
  if (!set) return;
  uint32_t w = set->width, h = set->height;
  const rxTexture* t = handle ? handle->Texture() : nullptr;
  if (t) {
    if (set->colourCount == 0 && !set->depthTarget) {
      w = t->Width();
      h = t->Height();
    } else if (t->Width() != w || t->Height() != h) {
      return;
    }
  }
  if (!set->SetTarget(slot, handle)) return;
  const bool any = set->colourCount > 0 || set->depthTarget;
  set->width = any ? w : 0;
  set->height = any ? h : 0;
}
