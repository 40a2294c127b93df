#include "effects/zokxdrawenv.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

#include "memory/zokxmemory.h"
#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxshaderconstants.h"

namespace {
thread_local zokxDrawEnv* t_currentEnv = nullptr;
constexpr uint32_t kTableSlots = 16;
}  // namespace

// ---- slot tables ----

zokxDrawEnvSlotTables::zokxDrawEnvSlotTables() : tables_{zokxMemoryListOld(kTableSlots), zokxMemoryListOld(0)} {}

zokxDrawEnvSlotTables::~zokxDrawEnvSlotTables() = default;

void* zokxDrawEnvSlotTables::Lookup(uint16_t code, uint32_t size) const {
  const zokxMemoryListOld& table = tables_[(code >> 12) & 1];
  const uint32_t index = code & 0xFFFu;
  if (index >= table.GetCount()) return nullptr;
  if ((code & 0x1000u) == 0 && sizes_[index] != size) return nullptr;
  return table[index];
}

void zokxDrawEnvSlotTables::Bind(uint16_t code, void* variable, uint32_t size) {
  const uint32_t index = code & 0xFFFu;
  if ((code & 0x1000u) != 0 || index >= tables_[0].GetCount()) return;
  tables_[0][index] = variable;
  sizes_[index] = static_cast<uint8_t>(variable != nullptr ? size : 0);
}

// ---- entries ----

bool zokxDrawEnvPointerEntry::Apply(zokxDrawEnvSlotTables& tables) {
  void** variable = static_cast<void**>(tables.Lookup(slot, sizeof(void*)));
  if (variable == nullptr) return false;
  saved = *variable;
  *variable = value;
  applied = true;
  return true;
}

void zokxDrawEnvPointerEntry::Restore(zokxDrawEnvSlotTables& tables) {
  if (!applied) return;
  void** variable = static_cast<void**>(tables.Lookup(slot, sizeof(void*)));
  if (variable != nullptr) *variable = saved;
  saved = nullptr;
  applied = false;
}

bool zokxDrawEnvValueEntry::Apply(zokxDrawEnvSlotTables& tables) {
  uint32_t* variable = static_cast<uint32_t*>(tables.Lookup(slot, sizeof(uint32_t)));
  if (variable == nullptr) return false;
  saved = *variable;
  *variable = value;
  applied = true;
  return true;
}

void zokxDrawEnvValueEntry::Restore(zokxDrawEnvSlotTables& tables) {
  if (!applied) return;
  uint32_t* variable = static_cast<uint32_t*>(tables.Lookup(slot, sizeof(uint32_t)));
  if (variable != nullptr) *variable = saved;
  saved = 0;
  applied = false;
}

// ---- entry lists ----

void zokxDrawEnvEntryList::Append(zokxDrawEnvStateEntry* entry) {
  entry->prev = last;
  entry->next = nullptr;
  if (last != nullptr) {
    last->next = entry;
  } else {
    first = entry;
  }
  last = entry;
}

void zokxDrawEnvEntryList::RestoreAll(zokxDrawEnvSlotTables& tables) {
  for (zokxDrawEnvStateEntry* entry = last; entry != nullptr; entry = entry->prev) entry->Restore(tables);
}

void zokxDrawEnvEntryList::Clear() {
  zokxDrawEnvStateEntry* entry = first;
  while (entry != nullptr) {
    zokxDrawEnvStateEntry* following = entry->next;
    zokxDestroy(entry);
    entry = following;
  }
  first = last = nullptr;
}

// ---- environment ----

zokxDrawEnv::zokxDrawEnv() {
  for (uint32_t i = 0; i < kTableSlots; ++i) {
    if (i == 10) continue;
    if (i == kIntParamCode) {
      tables_.Bind(static_cast<uint16_t>(i), &intParam_, sizeof(uint32_t));
    } else {
      tables_.Bind(static_cast<uint16_t>(i), &params_[i], sizeof(void*));
    }
  }
  // Slot 0's block is a draw parameter: the default fog record.
  static_assert(sizeof(zokxDrawEnvParam) <= sizeof(DefaultBlock), "the draw parameter fits its block");
  new (&defaults_[0]) zokxDrawEnvParam();
  BindDefaults();
  params_[7] = nullptr;
  params_[8] = nullptr;
  params_[9] = nullptr;
  intParam_ = 1;
  PushScope();
  PushHeap();
  colorFilters_ = ZOKX_NEW zokxColorFilterManager();
  PopHeap();
}

zokxDrawEnv::~zokxDrawEnv() {
  while (top_ != nullptr) DropTopFrame();
  PushHeap();
  if (ownedBuffer_ != nullptr) zokxDestroy(ownedBuffer_);
  if (colorFilters_ != nullptr) zokxDestroy(colorFilters_);
  PopHeap();
  if (t_currentEnv == this) t_currentEnv = nullptr;
}

