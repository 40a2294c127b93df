// The base of every render-engine object whose deletion may have to wait for
// the frames that use it (the renderer's deferred release).
#pragma once

#include <cstdint>

// Deleting it destroys it and frees its memory.
class rxGpuObject {
 public:
  virtual ~rxGpuObject() = default;
  // Drops the device objects; the object stays usable for a new creation.
  virtual void Release() {}
  // Handler of a request queued with rxQueueGpuObjectRequest, run between
  // frames.
  virtual void OnRequest(uint8_t argument) { (void)argument; }
};
