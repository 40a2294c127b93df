// Base of the GPU objects that wrap one device object made from a packed
// description (the blend, depth-stencil, rasterizer and sampler states).
#pragma once

#include "base/rxresult.h"
#include "gpu/gpu.h"
#include "base/rxgpuobject.h"

class rxDeviceChild : public rxGpuObject {
 public:
  explicit rxDeviceChild(gpu::Device* device) : device_(device) {}
  // Creates the device object from the class's description; 0, or negative
  // on failure (nothing is kept then).
  virtual rxResult Create(const void* description) = 0;
  gpu::Device* GpuDevice() const { return device_; }

 protected:
  gpu::Device* device_;
};
