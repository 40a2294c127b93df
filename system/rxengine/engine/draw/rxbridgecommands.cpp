#include "draw/rxbridgecommands.h"

#include <algorithm>
#include <cstring>

#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "state/rxstatecache.h"
#include "texture/rxrendertargetset.h"
#include "texture/rxtexture.h"
#include "vertex/rxindexbuffer.h"
#include "vertex/rxvertexlayout.h"

namespace {

// Width and height of the current render-target set, else of the view.
void TargetSize(const rxDevice& d, int32_t* w, int32_t* h) {
  if (const rxDeviceTargetSet* s = d.currentRenderTarget) {
    *w = int32_t(s->width);
    *h = int32_t(s->height);
  } else {
    *w = d.GetViewWidth();
    *h = d.GetViewHeight();
  }
}

void BindConstantBufferRule(rxDevice& d, uint32_t stage, uint32_t slot, const rxConstantBuffer* b) {
  if (b && !b->HasData()) return;
  d.BindConstantBuffer(stage, slot, b);
}

}  // namespace

// ---- execution ------------------------------------------------------------------------

void rxDrawCommand_Clear::Execute() {
  rxDevice* d = rxExecutingDevice();
  if (!d) return;
  if (method == 0) {
    if (target == 0)
      d->ClearBackBuffer(uint32_t(flags), colour, depth, stencil);
    else if (target == 1 && plane < 0)
      d->ClearRenderTargets(renderTarget, uint32_t(flags), colour, depth, stencil);
    else if (target == 1)
      d->ClearRenderTarget(uint32_t(plane), renderTarget, uint32_t(flags), colour, depth, stencil);
    return;
  }
  if (method != 1) return;
  int32_t w, h;
  TargetSize(*d, &w, &h);
  if (rect.space != 0) {
    // The clamp is in pixels: a rectangle in another space is first turned
    // into pixels of the view.
    rxRectF r{float(rect.left), float(rect.top), float(rect.right), float(rect.bottom)};
    rxConvertRect(r, 0, r, rect.space, float(d->GetViewWidth()), float(d->GetViewHeight()));
    rect = rxViewport{int32_t(r.left), int32_t(r.top), int32_t(r.right), int32_t(r.bottom), 0,
                      rect.minDepth,   rect.maxDepth};
  }
  rect.left = std::clamp(rect.left, 0, w);
  rect.right = std::clamp(rect.right, 0, w);
  rect.top = std::clamp(rect.top, 0, h);
  rect.bottom = std::clamp(rect.bottom, 0, h);
  if (target == 1)
    d->SetRenderTarget(renderTarget);
  else if (target != 0)
    return;
  if (rxClearQuad* q = rxClearQuad::Get()) q->Draw(rect, uint32_t(flags), colour, depth, stencil);
}

void rxDrawCommand_SetScreenViewport::Execute() {
  if (rxDevice* d = rxExecutingDevice()) d->SetViewport(rect);
}

void rxDrawCommand_SetScreenScissor::Execute() {
  rxDevice* d = rxExecutingDevice();
  if (!d) return;
  int32_t w = -1, h = -1;
  if (rect.space == 1)
    w = 1920, h = 1080;
  else if (rect.space == 0)
    TargetSize(*d, &w, &h);
  if (w >= 0) {
    rect.left = std::clamp(rect.left, 0, w);
    rect.right = std::clamp(rect.right, 0, w);
    rect.top = std::clamp(rect.top, 0, h);
    rect.bottom = std::clamp(rect.bottom, 0, h);
  }
  d->SetScissor(rect);
}

void rxDrawCommand_SetRenderTarget::Execute() {
  rxDevice* d = rxExecutingDevice();
  if (!d) return;
  if (targetKind == 1) {
    d->SetBackBufferRenderTarget();
    d->currentRenderTarget = nullptr;
  } else if (targetKind == 2) {
    d->SetRenderTarget(renderTarget);
    d->currentRenderTarget = renderTarget;
  }
}

void rxDrawCommand_SetShader::Execute() {
  if (rxDevice* d = rxExecutingDevice()) d->SetShaders(vertexShader, pixelShader);
}

void rxDrawCommand_SetRenderState::Execute() {
  rxDevice* d = rxExecutingDevice();
  if (d && block) d->ApplyRenderState(*block);
}

void rxDrawCommand_BindTexture::Execute() {
  if (rxDevice* d = rxExecutingDevice()) d->BindTexture(stage, slot, texture);
}

void rxDrawCommand_BindSampler::Execute() {
  if (rxDevice* d = rxExecutingDevice()) d->BindSampler(stage, slot, sampler);
}

void rxDrawCommand_BindConstantBuffer::Execute() {
  if (rxDevice* d = rxExecutingDevice()) BindConstantBufferRule(*d, stage, slot, buffer);
}

