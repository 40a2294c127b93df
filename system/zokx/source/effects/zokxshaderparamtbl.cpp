#include "effects/zokxshaderparamtbl.h"

#include "memory/zokxmemory.h"
#include "effects/zokxshaderconstants.h"
#include "effects/zokxshaderservices.h"
#include "renderbridge/zorxshaderpackage.h"

namespace {
zokxShaderParamTbl* g_table = nullptr;
}  // namespace

void zokxShaderParamTbl::Create() {
  if (!g_table) g_table = ZOKX_NEW zokxShaderParamTbl();
}

void zokxShaderParamTbl::Destroy() {
  if (!g_table) return;
  PushHeapId(g_table->GetHeapId());
  zokxDestroy(g_table);
  PopHeapId();
  g_table = nullptr;
}

zokxShaderParamTbl* zokxShaderParamTbl::Get() { return g_table; }

zokxShaderParamTbl::zokxShaderParamTbl()
    : masks_(zokxStdAllocator<std::pair<const uint32_t, zokxShaderMask>>(GetHeapId())) {}

zokxShaderParamTbl::~zokxShaderParamTbl() {
  PushHeap();
  masks_.clear();
  PopHeap();
}

void zokxShaderParamTbl::AddPack(const void* pack, uint32_t size) {
  zorxShaderPackage package;
  if (!pack || !zorxSerializable::Load(package, pack, size, 0) || package.IsInvalid()) return;
  const zokxShaderServices& s = zokxGetShaderServices();
  PushHeap();
  for (const zorxShaderPackageEntry& e : package.entries) {
    const uint32_t base = e.id & ~kVariantMask;
    if (masks_.count(base) || !s.findParam) continue;
    zokxShaderMask mask{{0, 0}};
    for (uint32_t k = 0; k < kZokxStandardConstants; ++k)
      if (s.findParam(e.id, kZokxStandardConstantNames[k]) >= 0) mask.words[k / 64] |= uint64_t(1) << (k % 64);
    masks_.emplace(base, mask);
  }
  PopHeap();
}

bool zokxShaderParamTbl::GetMask(uint32_t shaderId, zokxShaderMask* out) const {
  if (const zokxShaderMask* m = Find(shaderId)) {
    *out = *m;
    return true;
  }
  out->words[0] = out->words[1] = ~uint64_t(0);
  return false;
}

const zokxShaderMask* zokxShaderParamTbl::Find(uint32_t shaderId) const {
  auto it = masks_.find(shaderId & ~kVariantMask);
  return it == masks_.end() ? nullptr : &it->second;
}

uint32_t zokxShaderParamTbl::LoadShaderPack(const void* pack, uint32_t size, int32_t group, uint32_t idStep,
                                            uint32_t variants, zokxShaderPackStats* stats) {
  if (stats) stats->sizes[0] = stats->sizes[1] = stats->sizes[2] = 0;
  const zokxShaderServices& s = zokxGetShaderServices();
  if (!s.loadShaders || !s.groupCount) return 0;
  uint32_t created = 0;
  for (uint32_t pass = 0; pass < variants; ++pass) {
    const uint32_t before = s.groupCount(group);
    const int32_t made = s.loadShaders(pack, size, group);
    if (made <= 0) break;
    AddPack(pack, size);
    const uint32_t after = s.groupCount(group);
    if (pass && s.groupId && s.setGroupId)
      for (uint32_t i = before; i < after; ++i) s.setGroupId(group, i, s.groupId(group, i) + pass * idStep);
    created += after - before;
  }
  return created;
}
