// The one-pointer cell through which a handle owns its GPU object.
#pragma once

#include "renderer/rxrenderer.h"

template <class T>
struct rxHolder {
  T* object = nullptr;
};

// Hands an object to the renderer's deferred deletion when the renderer
// exists (a frame still executing may use it), else deletes it at once.
inline void rxReleaseGpuObject(rxGpuObject* object) {
  if (!object) return;
  if (rxRenderer* r = rxRenderer::Get())
    r->ReleaseDeferred(object);
  else
    delete object;
}

// Releases the holder's object and frees the holder; the pointer is cleared.
template <class T>
void rxReleaseHolder(rxHolder<T>*& holder) {
  if (!holder) return;
  rxReleaseGpuObject(holder->object);
  delete holder;
  holder = nullptr;
}

// Scoped device lock for threads other than the render thread.
class rxDeviceLock {
 public:
  rxDeviceLock() {
    if (rxRenderer* r = rxRenderer::Get()) r->LockDevice();
  }
  ~rxDeviceLock() {
    if (rxRenderer* r = rxRenderer::Get()) r->UnlockDevice();
  }
  rxDeviceLock(const rxDeviceLock&) = delete;
  rxDeviceLock& operator=(const rxDeviceLock&) = delete;
};