void zokxDrawEnv::BindDefaults() {
  for (uint32_t i : {0u, 1u, 2u, 3u, 4u, 5u, 11u, 13u, 14u, 15u}) params_[i] = &defaults_[i];
  params_[6] = defaultLightSet_;
}

zokxDrawEnv* zokxDrawEnv::CreateForThread(uint32_t commandBufferSize) {
  PushHeapId(0);
  zokxDrawEnv* env = ZOKX_NEW zokxDrawEnv();
  if (env != nullptr && commandBufferSize != 0) {
    env->ownedBuffer_ = ZOKX_NEW zokxDrawCommandBuffer(commandBufferSize);
    env->params_[7] = env->ownedBuffer_;
  }
  PopHeapId();
  t_currentEnv = env;
  return env;
}

zokxDrawEnv* zokxDrawEnv::GetCurrent() { return t_currentEnv; }
void zokxDrawEnv::SetCurrent(zokxDrawEnv* env) { t_currentEnv = env; }

zokxDrawEnvFrame* zokxDrawEnv::TakeFrame() {
  std::lock_guard<std::mutex> guard(poolLock_);
  for (uint32_t i = 0; i < kFramePoolSize; ++i) {
    if (inUse_[i] == 0) {
      inUse_[i] = 1;
      return &frames_[i];
    }
  }
  return nullptr;
}

void zokxDrawEnv::GiveFrame(zokxDrawEnvFrame* frame) {
  std::lock_guard<std::mutex> guard(poolLock_);
  inUse_[frame - frames_] = 0;
}

bool zokxDrawEnv::PushScope() {
  zokxDrawEnvFrame* frame = TakeFrame();
  if (frame == nullptr) return false;
  frame->below = top_;
  top_ = frame;
  return true;
}

void zokxDrawEnv::PopScope() {
  if (top_ == nullptr || top_->below == nullptr) return;
  DropTopFrame();
}

void zokxDrawEnv::DropTopFrame() {
  zokxDrawEnvFrame* frame = top_;
  top_ = frame->below;
  frame->below = nullptr;
  PushHeap();
  frame->RestoreAll(tables_);
  frame->Clear();
  PopHeap();
  GiveFrame(frame);
}

uint32_t zokxDrawEnv::GetScopeDepth() const {
  uint32_t depth = 0;
  for (const zokxDrawEnvFrame* frame = top_; frame != nullptr; frame = frame->below) ++depth;
  return depth;
}

bool zokxDrawEnv::PushParam(uint16_t code, void* value) {
  if (top_ == nullptr || tables_.Lookup(code, sizeof(void*)) == nullptr) return false;
  PushHeap();
  auto* entry = ZOKX_NEW zokxDrawEnvPointerEntry(code, value);
  PopHeap();
  if (entry == nullptr) return false;
  entry->Apply(tables_);
  top_->Append(entry);
  return true;
}

bool zokxDrawEnv::PushIntParam(uint32_t value) {
  if (top_ == nullptr || tables_.Lookup(kIntParamCode, sizeof(uint32_t)) == nullptr) return false;
  PushHeap();
  auto* entry = ZOKX_NEW zokxDrawEnvValueEntry(kIntParamCode, value);
  PopHeap();
  if (entry == nullptr) return false;
  entry->Apply(tables_);
  top_->Append(entry);
  return true;
}

void* zokxDrawEnv::GetParam(uint16_t code) const {
  void* const* variable = static_cast<void* const*>(tables_.Lookup(code, sizeof(void*)));
  return variable != nullptr ? *variable : nullptr;
}

void zokxDrawEnv::RestartScopes() {
  while (top_ != nullptr) DropTopFrame();
  PushScope();
}

void zokxDrawEnv::ResetFrame() {
  RestartScopes();
  BindDefaults();
  stateValue = 1.0f;
  ClearLayerRefs();
}

void zokxDrawEnv::AddLayerRef(zokxLayerSetRef* ref) {
  if (ref == nullptr) return;
  auto at = std::lower_bound(refs_.begin(), refs_.end(), ref, std::less<zokxLayerSetRef*>());
  if (at != refs_.end() && *at == ref) return;
  PushHeap();
  refs_.insert(at, ref);
  PopHeap();
}

void zokxDrawEnv::RemoveLayerRef(zokxLayerSetRef* ref) {
  auto at = std::find(refs_.begin(), refs_.end(), ref);
  if (at == refs_.end()) return;
  PushHeap();
  refs_.erase(at);
  PopHeap();
}

