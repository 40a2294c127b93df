#include "compute/rxcomputecontext.h"

#include "base/rxholder.h"
#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "draw/rxbridgecommands.h"
#include "resource/rxbuffer.h"
#include "resource/rxconstantbuffer.h"
#include "shader/rxshader.h"
#include "shader/rxshaderstage.h"

void rxComputeContext::Reset() {
  m_shader = nullptr;
  m_resources.clear();
  m_constantBuffers.clear();
  m_x = m_y = m_z = 0;
}

void rxComputeContext::SetShader(const rxShader* shader) {
  m_shader = shader ? dynamic_cast<const rxComputeShaderStage*>(shader->Stage()) : nullptr;
}

void rxComputeContext::AddConstantBuffer(uint16_t slot, const rxConstantBufferHandle* handle) {
  m_constantBuffers.push_back({slot, handle ? handle->Buffer() : nullptr});
}

void rxComputeContext::AddResource(uint16_t slot, const rxBuffer* handle) {
  const rxGpuBuffer* b = handle ? handle->GpuBuffer() : nullptr;
  const bool unordered = b && (b->BindFlags() & (kRxBindStructuredWrite | kRxBindRawWrite));
  m_resources.push_back({uint32_t(slot) << 16 | (unordered ? 1u : 0u), b});
}

void rxComputeContext::SetDispatchSize(uint32_t x, uint32_t y, uint32_t z) {
  m_x = x;
  m_y = y;
  m_z = z;
}

void rxComputeContext::ExecuteLocked() {
  rxDeviceLock lock;
  Execute();
}

void rxComputeContext::Execute() {
  rxDevice* d = device ? device : rxExecutingDevice();
  if (d) {
    d->SetComputeShader(m_shader ? &m_shader->DeviceShader() : nullptr);
    for (const Resource& r : m_resources) {
      if (r.Unordered())
        d->BindComputeOutputBuffer(r.Slot(), r.buffer);
      else
        d->BindComputeInputBuffer(r.Slot(), r.buffer);
    }
    for (const ConstantBuffer& c : m_constantBuffers)
      d->BindConstantBuffer(kRxStageCompute, uint32_t(c.slot & 0xFFFF), c.buffer);
    d->Dispatch(m_x, m_y, m_z);
    // No buffer stays bound for writing.
    for (const Resource& r : m_resources)
      if (r.Unordered()) d->BindComputeOutputBuffer(r.Slot(), nullptr);
  }
  rxComputeContextPoolBase* home = pool;
  if (!home) home = rxCurrentComputeContextPool();
  if (home) home->Return(this);
}

// The command that runs a context on the render thread.
void rxDrawCommand_ComputeContext::Execute() {
  if (context) context->Execute();
}
void rxDrawCommand_ComputeContext::Reserved0() {
  if (context) context->Reserved0();
}
void rxDrawCommand_ComputeContext::Reserved1() {
  if (context) context->Reserved1();
}