bool rxDrawCommand_BindShaderBuffer::Reserve(uint32_t nc, uint32_t nt, uint32_t ns) {
  auto take = [&](auto& array, uint32_t n, uint32_t& capacity) {
    array.count = 0;
    capacity = 0;
    array.entries = nullptr;
    if (n == 0) return true;
    array.entries =
        static_cast<std::remove_reference_t<decltype(*array.entries)>*>(AllocPayload(sizeof(*array.entries) * n));
    if (!array.entries) return false;
    capacity = n;
    return true;
  };
  return take(constantBuffers, nc, capacity_[0]) && take(textures, nt, capacity_[1]) &&
         take(samplers, ns, capacity_[2]);
}

void rxDrawCommand_BindShaderBuffer::AddConstantBuffer(uint16_t slot, const rxConstantBuffer* b) {
  if (constantBuffers.count < capacity_[0]) constantBuffers.entries[constantBuffers.count++] = {slot, b};
}
void rxDrawCommand_BindShaderBuffer::AddTexture(uint16_t slot, const rxTexture* t) {
  if (textures.count < capacity_[1]) textures.entries[textures.count++] = {slot, t};
}
void rxDrawCommand_BindShaderBuffer::AddSampler(uint16_t slot, const rxSamplerStateHolder* s) {
  if (samplers.count < capacity_[2]) samplers.entries[samplers.count++] = {slot, s};
}

void rxDrawCommand_BindShaderBuffer::Execute() {
  rxDevice* d = rxExecutingDevice();
  if (!d) return;
  for (uint32_t i = 0; i < constantBuffers.count; ++i)
    BindConstantBufferRule(*d, stage, constantBuffers.entries[i].slot, constantBuffers.entries[i].object);
  for (uint32_t i = 0; i < textures.count; ++i)
    d->BindTexture(stage, textures.entries[i].slot, textures.entries[i].object);
  for (uint32_t i = 0; i < samplers.count; ++i)
    d->BindSampler(stage, samplers.entries[i].slot, samplers.entries[i].object);
}

void rxDrawCommand_RenderPolygon::Execute() {
  rxDevice* d = rxExecutingDevice();
  if (!d) return;
  if (drawKind == 0)
    d->Draw(streams, start, count);
  else if (drawKind == 1)
    d->DrawIndexed(streams, indices, start, count);
}

void rxDrawCommand_ApplyShaderPass::Execute() {
  if (renderStateFlag) renderState.Execute();
  shader.Execute();
  shaderBuffer.Execute();
}

rxDrawCommand_ApplyShaderPass* rxRecordShaderPass(rxCommandList* list, uint64_t key) {
  if (!list) return nullptr;
  auto* c = list->New<rxDrawCommand_ApplyShaderPass>(key);
  if (!c) return nullptr;
  for (rxDrawCommand* e : {static_cast<rxDrawCommand*>(&c->renderState), static_cast<rxDrawCommand*>(&c->shader),
                           static_cast<rxDrawCommand*>(&c->shaderBuffer)}) {
    e->key = key;
    e->allocator = list->Allocator();
  }
  return c;
}

// ---- payload fills -------------------------------------------------------------------------

void rxFillBindConstantBuffer(rxDrawCommand_BindConstantBuffer* c, uint16_t slot, const rxConstantBufferHandle* h,
                              uint32_t stage) {
  c->slot = slot;
  c->buffer = h ? h->Buffer() : nullptr;
  c->stage = stage;
}

void rxFillBindSampler(rxDrawCommand_BindSampler* c, uint16_t slot, const rxSamplerDesc* desc, uint32_t stage) {
  c->slot = slot;
  c->sampler = desc ? desc->holder : nullptr;
  c->stage = stage;
}

void rxFillBindTexture(rxDrawCommand_BindTexture* c, uint16_t slot, const rxTextureHandle* h, uint32_t stage) {
  c->slot = slot;
  c->texture = h ? h->Texture() : nullptr;
  c->stage = stage;
}

void rxFillVertexStreams(rxDrawCommand_RenderPolygon* c, const rxVertexStreamSet& streams) { c->streams = streams; }

void rxFillVertexStreams(rxDrawCommand_RenderPolygon* c, const rxVertexBuffer& buffer) {
  c->streams = buffer.Streams();
}

void rxFillIndexStream(rxDrawCommand_RenderPolygon* c, const rxGpuBuffer* buffer, bool is32Bit, uint32_t offset) {
  c->indices.buffer = buffer;
  c->indices.is32Bit = is32Bit ? 1 : 0;
  c->indices.offset = offset;
  c->drawKind = 1;
}

void rxFillIndexStream(rxDrawCommand_RenderPolygon* c, const rxIndexBuffer& buffer) {
  rxFillIndexStream(c, buffer.GpuBuffer(), buffer.Format() == 1, 0);
}

void rxFillIndexStream(rxDrawCommand_RenderPolygon* c, const rxDynamicBuffer& buffer, uint32_t streamIndex) {
  const rxVertexStream* record = buffer.GetStream(streamIndex);
  if (!record) return;
  rxFillIndexStream(c, buffer.GpuBuffer(), record->stride != 2, record->baseOffset);
}
