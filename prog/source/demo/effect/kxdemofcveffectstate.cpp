#include "demo/effect/kxdemofcveffectstate.h"

#include "cmn/kxgamesceneeffect.h"
#include "demo/system/kxlodemodemostate.h"
#include "memory/zokxmemory.h"
#include "zokxsystem.h"

namespace {

const char* const kDemoFcvRowNames[kxDemoFcvEffectState::kRowCount] = {"INIT", "CREATE", "DELETE"};

uint32_t DemoFcvFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate != 0 ? rate : 60;
}

// The script side: keys {frame, row, path, name[, endFrame]}; the start call
// turns the keys added since into records and takes the next one.
class kxDemoFcvEffectStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoFcvEffectState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kFcvEffect; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoFcvEffectState::kRowCount;
    return kDemoFcvRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"endFrame", kxDemoKeyField::kNumber},
        {"path", kxDemoKeyField::kText},
        {"name", kxDemoKeyField::kText},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoFcvEffectState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* fcv = static_cast<kxDemoFcvEffectState*>(track);
    for (; fcv->convertedKeys < fcv->GetKeyCount(); ++fcv->convertedKeys) {
      const kxDemoScriptKey& k = *fcv->GetKey(fcv->convertedKeys);
      auto* record = ZOKX_NEW kxDemoFcvEffectKey();
      if (record == nullptr) continue;
      record->startFrame = k.frame;
      record->endFrame = static_cast<int32_t>(k.GetNumber("endFrame"));
      record->path.assign(k.GetText("path"));
      record->name.assign(k.GetText("name"));
      record->row = k.row;
      fcv->AddKey(record);
    }
    fcv->NextKey();
  }
};

}  // namespace

const kxStateTableTask::State kxDemoFcvEffectState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"CREATE", nullptr, &UpdateCreate, nullptr, nullptr},
    {"DELETE", nullptr, &UpdateDelete, nullptr, nullptr},
};

kxDemoFcvEffectState::kxDemoFcvEffectState() : kxDemoTrackBase(kStates, kRowCount) { keys.reserve(1); }

kxDemoFcvEffectState::~kxDemoFcvEffectState() {
  zokxDestroy(effect);
  effect = nullptr;
  ClearKeys();
}

const char* kxDemoFcvEffectState::GetRowName(int32_t row) {
  return row >= 0 && row < kRowCount ? kDemoFcvRowNames[row] : nullptr;
}

kxDemoTrackKind& kxDemoFcvEffectState::GetKind() {
  static kxDemoFcvEffectStateKind kind;
  return kind;
}

void kxDemoFcvEffectState::AddKey(kxDemoFcvEffectKey* record) {
  if (record != nullptr) keys.push_back(record);
}

void kxDemoFcvEffectState::ClearKeys() {
  for (kxDemoFcvEffectKey* k : keys) zokxDestroy(k);
  keys.clear();
}

bool kxDemoFcvEffectState::Load(const char* path, const char* name) {
  effect = ZOKX_NEW kxGameSceneEffect(0);
  if (effect == nullptr) return false;
  if (!effect->Load(path, name, true)) DeleteEffect();
  effectClock = 0;
  return true;
}

void kxDemoFcvEffectState::DeleteEffect() {
  zokxDestroy(effect);
  effect = nullptr;
}

void kxDemoFcvEffectState::Start(const char* path, const char* name) {
  if (effect != nullptr) return;
  Load(path, name);
}

void kxDemoFcvEffectState::NextKey() {
  if (nextKeyIndex >= static_cast<int32_t>(keys.size())) {
    RequestState(kInit);
    return;
  }
  const kxDemoFcvEffectKey* next = keys[static_cast<size_t>(nextKeyIndex)];
  if (next == nullptr) return;
  key.startFrame = next->startFrame;
  key.endFrame = next->endFrame;
  key.path = next->path;
  key.name = next->name;
  key.row = next->row;
  RequestState(key.row);
  ++nextKeyIndex;
}

void kxDemoFcvEffectState::UpdateCreate(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoFcvEffectState*>(self);
  if (s->currentFrame < s->key.startFrame) return;
  s->DeleteEffect();
  // Without room for the effect the key is tried again on the next run.
  if (!s->Load(s->key.path.c_str(), s->key.name.c_str())) return;
  s->NextKey();
}

void kxDemoFcvEffectState::UpdateDelete(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoFcvEffectState*>(self);
  if (s->currentFrame < s->key.startFrame) return;
  if (s->effect != nullptr) {
    s->effect->ResetParams();
    s->DeleteEffect();
  }
  s->NextKey();
}

void kxDemoFcvEffectState::EndStep() {
  if (effect == nullptr) return;
  const uint32_t rate = DemoFcvFrameRate();
  // While the demo holds, the curves run fast.
  if (holdFlag == 1) effectClock += static_cast<int32_t>(900.0f / static_cast<float>(rate));
  const int32_t t = effectClock;
  effectClock = t + 1;
  effect->Apply(static_cast<uint32_t>(t) * 3000u / rate);
}
