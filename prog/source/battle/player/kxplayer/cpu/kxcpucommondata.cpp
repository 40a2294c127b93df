#include "battle/player/kxplayer/cpu/kxcpucommondata.h"

#include "battle/player/kxplayer/cpu/kxcpudatareader.h"
#include "battle/player/kxplayer/cpu/kxcpunames.h"
#include "cmn/xml/cmnxml.h"
#include "kxdebugprintf.h"
#include "memory/zokxmemory.h"

namespace {

// The built-in rows in the order they are built: the key and the uid of
// their one action in the common file.
struct BuiltinRow {
  const kxHashedName* key;
  const char* act1;
};
const BuiltinRow kBuiltinRows[] = {
    {&kxCpuKeyGuard, "Guard"}, {&kxCpuKeyGuardCh, "Guard_ch"},  {&kxCpuKeyJump, "VertivalJump"},
    {&kxCpuKeyThrow, "Throw"}, {&kxCpuKeyAxisNear, "AxisNear"}, {&kxCpuKeyAxisFar, "AxisFar"},
};

}  // namespace

kxCpuCommonData::kxCpuCommonData() = default;

kxCpuCommonData& kxCpuCommonData::Get() {
  static kxCpuCommonData* const instance = [] {
    zokxScopedHeapId runtime(0);
    static kxCpuCommonData data;
    return &data;
  }();
  return *instance;
}

void kxCpuCommonData::Clear() {
  zokxScopedHeapId runtime(0);
  actionDefs_.clear();
  builtinRows_.clear();
  loaded_ = 0;
}

void kxCpuCommonData::Load() {
  Clear();
  zokxScopedHeapId runtime(0);
  kxCpuDataReader reader;
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  if (!reader.LoadXml(kxCpuDataReader::CommonFilePath(), &root)) {
    kxDebugPrintf("CPU共通データ「%s」を読み込めません。\n", kxCpuDataReader::CommonFilePath());
    return;
  }
  reader.ReadActionDefine(root, &actionDefs_, nullptr);
  for (const BuiltinRow& builtin : kBuiltinRows) {
    auto [it, inserted] = builtinRows_.try_emplace(builtin.key->hash);
    if (!inserted) continue;
    kxCpuBuiltinRowTemplate texts{};
    texts.position = "Near";
    texts.opStatus = "None";
    texts.rate = 1;
    texts.act1 = builtin.act1;
    reader.ReadBuiltinRow(texts, actionDefs_, &it->second);
  }
  loaded_ = 1;
  cmnXml::Free(&root);
}

int kxCpuCommonData::FindBuiltinRow(const kxHashedName& key, const kxCpuActionRow** out) const {
  auto it = builtinRows_.find(key.hash);
  if (it == builtinRows_.end()) return 0;
  if (out != nullptr) *out = &it->second;
  return 1;
}

int kxCpuCommonData::GetGuardRow(const kxCpuActionRow** out) const { return FindBuiltinRow(kxCpuKeyGuard, out); }
int kxCpuCommonData::GetGuardChRow(const kxCpuActionRow** out) const { return FindBuiltinRow(kxCpuKeyGuardCh, out); }
int kxCpuCommonData::GetJumpRow(const kxCpuActionRow** out) const { return FindBuiltinRow(kxCpuKeyJump, out); }
int kxCpuCommonData::GetThrowRow(const kxCpuActionRow** out) const { return FindBuiltinRow(kxCpuKeyThrow, out); }
int kxCpuCommonData::GetAxisNearRow(const kxCpuActionRow** out) const { return FindBuiltinRow(kxCpuKeyAxisNear, out); }
int kxCpuCommonData::GetAxisFarRow(const kxCpuActionRow** out) const { return FindBuiltinRow(kxCpuKeyAxisFar, out); }
