#pragma once
// The display modes of the output the render device runs on, as the device
// read them when it chose its mode, in the order the display reports them:
// width, height and the refresh rate as a fraction. The graphics settings
// offer their resolutions from it.

#include <cstddef>
#include <utility>
#include <vector>

#include "gpu/gpu.h"

class rxDisplayModeList {
 public:
  rxDisplayModeList() = default;
  ~rxDisplayModeList();
  rxDisplayModeList(const rxDisplayModeList&) = delete;
  rxDisplayModeList& operator=(const rxDisplayModeList&) = delete;

  // The modes of the display that holds the device's window.
  void Read(const gpu::Device& device);
  void Assign(std::vector<gpu::DisplayMode> modes) { modes_ = std::move(modes); }

  size_t size() const { return modes_.size(); }
  bool empty() const { return modes_.empty(); }
  const gpu::DisplayMode& operator[](size_t i) const { return modes_[i]; }
  std::vector<gpu::DisplayMode>::const_iterator begin() const { return modes_.begin(); }
  std::vector<gpu::DisplayMode>::const_iterator end() const { return modes_.end(); }
  const std::vector<gpu::DisplayMode>& Modes() const { return modes_; }

  // The list of the running render device (an empty list before one was
  // created or after it went). A list that is made current and destroyed
  // stops being current.
  static const rxDisplayModeList& Current();
  static void SetCurrent(const rxDisplayModeList* list);

 private:
  std::vector<gpu::DisplayMode> modes_;
};
