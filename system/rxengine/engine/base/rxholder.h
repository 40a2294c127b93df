// The one-pointer cell through which a handle owns its GPU object.
#pragma once

#include <cstdint>

class rxGpuObject;

template <class T>
struct rxHolder {
  T* object = nullptr;
};

// Hands an object to the renderer's deferred deletion when the renderer
// exists (a frame still executing may use it), else deletes it at once.
// Defined with the renderer.
void rxReleaseGpuObject(rxGpuObject* object);

// Queues a request with an argument for the object, which the renderer
// hands to it between frames (a texture's new sample count); nothing
// without the renderer's queue. Defined with the renderer.
void rxQueueGpuObjectRequest(rxGpuObject* object, uint8_t argument);

// Releases the holder's object and frees the holder; the pointer is cleared.
template <class T>
void rxReleaseHolder(rxHolder<T>*& holder) {
  if (!holder) return;
  rxReleaseGpuObject(holder->object);
  delete holder;
  holder = nullptr;
}

// Scoped device lock for threads other than the render thread (the
// renderer's lock; nothing without a renderer). Defined with the renderer.
class rxDeviceLock {
 public:
  rxDeviceLock();
  ~rxDeviceLock();
  rxDeviceLock(const rxDeviceLock&) = delete;
  rxDeviceLock& operator=(const rxDeviceLock&) = delete;
};
