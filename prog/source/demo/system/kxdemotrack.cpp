#include "demo/system/kxdemotrack.h"

#include <cstring>

#include "memory/zokxmemory.h"

namespace {

constexpr int32_t kDemoKindCapacity = 64;
kxDemoTrackKind* g_demoTrackKinds[kDemoKindCapacity] = {};
int32_t g_demoTrackKindCount = 0;

}  // namespace

const kxDemoKeyField* kxDemoScriptKey::Find(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const kxDemoKeyField& field : fields)
    if (field.name != nullptr && std::strcmp(field.name, name) == 0) return &field;
  return nullptr;
}

double kxDemoScriptKey::GetNumber(const char* name, double fallback) const {
  const kxDemoKeyField* field = Find(name);
  return field != nullptr && field->type == kxDemoKeyField::kNumber ? field->number : fallback;
}

const char* kxDemoScriptKey::GetText(const char* name) const {
  const kxDemoKeyField* field = Find(name);
  return field != nullptr && field->type == kxDemoKeyField::kText ? field->text.c_str() : "";
}

kxDemoTrackBase::kxDemoTrackBase(const State* table, int32_t stateCount) : kxStateTableTask(table, stateCount) {}

kxDemoTrackBase::~kxDemoTrackBase() {
  for (kxDemoScriptKey* key : keys_) zokxDestroy(key);
  keys_.clear();
  currentKey_ = nullptr;
}

bool kxDemoTrackBase::AddKey(kxDemoScriptKey* key) {
  if (key == nullptr) return false;
  if (GetKeyCount() >= kMaxKeys) {
    zokxDestroy(key);
    return false;
  }
  keys_.push_back(key);
  return true;
}

bool kxDemoTrackBase::NextKey() {
  if (keyIndex_ >= GetKeyCount()) return false;
  currentKey_ = keys_[static_cast<size_t>(keyIndex_)];
  ++keyIndex_;
  OnKeyTaken(*currentKey_);
  RequestState(currentKey_->row);
  return true;
}

bool kxDemoTrackBase::TakeNextKey() {
  if (keyIndex_ >= GetKeyCount()) return false;
  currentKey_ = keys_[static_cast<size_t>(keyIndex_)];
  ++keyIndex_;
  OnKeyTaken(*currentKey_);
  return true;
}

bool kxDemoTrackBase::IsNextKeyDue() const {
  return keyIndex_ < GetKeyCount() && keys_[static_cast<size_t>(keyIndex_)]->frame <= currentFrame;
}

void kxDemoTrackBase::AdvanceFinishedKey() {
  if (keyDone == 0 && GetState() != 0) return;
  if (!IsNextKeyDue()) return;
  keyDone = 0;
  NextKey();
}

int32_t kxDemoTrackKind::FindRow(const char* name) const {
  if (name == nullptr) return -1;
  int32_t count = 0;
  const char* const* rows = GetRows(&count);
  for (int32_t i = 0; i < count; ++i)
    if (rows[i] != nullptr && std::strcmp(rows[i], name) == 0) return i;
  return -1;
}

const kxDemoTrackKind::Field* kxDemoTrackKind::FindField(const char* name) const {
  if (name == nullptr) return nullptr;
  int32_t count = 0;
  const Field* fields = GetFields(&count);
  for (int32_t i = 0; i < count; ++i)
    if (fields[i].name != nullptr && std::strcmp(fields[i].name, name) == 0) return &fields[i];
  return nullptr;
}

void kxDemoRegisterTrackKind(kxDemoTrackKind* kind) {
  if (kind == nullptr) return;
  for (int32_t i = 0; i < g_demoTrackKindCount; ++i) {
    if (std::strcmp(g_demoTrackKinds[i]->GetName(), kind->GetName()) == 0) {
      g_demoTrackKinds[i] = kind;
      return;
    }
  }
  if (g_demoTrackKindCount < kDemoKindCapacity) g_demoTrackKinds[g_demoTrackKindCount++] = kind;
}

void kxDemoUnregisterTrackKind(kxDemoTrackKind* kind) {
  for (int32_t i = 0; i < g_demoTrackKindCount; ++i) {
    if (g_demoTrackKinds[i] != kind) continue;
    for (int32_t j = i + 1; j < g_demoTrackKindCount; ++j) g_demoTrackKinds[j - 1] = g_demoTrackKinds[j];
    g_demoTrackKinds[--g_demoTrackKindCount] = nullptr;
    return;
  }
}

kxDemoTrackKind* kxDemoFindTrackKind(const char* name) {
  if (name == nullptr) return nullptr;
  for (int32_t i = 0; i < g_demoTrackKindCount; ++i)
    if (std::strcmp(g_demoTrackKinds[i]->GetName(), name) == 0) return g_demoTrackKinds[i];
  return nullptr;
}

kxDemoTrackKind* kxDemoFindSingleKind(int32_t slot) {
  for (int32_t i = 0; i < g_demoTrackKindCount; ++i)
    if (g_demoTrackKinds[i]->GetList() == kDemoListNone && g_demoTrackKinds[i]->FillsSingleSlot(slot))
      return g_demoTrackKinds[i];
  return nullptr;
}
