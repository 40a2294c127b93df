#include "battle/player/kxplayer/cpu/kxcpuactionnametable.h"

#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "memory/zokxmemory.h"
#include "zokxhash.h"

namespace {

// Length of the "PL_ACT_" prefix every name carries.
constexpr int kPrefixLength = 7;

}  // namespace

kxCpuActionNameTable::kxCpuActionNameTable() = default;

kxCpuActionNameTable& kxCpuActionNameTable::Get() {
  static kxCpuActionNameTable* const instance = [] {
    zokxScopedHeapId runtime(0);
    static kxCpuActionNameTable table;
    return &table;
  }();
  return *instance;
}

void kxCpuActionNameTable::Build() {
  zokxScopedHeapId runtime(0);
  ids_.clear();
  for (int32_t id = 0; id < kActionCount; ++id)
    ids_.emplace(NameCrc32String(kxGetActionIdName(id) + kPrefixLength), id);
  built_ = 1;
}

void kxCpuActionNameTable::Clear() {
  zokxScopedHeapId runtime(0);
  ids_.clear();
  built_ = 0;
}

int32_t kxCpuActionNameTable::GetActionId(uint32_t key) const {
  if (!built_) return 0;
  auto it = ids_.find(key);
  return it != ids_.end() ? it->second : 0;
}
