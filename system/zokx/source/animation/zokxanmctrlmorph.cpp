#include "animation/zokxanmctrlmorph.h"

#include "animation/zokxanmkey.h"
#include "animation/zokxchunkanmctrl.h"
#include "memory/zokxmemory.h"
#include "model/zokxmorph.h"

zokxAnmCtrlMorph::zokxAnmCtrlMorph(const zokxChunkAnmCtrlMorph& source) : count_(source.GetCount()) {
  if (count_ == 0) return;
  keys_ = static_cast<zokxAnmKey**>(zokxMemAlloc(sizeof(zokxAnmKey*) * count_, kZokxAllocArray, __FILE__, __LINE__));
  if (keys_ == nullptr) {
    count_ = 0;
    return;
  }
  for (uint32_t i = 0; i < count_; ++i) keys_[i] = zokxAnmKey::Create(*source.GetCurve(i));
}

zokxAnmCtrlMorph::~zokxAnmCtrlMorph() {
  for (uint32_t i = 0; i < count_; ++i) zokxDestroy(keys_[i]);
  zokxDelete(keys_);
}

void zokxAnmCtrlMorph::Apply(void* target, float frame) {
  zokxMorphBase* morph = zokxMorphBase::FromObject(static_cast<zokxChunkObject*>(target));
  if (morph == nullptr) return;
  const uint32_t f = frame > 0.0f ? static_cast<uint32_t>(frame) : 0u;
  for (uint32_t i = 0; i < count_; ++i) {
    if (keys_[i] == nullptr) continue;
    float weight = morph->GetWeight(i);
    keys_[i]->GetFloat(weight, f);
    morph->SetWeight(i, weight);
  }
}