void zokxDrawEnv::ClearLayerRefs() {
  PushHeap();
  refs_.clear();
  PopHeap();
}

zokxLayerSetRef* zokxDrawEnv::GetCurrentLayerRef() const { return refs_.empty() ? nullptr : refs_.front(); }

zokxLightCallback zokxDrawEnv::GetLightFunction(uint32_t index) const {
  const auto* table = static_cast<const zokxLightCallbackTable*>(params_[9]);
  return table != nullptr ? table->GetCallback(index) : nullptr;
}

namespace {

// Copies `bytes` from a slot's block; a slot without a block gives zeros.
void CopyBlock(void* out, const void* block, size_t bytes) {
  if (block != nullptr) {
    std::memcpy(out, block, bytes);
  } else {
    std::memset(out, 0, bytes);
  }
}

}  // namespace

namespace {
// The values model drawing reads, between environments and their snapshots.
void CopyModelPassValues(const zokxModelPassValues& from, zokxModelPassValues& to) { to = from; }
}  // namespace

void zokxDrawEnv::TakeSnapshot(zokxDrawEnvSnapshot& out, bool full) const {
  out.refs.assign(refs_.begin(), refs_.end());
  out.commandBuffer = static_cast<zokxDrawCommandBuffer*>(params_[7]);
  out.lightTable = params_[9];
  CopyBlock(out.lightSet, params_[6], sizeof out.lightSet);
  // Slot 0 holds a draw parameter record, which is smaller than its copy.
  std::memset(out.drawParam, 0, sizeof out.drawParam);
  CopyBlock(out.drawParam, params_[0], sizeof(zokxDrawEnvParam));
  CopyBlock(out.outline, params_[2], sizeof out.outline);
  std::memset(out.screenValue, 0, sizeof out.screenValue);
  CopyBlock(out.screenValue, params_[5], sizeof(uint32_t));
  CopyBlock(out.block11, params_[11], sizeof out.block11);
  std::memset(out.block13, 0, sizeof out.block13);
  CopyBlock(out.block13, params_[13], 2 * sizeof(float));
  CopyBlock(out.block14, params_[14], sizeof out.block14);
  CopyBlock(out.block15, params_[15], sizeof out.block15);
  CopyModelPassValues(*this, out);
  out.full = full ? 1 : 0;
  if (full) {
    out.intParam = intParam_;
    out.stateValue = stateValue;
    out.stateWord = stateWord;
    std::memcpy(out.stateRow, stateRow, sizeof stateRow);
  }
}

void zokxDrawEnv::Snapshot(zokxDrawEnvSnapshot& out) const { TakeSnapshot(out, true); }
void zokxDrawEnv::SnapshotLight(zokxDrawEnvSnapshot& out) const { TakeSnapshot(out, false); }

void zokxDrawEnv::Restore(zokxDrawEnvSnapshot& snapshot) {
  // The scopes end first: undoing their overrides afterwards would write
  // the old blocks back over the record's.
  RestartScopes();
  params_[0] = snapshot.drawParam;
  params_[2] = snapshot.outline;
  params_[5] = snapshot.screenValue;
  params_[6] = snapshot.lightSet;
  params_[11] = snapshot.block11;
  params_[13] = snapshot.block13;
  params_[14] = snapshot.block14;
  params_[15] = snapshot.block15;
  params_[7] = snapshot.commandBuffer;
  params_[9] = snapshot.lightTable;
  PushHeap();
  refs_.assign(snapshot.refs.begin(), snapshot.refs.end());
  PopHeap();
  CopyModelPassValues(snapshot, *this);
  if (snapshot.full != 0) {
    intParam_ = snapshot.intParam;
    stateValue = snapshot.stateValue;
    stateWord = snapshot.stateWord;
    std::memcpy(stateRow, snapshot.stateRow, sizeof stateRow);
  }
}

void zokxDrawEnv::CopyFrom(const zokxDrawEnv& source) {
  if (&source == this) return;
  RestartScopes();
  std::memcpy(params_, source.params_, sizeof params_);
  intParam_ = source.intParam_;
  postEffectSwitch = source.postEffectSwitch;
  velocityBinding = source.velocityBinding;
  sunShaftSoftComposite = source.sunShaftSoftComposite;
  reductionBlend = source.reductionBlend;
  reductionSecond = source.reductionSecond;
  afterImageOpacity = source.afterImageOpacity;
  afterImageDepth = source.afterImageDepth;
  stateValue = source.stateValue;
  stateWord = source.stateWord;
  std::memcpy(stateRow, source.stateRow, sizeof stateRow);
  CopyModelPassValues(source, *this);
  PushHeap();
  refs_.assign(source.refs_.begin(), source.refs_.end());
  PopHeap();
  owner = kOwnerCopy;
}
