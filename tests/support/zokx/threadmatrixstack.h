#pragma once
// Keeps the calling thread's world-matrix stack as it was: a test that hands
// the thread its own buffer (or none) gets the previous buffer, depth and top
// matrix back when the guard ends, so that the main thread's stack and its
// top do not carry over into the next test.

#include <cstring>

#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmatrixstack.h"

namespace testsupport {

class ThreadMatrixStackGuard {
 public:
  ThreadMatrixStackGuard() : saved_(zorxGetThreadMatrixStack()) { std::memcpy(top_, saved_.top, sizeof top_); }
  ~ThreadMatrixStackGuard() {
    zorxMatrixStack& s = zorxGetThreadMatrixStack();
    s.buffer = saved_.buffer;
    s.capacity = saved_.capacity;
    s.depth = saved_.depth;
    std::memcpy(s.spare, saved_.spare, sizeof s.spare);
    s.top = s.depth < s.capacity ? s.buffer + s.depth * 16 : s.spare;
    std::memcpy(s.top, top_, sizeof top_);
    zorxMarkMatrixCachesDirty();
  }
  ThreadMatrixStackGuard(const ThreadMatrixStackGuard&) = delete;
  ThreadMatrixStackGuard& operator=(const ThreadMatrixStackGuard&) = delete;

 private:
  zorxMatrixStack saved_;
  alignas(16) float top_[16];
};

}  // namespace testsupport
