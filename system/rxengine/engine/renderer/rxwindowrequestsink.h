#pragma once
// Requests the window hands to the renderer, which applies them at the next
// frame swap. The renderer installs its command queue here while it exists;
// the window keeps the pointer.

#include <cstdint>

class rxWindowRequestSink {
 public:
  virtual void RequestDisplayMode(bool fullScreen, bool borderless) = 0;
  virtual void RequestResizeBuffers(std::uint32_t width, std::uint32_t height) = 0;
  virtual void RequestResizeTarget(std::uint32_t width, std::uint32_t height) = 0;

 protected:
  ~rxWindowRequestSink() = default;
};
void rxSetWindowRequestSink(rxWindowRequestSink* sink);
rxWindowRequestSink* rxGetWindowRequestSink();
