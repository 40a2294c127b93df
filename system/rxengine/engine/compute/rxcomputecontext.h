#pragma once
// One compute dispatch: the compute shader, the buffers it reads and writes,
// its constant buffers and the thread-group counts. Taken from the window's
// pool, filled, and executed under the device lock or on the render thread;
// executing hands it back to the pool.

#include <cstdint>
#include <vector>

#include "base/rxresult.h"

class rxBuffer;
class rxComputeContext;
class rxComputeShaderStage;
class rxConstantBuffer;
class rxConstantBufferHandle;
class rxDevice;
class rxGpuBuffer;
class rxShader;

// Where executed contexts go back to (the window's pool).
class rxComputeContextPoolBase {
 public:
  virtual ~rxComputeContextPoolBase() = default;
  virtual rxResult Initialize() = 0;
  virtual void ReleaseAll() = 0;
  virtual void Return(rxComputeContext* context) = 0;
};
// The current window's pool (null without a window); a context without a
// pool of its own goes back there. Defined with the window.
rxComputeContextPoolBase* rxCurrentComputeContextPool();

class rxComputeContext {
 public:
  struct Resource {
    uint32_t flags = 0;  // bit 0 unordered-access view; bits 16-31 slot
    const rxGpuBuffer* buffer = nullptr;
    uint16_t Slot() const { return uint16_t(flags >> 16); }
    bool Unordered() const { return (flags & 1) != 0; }
  };
  struct ConstantBuffer {
    uint64_t slot = 0;
    const rxConstantBuffer* buffer = nullptr;
  };

  virtual ~rxComputeContext() = default;
  // No shader, both lists emptied, counts zero.
  virtual void Reset();
  // The shader's compute stage; none when the shader has no compute stage.
  virtual void SetShader(const rxShader* shader);
  virtual void AddConstantBuffer(uint16_t slot, const rxConstantBufferHandle* handle);
  // A buffer that is also writable by shaders (bind flag 0x10 or 0x40) is
  // bound for writing.
  virtual void AddResource(uint16_t slot, const rxBuffer* handle);
  virtual void Reserved0() {}
  virtual void Reserved1() {}
  virtual void SetDispatchSize(uint32_t x, uint32_t y, uint32_t z);
  // Execute under the renderer's device lock.
  virtual void ExecuteLocked();
  // Binds, dispatches, unbinds the written buffers and returns the context
  // to its pool. Render thread or under the device lock.
  virtual void Execute();

  const rxComputeShaderStage* Shader() const { return m_shader; }
  const std::vector<Resource>& Resources() const { return m_resources; }
  const std::vector<ConstantBuffer>& ConstantBuffers() const { return m_constantBuffers; }

  // The pool the context returns to (set by the pool that made it).
  rxComputeContextPoolBase* pool = nullptr;
  // The device it executes on; null: the renderer's or the current device.
  rxDevice* device = nullptr;

 private:
  const rxComputeShaderStage* m_shader = nullptr;
  std::vector<Resource> m_resources;
  std::vector<ConstantBuffer> m_constantBuffers;
  uint32_t m_x = 0, m_y = 0, m_z = 0;
};
