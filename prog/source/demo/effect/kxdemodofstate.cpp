#include "demo/effect/kxdemodofstate.h"

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "demo/system/kxlodemodemostate.h"

namespace {

const char* const kDemoDofRowNames[kxDemoDofState::kRowCount] = {"INIT", "START DOF", "START DOF2",
                                                                 "DOF",  "DOF2",      "RESET"};

kxGameDrawEnv& DemoDofEnv() { return kxGame::GetDrawEnv(); }

// Keys {frame, row, endFrame, focus, near, far, blurMaxFar, edge}; a
// "START DOF" request takes {focus, near, far, duration, hold} as targets.
class kxDemoDofStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoDofState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kDof; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoDofState::kRowCount;
    return kDemoDofRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"endFrame", kxDemoKeyField::kNumber},   {"focus", kxDemoKeyField::kNumber},
        {"near", kxDemoKeyField::kNumber},       {"far", kxDemoKeyField::kNumber},
        {"blurMaxFar", kxDemoKeyField::kNumber}, {"edge", kxDemoKeyField::kNumber},
        {"duration", kxDemoKeyField::kNumber},   {"hold", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoDofState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* dof = static_cast<kxDemoDofState*>(track);
    for (; dof->convertedKeys < dof->GetKeyCount(); ++dof->convertedKeys) {
      const kxDemoScriptKey& key = *dof->GetKey(dof->convertedKeys);
      kxDemoDofKey k;
      k.startFrame = key.frame;
      k.endFrame = static_cast<int32_t>(key.GetNumber("endFrame"));
      k.focus = static_cast<float>(key.GetNumber("focus"));
      k.nearValue = static_cast<float>(key.GetNumber("near"));
      k.farValue = static_cast<float>(key.GetNumber("far"));
      k.blurMaxFar = static_cast<float>(key.GetNumber("blurMaxFar"));
      k.edge = static_cast<int32_t>(key.GetNumber("edge"));
      k.row = key.row;
      dof->AddParamKey(k);
    }
    dof->NextKey();
  }
  void RequestRow(kxDemoTrackBase* track, int32_t row, const kxDemoScriptKey& fields) override {
    auto* dof = static_cast<kxDemoDofState*>(track);
    dof->focusTarget = static_cast<float>(fields.GetNumber("focus"));
    dof->nearTarget = static_cast<float>(fields.GetNumber("near"));
    dof->farTarget = static_cast<float>(fields.GetNumber("far"));
    dof->duration = static_cast<int32_t>(fields.GetNumber("duration"));
    dof->hold = static_cast<int32_t>(fields.GetNumber("hold"));
    track->RequestState(row);
  }
};

kxDemoDofStateKind g_demoDofStateKind;

}  // namespace

const kxStateTableTask::State kxDemoDofState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"START DOF", &EnterStartDof, &UpdateStartDof, nullptr, &Empty},
    {"START DOF2", &EnterKeyed, &UpdateStartDof2, nullptr, &Empty},
    {"DOF", nullptr, &UpdateDof, nullptr, &Empty},
    {"DOF2", nullptr, &UpdateDof2, nullptr, &Empty},
    {"RESET", &EnterKeyed, &UpdateReset, nullptr, &Empty},
};

kxDemoDofState::kxDemoDofState() : kxDemoParamTrack(kStates, kRowCount, kInit) {
  DemoDofEnv().ResetDof(0);
  DemoDofEnv().SetDofEnabled(0, 0);
}

kxDemoDofState::~kxDemoDofState() {
  ClearKeys();
  DemoDofEnv().ResetDof(0);
  DemoDofEnv().SetDofEnabled(0, 0);
}

kxDemoTrackKind& kxDemoDofState::GetKind() { return g_demoDofStateKind; }

void kxDemoDofState::TakeStarts() {
  const kxDofParams& dof = DemoDofEnv().GetDof(0);
  focusStart = dof.values[0];
  nearStart = dof.values[1];
  farStart = dof.values[2];
}

void kxDemoDofState::SetDof(float focus, float nearValue, float farValue, float blurMaxFar, float edge) {
  const float values[5] = {focus, nearValue, farValue, blurMaxFar, edge};
  DemoDofEnv().SetDof(0, values);
}

void kxDemoDofState::Empty(kxStateTableTask* /*self*/) {}

void kxDemoDofState::EnterStartDof(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoDofState*>(self);
  track->TakeStarts();
  DemoDofEnv().SetDofEnabled(0, 1);
}

void kxDemoDofState::UpdateStartDof(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoDofState*>(self);
  const float t = track->StateT(track->duration);
  const kxDofParams& dof = DemoDofEnv().GetDof(0);
  track->SetDof(kxDemoLerp(track->focusStart, track->focusTarget, t),
                kxDemoLerp(track->nearStart, track->nearTarget, t), kxDemoLerp(track->farStart, track->farTarget, t),
                dof.values[3], dof.values[4]);
  if (track->GetFramesInState() >= track->duration) track->RequestState(kDof);
}

void kxDemoDofState::EnterKeyed(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoDofState*>(self);
  if (!track->WaitStart()) return;
  track->TakeStarts();
  const kxDofParams& dof = DemoDofEnv().GetDof(0);
  track->SetDof(dof.values[0], dof.values[1], dof.values[2], kxDemoClamp(track->key.blurMaxFar, 0.0f, 1.0f),
                track->key.edge != 0 ? 1.0f : 0.0f);
  DemoDofEnv().SetDofEnabled(0, 1);
}

void kxDemoDofState::UpdateStartDof2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoDofState*>(self);
  if (!track->Due()) return;
  const float t = track->KeyT(true);
  const kxDofParams& dof = DemoDofEnv().GetDof(0);
  track->SetDof(kxDemoLerp(track->focusStart, track->key.focus, t),
                kxDemoLerp(track->nearStart, track->key.nearValue, t),
                kxDemoLerp(track->farStart, track->key.farValue, t), dof.values[3], dof.values[4]);
  if (track->currentFrame >= track->key.endFrame) track->RequestState(kDof2);
}

void kxDemoDofState::UpdateDof(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoDofState*>(self);
  if (track->hold != -1 && track->GetFramesInState() >= track->hold) track->RequestState(kInit);
}

void kxDemoDofState::UpdateDof2(kxStateTableTask* self) { static_cast<kxDemoDofState*>(self)->NextKey(); }

void kxDemoDofState::UpdateReset(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoDofState*>(self);
  if (!track->Due()) return;
  const kxDofParams& dof = DemoDofEnv().GetDof(0);
  track->SetDof(track->key.focus, track->key.nearValue, track->key.farValue, dof.values[3], dof.values[4]);
  track->NextKey();
}
