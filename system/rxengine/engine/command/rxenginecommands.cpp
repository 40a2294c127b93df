#include "command/rxenginecommands.h"

#include "device/rxdevice.h"
#include "state/rxstatecache.h"

void rxDrawCommand_LockTexture::Execute() {
  rxDevice* d = rxExecutingDevice();
  if (d && texture && data && bytes) d->UpdateTexture(texture, data, bytes);
}

void rxDrawCommand_UpdateRenderState::Execute() {
  if (!block) return;
  rxRenderStateDesc composed = desc.Compose(overrideMask);
  block->Update(composed);
}

void rxDrawCommand_UpdateSampler::Execute() {
  if (!applied && holder) holder->Update(desc);
}

void rxDrawCommand_UpdateConstantBuffer::Execute() {
  if (bytes == 0 || !buffer) return;
  buffer->MarkHasData();
  if (rxDevice* d = rxExecutingDevice()) d->UpdateConstantBuffer(buffer, data);
}

void rxDrawCommand_UpdateBuffer::Execute() {
  if (bytes == 0 || !buffer) return;
  if (rxDevice* d = rxExecutingDevice()) d->UpdateBuffer(buffer, data, bytes);
}

void rxRenderStateDesc::RecordUpdate(rxCommandList* list, uint64_t key, uint32_t overrideMask) {
  if (!list) return;
  if (!block) block = new rxStateBlock;
  if (auto* c = list->New<rxDrawCommand_UpdateRenderState>(key)) {
    c->desc = *this;
    c->block = block;
    c->overrideMask = overrideMask;
  }
}

void rxSamplerDesc::RecordUpdate(rxCommandList* list, uint64_t key) {
  if (!list) return;
  auto* c = list->New<rxDrawCommand_UpdateSampler>(key);
  if (!c) return;
  if (holder) {
    c->desc = *this;
    c->holder = holder;
  } else {
    Apply();
    c->applied = 1;
  }
}
