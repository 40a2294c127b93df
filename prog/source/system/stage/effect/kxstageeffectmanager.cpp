#include "system/stage/effect/kxstageeffectmanager.h"

#include "memory/zokxmemory.h"
#include "system/stage/effect/kxcreatestageeffects.h"
#include "system/stage/kxstageid.h"

namespace {

// The stages' factory rows; a row without creator is a stage whose gimmick
// class is not part of the game yet (it loads without gimmick).
constexpr kxStageEffectFactoryMap::Row kRows[kxStageEffectFactoryMap::kRowCount] = {
    {"STAGE_1_YEKCASTLE", &kxNewCreateStageEffect_1_YekCastle},
    {"STAGE_2_MORVANTO", &kxNewCreateStageEffect_2_Morvanto},
    {"STAGE_3_ZEMBU", &kxNewCreateStageEffect_3_Zembu},
    {"STAGE_6_QW", &kxNewCreateStageEffect_Qw},
    {"STAGE_3_YEKCASTLE", &kxNewCreateStageEffect_3_YekCastle},
    {"STAGE_6_VUX", &kxNewCreateStageEffect_Kelvimora},
    {"STAGE_4_YIJ", &kxNewCreateStageEffect_VeluwaTown},
    {"STAGE_5_TEBU", &kxNewCreateStageEffect_5_Tebu},
    {"STAGE_4_ZEQ", &kxNewCreateStageEffect_4_Zeq},
    {"STAGE_8_QIX", &kxNewCreateStageEffect_Holuvane},
    {"STAGE_5_TAVELORA", &kxNewCreateStageEffect_Tavelora},
    {"STAGE_7_ZUB", &kxNewCreateStageEffect_Zub},
    {"STAGE_4_PMMK", &kxNewCreateStageEffect_Pumumekcape},
    {"STAGE_7_TEMBY", &kxNewCreateStageEffect_TembiesVillage},
    {"STAGE_5_MORVANTO", &kxNewCreateStageEffect_Morvantum},
    {"STAGE_6_WETLAND", &kxNewCreateStageEffect_Brussavel},
    {"STAGE_3_ZEMBU_BRIDGE", &kxNewCreateStageEffect_ZembuBridge},
};

}  // namespace

const kxStageEffectFactoryMap::Row* kxStageEffectFactoryMap::GetRows() { return kRows; }

kxStageEffectFactoryMap::~kxStageEffectFactoryMap() { Clear(); }

void kxStageEffectFactoryMap::RegisterRows(const Row* rows, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (rows[i].creator == nullptr) continue;
    const uint32_t id = kxStageKeyToId(rows[i].stageKey);
    if (factories_.find(id) != factories_.end()) continue;
    kxCreateStageEffect* factory = rows[i].creator();
    if (factory == nullptr) continue;
    PushHeap();
    factories_.emplace(id, factory);
    PopHeap();
  }
}

void kxStageEffectFactoryMap::CreateFor(const char* stageKey, zokxVector<kxStageGimmick*>* gimmicks, void* extra) {
  auto it = factories_.find(kxStageKeyToId(stageKey));
  if (it != factories_.end() && gimmicks != nullptr) it->second->Create(gimmicks, extra);
}

void kxStageEffectFactoryMap::Clear() {
  PushHeap();
  for (auto& entry : factories_) zokxDestroy(entry.second);
  factories_.clear();
  PopHeap();
}
