#include "demo/effect/kxdemobcadjustmentsstate.h"

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "demo/system/kxlodemodemostate.h"

namespace {

const char* const kDemoBcRowNames[kxDemoBcAdjustmentsState::kRowCount] = {"INIT",    "SET_BRIGHTNESS", "SET_CONTRAST",
                                                                          "SET_ALL", "RESET",          "NONE"};
const char* const kDemoParaffinRowNames[kxDemoColorParaffinState::kRowCount] = {"SET_COLOR_PARAM", "RESET", "NONE"};

kxGameDrawEnv& DemoBcEnv() { return kxGame::GetDrawEnv(); }

// Keys {frame, row, brightness, contrast}; the start call requests "INIT".
class kxDemoBcAdjustmentsStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoBcAdjustmentsState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kBcAdjustments; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoBcAdjustmentsState::kRowCount;
    return kDemoBcRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {{"brightness", kxDemoKeyField::kNumber}, {"contrast", kxDemoKeyField::kNumber}};
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoBcAdjustmentsState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* bc = static_cast<kxDemoBcAdjustmentsState*>(track);
    for (; bc->convertedKeys < bc->GetKeyCount(); ++bc->convertedKeys) {
      const kxDemoScriptKey& key = *bc->GetKey(bc->convertedKeys);
      kxDemoBcAdjustmentsKey k;
      k.startFrame = key.frame;
      k.brightness = static_cast<float>(key.GetNumber("brightness"));
      k.contrast = static_cast<float>(key.GetNumber("contrast", 1.0));
      k.row = key.row;
      bc->AddParamKey(k);
    }
    bc->RequestState(kxDemoBcAdjustmentsState::kInit);
  }
};

// Keys {frame, row}: both rows restore the defaults.
class kxDemoColorParaffinStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoColorParaffinState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kColorParaffin; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoColorParaffinState::kRowCount;
    return kDemoParaffinRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    *count = 0;
    return nullptr;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoColorParaffinState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* paraffin = static_cast<kxDemoColorParaffinState*>(track);
    for (; paraffin->convertedKeys < paraffin->GetKeyCount(); ++paraffin->convertedKeys) {
      const kxDemoScriptKey& key = *paraffin->GetKey(paraffin->convertedKeys);
      kxDemoColorParaffinKey k;
      k.startFrame = key.frame;
      k.row = key.row;
      paraffin->AddParamKey(k);
    }
    paraffin->NextKey();
  }
};

kxDemoBcAdjustmentsStateKind g_demoBcAdjustmentsStateKind;
kxDemoColorParaffinStateKind g_demoColorParaffinStateKind;

}  // namespace

const kxStateTableTask::State kxDemoBcAdjustmentsState::kStates[kRowCount] = {
    {"INIT", &EnterInit, nullptr, nullptr, nullptr},         {"SET_BRIGHTNESS", nullptr, &UpdateSet, nullptr, nullptr},
    {"SET_CONTRAST", nullptr, &UpdateSet, nullptr, nullptr}, {"SET_ALL", nullptr, &UpdateSet, nullptr, nullptr},
    {"RESET", nullptr, &UpdateReset, nullptr, nullptr},      {"NONE", nullptr, nullptr, nullptr, nullptr},
};

kxDemoBcAdjustmentsState::kxDemoBcAdjustmentsState() : kxDemoParamTrack(kStates, kRowCount, kNone) {
  RequestState(kNone);
  DemoBcEnv().ResetBcAdjustments(0);
}

kxDemoBcAdjustmentsState::~kxDemoBcAdjustmentsState() {
  ClearKeys();
  DemoBcEnv().ResetBcAdjustments(0);
}

kxDemoTrackKind& kxDemoBcAdjustmentsState::GetKind() { return g_demoBcAdjustmentsStateKind; }

void kxDemoBcAdjustmentsState::EnterInit(kxStateTableTask* self) {
  DemoBcEnv().ResetBcAdjustments(0);
  DemoBcEnv().SetBcAdjustEnabled(0, 1);
  static_cast<kxDemoBcAdjustmentsState*>(self)->NextKey();
}

void kxDemoBcAdjustmentsState::UpdateSet(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoBcAdjustmentsState*>(self);
  if (!track->Due()) return;
  DemoBcEnv().SetBcAdjustEnabled(0, 1);
  const int32_t row = track->GetState();
  if (row == kSetBrightness || row == kSetAll) DemoBcEnv().SetBrightness(0, track->key.brightness);
  if (row == kSetContrast || row == kSetAll) DemoBcEnv().SetContrast(0, track->key.contrast);
  track->NextKey();
}

void kxDemoBcAdjustmentsState::UpdateReset(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoBcAdjustmentsState*>(self);
  if (!track->Due()) return;
  DemoBcEnv().ResetBcAdjustments(0);
  track->NextKey();
}

const kxStateTableTask::State kxDemoColorParaffinState::kStates[kRowCount] = {
    {"SET_COLOR_PARAM", nullptr, &UpdateReset, nullptr, nullptr},
    {"RESET", nullptr, &UpdateReset, nullptr, nullptr},
    {"NONE", nullptr, nullptr, nullptr, nullptr},
};

kxDemoColorParaffinState::kxDemoColorParaffinState() : kxDemoParamTrack(kStates, kRowCount, kNone) {
  RequestState(kNone);
}

kxDemoColorParaffinState::~kxDemoColorParaffinState() {
  ClearKeys();
  DemoBcEnv().ResetColorParaffin(0);
}

kxDemoTrackKind& kxDemoColorParaffinState::GetKind() { return g_demoColorParaffinStateKind; }

void kxDemoColorParaffinState::UpdateReset(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoColorParaffinState*>(self);
  if (!track->Due()) return;
  DemoBcEnv().ResetColorParaffin(0);
  track->NextKey();
}
