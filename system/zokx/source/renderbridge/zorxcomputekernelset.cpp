#include "renderbridge/zorxcomputekernelset.h"

#include <cstdio>
#include <cstring>

#include "shader/rxshader.h"
#include "shader/rxshaderstage.h"

namespace {
constexpr const char* kSkinning = "ROOT:/data/compute_skinning.fx";
constexpr const char* kMorphing = "ROOT:/data/compute_morphing.fx";
}  // namespace

const zorxComputeKernelSet::Entry zorxComputeKernelSet::kTable[kCount] = {
    {kSkinning, "CSMainSkinning3"},          {kSkinning, "CSMainSkinning4"},
    {kSkinning, "CSMainSkinning3and4"},      {kSkinning, "CSMainSkinning3_Once"},
    {kSkinning, "CSMainSkinning4_Once"},     {kSkinning, "CSMainSkinning3and4_Once"},
    {kSkinning, "CSMainSkinning3EX"},        {kSkinning, "CSMainSkinning4EX"},
    {kSkinning, "CSMainSkinning3and4EX"},    {kSkinning, "CSMainSkinning3EX_Once"},
    {kSkinning, "CSMainSkinning4EX_Once"},   {kSkinning, "CSMainSkinning3and4EX_Once"},
    {kMorphing, "CSMainMorphing3"},          {kMorphing, "CSMainMorphing4"},
    {kMorphing, "CSMainMorphing3and4"},      {kMorphing, "CSMainMorphing3_Once"},
    {kMorphing, "CSMainMorphing4_Once"},     {kMorphing, "CSMainMorphing3and4_Once"},
    {kMorphing, "CSMainMorphingBase3"},      {kMorphing, "CSMainMorphingBase4"},
    {kMorphing, "CSMainMorphingBase3and4"},  {kMorphing, "CSMainMorphingBase3_Once"},
    {kMorphing, "CSMainMorphingBase4_Once"}, {kMorphing, "CSMainMorphingBase3and4_Once"},
};

void zorxComputeKernelSet::Create(zorxComputeKernelSet* set) {
  if (!set || set->kernels_) return;
  set->kernels_ = new rxShader*[kCount];
  for (uint32_t i = 0; i < kCount; ++i) {
    set->kernels_[i] = new rxShader(2);
    // A failed load leaves the shader without a stage: jobs that pick it do
    // nothing, which the file's line says.
    if (rxFailed(set->kernels_[i]->LoadCompiledCompute(kTable[i].file, kTable[i].entry))) {
      const rxString path = rxShader::CompiledPath(kTable[i].file, kTable[i].entry);
      const char* shown = path.c_str();
      if (std::strncmp(shown, "ROOT:/", 6) == 0) shown += 6;
      std::fprintf(stderr,
                   "zokx: zorxComputeKernelSet: cannot load \"%s\"; the models it deforms are drawn undeformed\n",
                   shown);
    }
  }
}

void zorxComputeKernelSet::Release(zorxComputeKernelSet* set) {
  if (!set || !set->kernels_) return;
  for (uint32_t i = 0; i < kCount; ++i) delete set->kernels_[i];
  delete[] set->kernels_;
  set->kernels_ = nullptr;
}

const rxShader* zorxComputeKernelSet::Kernel(uint32_t index) const {
  return kernels_ && index < kCount ? kernels_[index] : nullptr;
}

bool zorxComputeKernelSet::HasCode(uint32_t index) const {
  const rxShader* s = Kernel(index);
  return s && s->Stage() && s->Stage()->Created();
}
