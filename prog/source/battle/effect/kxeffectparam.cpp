#include "battle/effect/kxeffectparam.h"

#include "battle/effect/kxeffect.h"

kxEffectParam::kxEffectParam() = default;

bool kxEffectParam::SetRecord(int32_t effectId, const char* path, const char* anmName, int32_t classNumber) {
  if (effectId < 0 || effectId >= kEffectIdCount) return false;
  const zokxEffectManager::Factory factory = kxEffect::GetFactory(classNumber);
  if (factory == nullptr) return false;
  kxEffectParamRecord& r = records_[effectId];
  r.path = path != nullptr ? path : "";
  r.anmName = anmName != nullptr ? anmName : "";
  r.classNumber = classNumber;
  factories_[effectId] = factory;
  return true;
}

void kxEffectParam::Clear() {
  for (int32_t id = 0; id < kEffectIdCount; ++id) {
    records_[id] = kxEffectParamRecord();
    factories_[id] = nullptr;
  }
}

const kxEffectParamRecord* kxEffectParam::GetRecord(int32_t effectId) const {
  if (effectId < 0 || effectId >= kEffectIdCount) return nullptr;
  return &records_[effectId];
}

void kxInstallEffectParam(const kxEffectParam* param) {
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  effects->SetFactoryTable(param != nullptr ? param->GetFactories() : nullptr, kxEffectParam::kEffectIdCount);
  effects->SetLimitTableSize(kxEffectParam::kEffectIdCount);
  effects->SetLimit(49, 4, 1);
}
