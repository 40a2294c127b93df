#include "database/kxstoryparam.h"

#include "memory/zokxmemory.h"

namespace {

kxStoryParam* g_storyParam = nullptr;

}  // namespace

kxStoryParam* kxStoryParam::Create() {
  if (g_storyParam == nullptr) g_storyParam = ZOKX_NEW kxStoryParam();
  return g_storyParam;
}

void kxStoryParam::Destroy() {
  if (g_storyParam == nullptr) return;
  zokxDestroy(g_storyParam);
  g_storyParam = nullptr;
}

kxStoryParam* kxStoryParam::Get() { return g_storyParam; }

void kxStoryParam::Clear() {
  loads_.Clear();
  records_.clear();
  for (std::vector<uint32_t>& part : parts_) part.clear();
}

const kxStoryRecord* kxStoryParam::Find(int32_t part, int32_t index) const {
  if (part < 0 || part >= kParts || index < 0) return nullptr;
  const std::vector<uint32_t>& ids = parts_[part];
  if (static_cast<size_t>(index) >= ids.size()) return nullptr;
  const auto it = records_.find(ids[static_cast<size_t>(index)]);
  return it != records_.end() ? &it->second : nullptr;
}

int32_t kxStoryParam::GetCount(int32_t part) const {
  return part >= 0 && part < kParts ? static_cast<int32_t>(parts_[part].size()) : 0;
}

int32_t kxStoryParam::IsGroupEnd(int32_t part, int32_t index) const {
  if (index < 0 || part < 1 || part > kParts) return 0;
  const kxStoryRecord* record = Find(part, index);
  if (record == nullptr) return 0;
  const kxStoryRecord* next = Find(part, index + 1);
  return next != nullptr && next->IsInFirstGroup() == record->IsInFirstGroup() ? 0 : 1;
}

void kxStoryParam::Insert(int32_t part, uint32_t id, const kxStoryRecord* record) {
  if (part < 0 || part >= kParts) return;
  parts_[part].push_back(id);
  if (record != nullptr) records_.emplace(id, *record);
}
