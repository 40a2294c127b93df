// The skinning and morphing compute kernels of the render bridge: 24 compute
// shaders compiled once from "ROOT:/data/compute_skinning.fx" and
// "ROOT:/data/compute_morphing.fx", kept in a fixed order and picked by index
// (the skinned vertex builder chooses them by its element kinds).
#pragma once

#include <cstdint>

class rxShader;

class zorxComputeKernelSet {
 public:
  static constexpr uint32_t kCount = 24;
  // First index of each kind; the variant (0-5) is added to it.
  static constexpr uint32_t kSkinBase = 6, kMorphAddBase = 12, kMorphFirstBase = 18;

  struct Entry {
    const char* file;
    const char* entry;
  };
  static const Entry kTable[kCount];

  zorxComputeKernelSet() = default;
  ~zorxComputeKernelSet() { Release(this); }
  zorxComputeKernelSet(const zorxComputeKernelSet&) = delete;
  zorxComputeKernelSet& operator=(const zorxComputeKernelSet&) = delete;

  // Loads every kernel of the table in order. A kernel that cannot be loaded
  // stays without code (its shader has no stage); the set is made anyway.
  static void Create(zorxComputeKernelSet* set);
  // Destroys every kernel and the array.
  static void Release(zorxComputeKernelSet* set);

  // The kernel at an index (null past the table or before Create).
  const rxShader* Kernel(uint32_t index) const;
  // Whether the kernel at an index has code to run.
  bool HasCode(uint32_t index) const;

 private:
  rxShader** kernels_ = nullptr;
};

// The kernel set of the model registry (null while there is no registry).
const zorxComputeKernelSet* zorxGetComputeKernelSet();
