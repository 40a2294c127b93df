#include "demo/effect/kxdemoshadowstate.h"

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "demo/system/kxlodemodemostate.h"

namespace {

kxGameDrawEnv& DemoShadowEnv() { return kxGame::GetDrawEnv(); }

zokxColor DemoShadowColor() {
  const float* v = DemoShadowEnv().GetShadow(0).vector;
  return zokxColor(zokxColor::Clamp(v[0]), zokxColor::Clamp(v[1]), zokxColor::Clamp(v[2]), zokxColor::Clamp(v[3]));
}
void DemoShadowSetColor(const zokxColor& c) {
  const float v[4] = {zokxColor::Clamp(c.r), zokxColor::Clamp(c.g), zokxColor::Clamp(c.b), zokxColor::Clamp(c.a)};
  DemoShadowEnv().SetShadowVector(0, v);
}
zokxColor DemoShadowBlend(const zokxColor& a, const zokxColor& b, float t) {
  return zokxColor(zokxColor::Clamp(kxDemoLerp(a.r, b.r, t)), zokxColor::Clamp(kxDemoLerp(a.g, b.g, t)),
                   zokxColor::Clamp(kxDemoLerp(a.b, b.b, t)), zokxColor::Clamp(kxDemoLerp(a.a, b.a, t)));
}
void DemoShadowDisplay(int32_t value) { DemoShadowEnv().SetScreenValue(0, static_cast<float>(value)); }

const char* const kDemoShadowRowNames[kxDemoShadowState::kRowCount] = {
    "INIT",          "START SHADOW", "START SHADOW2", "SOFT SHADOW", "SOFT SHADOW2", "SET DISTANCE",
    "INIT DISTANCE", "RESET",        "SET DISP",      "SET DISP2",   "SET DIRC"};
const char* const kDemoSoftFocusRowNames[kxDemoSoftFocusState::kRowCount] = {
    "INIT", "START SOFT FOCUS", "START SOFT FOCUS2", "SOFT FOCUS", "SOFT FOCUS2", "RESET"};

// Keys {frame, row, endFrame, color, alpha, near, far, display, direction};
// immediate requests take {color, alpha, duration, hold, display}.
class kxDemoShadowStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoShadowState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kShadow; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoShadowState::kRowCount;
    return kDemoShadowRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"endFrame", kxDemoKeyField::kNumber}, {"color", kxDemoKeyField::kPoint},
        {"alpha", kxDemoKeyField::kNumber},    {"near", kxDemoKeyField::kNumber},
        {"far", kxDemoKeyField::kNumber},      {"display", kxDemoKeyField::kNumber},
        {"direction", kxDemoKeyField::kPoint}, {"duration", kxDemoKeyField::kNumber},
        {"hold", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoShadowState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* shadow = static_cast<kxDemoShadowState*>(track);
    for (; shadow->convertedKeys < shadow->GetKeyCount(); ++shadow->convertedKeys) {
      const kxDemoScriptKey& key = *shadow->GetKey(shadow->convertedKeys);
      kxDemoShadowKey k;
      k.startFrame = key.frame;
      k.endFrame = static_cast<int32_t>(key.GetNumber("endFrame"));
      k.color = kxDemoKeyColor(key);
      k.distances[0] = static_cast<float>(key.GetNumber("near"));
      k.distances[1] = static_cast<float>(key.GetNumber("far"));
      k.display = static_cast<int32_t>(key.GetNumber("display"));
      if (const kxDemoKeyField* f = key.Find("direction")) k.direction = f->point;
      k.row = key.row;
      shadow->AddParamKey(k);
    }
    shadow->NextKey();
  }
  void RequestRow(kxDemoTrackBase* track, int32_t row, const kxDemoScriptKey& fields) override {
    auto* shadow = static_cast<kxDemoShadowState*>(track);
    shadow->colorTo = kxDemoKeyColor(fields);
    shadow->fadeFrames = static_cast<int32_t>(fields.GetNumber("duration"));
    shadow->holdFrames = static_cast<int32_t>(fields.GetNumber("hold"));
    shadow->displayValue = static_cast<int32_t>(fields.GetNumber("display"));
    track->RequestState(row);
  }
};

// Keys {frame, row, endFrame, rate}; a "START SOFT FOCUS" request takes
// {rate, duration, hold}.
class kxDemoSoftFocusStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoSoftFocusState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kSoftFocus; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoSoftFocusState::kRowCount;
    return kDemoSoftFocusRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {{"endFrame", kxDemoKeyField::kNumber},
                                    {"rate", kxDemoKeyField::kNumber},
                                    {"duration", kxDemoKeyField::kNumber},
                                    {"hold", kxDemoKeyField::kNumber}};
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoSoftFocusState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* soft = static_cast<kxDemoSoftFocusState*>(track);
    for (; soft->convertedKeys < soft->GetKeyCount(); ++soft->convertedKeys) {
      const kxDemoScriptKey& key = *soft->GetKey(soft->convertedKeys);
      kxDemoSoftFocusKey k;
      k.startFrame = key.frame;
      k.endFrame = static_cast<int32_t>(key.GetNumber("endFrame"));
      k.rate = static_cast<float>(key.GetNumber("rate"));
      k.row = key.row;
      soft->AddParamKey(k);
    }
    soft->NextKey();
  }
  void RequestRow(kxDemoTrackBase* track, int32_t row, const kxDemoScriptKey& fields) override {
    auto* soft = static_cast<kxDemoSoftFocusState*>(track);
    soft->rateTo = static_cast<float>(fields.GetNumber("rate"));
    soft->fadeFrames = static_cast<int32_t>(fields.GetNumber("duration"));
    soft->holdFrames = static_cast<int32_t>(fields.GetNumber("hold"));
    track->RequestState(row);
  }
};

kxDemoShadowStateKind g_demoShadowStateKind;
kxDemoSoftFocusStateKind g_demoSoftFocusStateKind;

}  // namespace

// ---- shadow

const kxStateTableTask::State kxDemoShadowState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"START SHADOW", &EnterStart, &UpdateStartShadow, nullptr, nullptr},
    {"START SHADOW2", &EnterKeyedStart, &UpdateStartShadow2, nullptr, nullptr},
    {"SOFT SHADOW", nullptr, &UpdateSoftShadow, nullptr, nullptr},
    {"SOFT SHADOW2", nullptr, &UpdateNext, nullptr, nullptr},
    {"SET DISTANCE", &EnterSetDistance, &UpdateNext, nullptr, nullptr},
    {"INIT DISTANCE", &EnterInitDistance, &UpdateNext, nullptr, nullptr},
    {"RESET", &EnterKeyedStart, &UpdateReset, nullptr, nullptr},
    {"SET DISP", nullptr, &UpdateSetDisp, nullptr, nullptr},
    {"SET DISP2", nullptr, &UpdateSetDisp2, nullptr, nullptr},
    {"SET DIRC", nullptr, &UpdateSetDirc, nullptr, nullptr},
};

kxDemoShadowState::kxDemoShadowState() : kxDemoParamTrack(kStates, kRowCount, kInit) {
  keys.reserve(1);
  DemoShadowEnv().ResetShadow(0);
}

kxDemoShadowState::~kxDemoShadowState() {
  ClearKeys();
  DemoShadowEnv().ResetShadow(0);
}

kxDemoTrackKind& kxDemoShadowState::GetKind() { return g_demoShadowStateKind; }

void kxDemoShadowState::EnterStart(kxStateTableTask* self) {
  static_cast<kxDemoShadowState*>(self)->colorFrom = DemoShadowColor();
  DemoShadowDisplay(1);
}

void kxDemoShadowState::UpdateStartShadow(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoShadowState*>(self);
  DemoShadowSetColor(DemoShadowBlend(track->colorFrom, track->colorTo, track->StateT(track->fadeFrames)));
  if (track->GetFramesInState() >= track->fadeFrames) track->RequestState(kSoftShadow);
}

void kxDemoShadowState::UpdateSoftShadow(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoShadowState*>(self);
  if (track->holdFrames != -1 && track->GetFramesInState() >= track->holdFrames) track->RequestState(kInit);
}

void kxDemoShadowState::EnterKeyedStart(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoShadowState*>(self);
  if (!track->WaitStart()) return;
  track->colorFrom = DemoShadowColor();
  DemoShadowDisplay(1);
}

void kxDemoShadowState::UpdateStartShadow2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoShadowState*>(self);
  if (!track->Due()) return;
  DemoShadowSetColor(DemoShadowBlend(track->colorFrom, track->key.color, track->KeyT(true)));
  if (track->currentFrame >= track->key.endFrame) track->NextKey();
}

void kxDemoShadowState::UpdateNext(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoShadowState*>(self);
  if (!track->Due()) return;
  track->NextKey();
}

void kxDemoShadowState::EnterSetDistance(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoShadowState*>(self);
  if (!track->WaitStart()) return;
  DemoShadowDisplay(1);
  const float distances[4] = {track->key.distances[0], track->key.distances[1], 0.0f, 0.0f};
  DemoShadowEnv().SetShadowDistances(0, distances);
}

void kxDemoShadowState::EnterInitDistance(kxStateTableTask* self) {
  if (!static_cast<kxDemoShadowState*>(self)->WaitStart()) return;
  DemoShadowEnv().ResetShadowDistances(0);
}

void kxDemoShadowState::UpdateReset(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoShadowState*>(self);
  if (!track->Due()) return;
  DemoShadowSetColor(track->key.color);
  track->NextKey();
}

void kxDemoShadowState::UpdateSetDisp(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoShadowState*>(self);
  DemoShadowDisplay(track->displayValue);
  track->RequestState(kInit);
}

void kxDemoShadowState::UpdateSetDisp2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoShadowState*>(self);
  if (!track->Due()) return;
  DemoShadowDisplay(track->key.display);
  track->NextKey();
}

void kxDemoShadowState::UpdateSetDirc(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoShadowState*>(self);
  if (!track->Due()) return;
  const float direction[3] = {track->key.direction.x, track->key.direction.y, track->key.direction.z};
  DemoShadowEnv().SetShadowDirection(0, direction);
  track->NextKey();
}

// ---- soft focus

const kxStateTableTask::State kxDemoSoftFocusState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"START SOFT FOCUS", &EnterStart, &UpdateStart, nullptr, nullptr},
    {"START SOFT FOCUS2", &EnterKeyed, &UpdateStart2, nullptr, nullptr},
    {"SOFT FOCUS", nullptr, &UpdateSoftFocus, nullptr, nullptr},
    {"SOFT FOCUS2", nullptr, &UpdateSoftFocus2, nullptr, nullptr},
    {"RESET", &EnterKeyed, &UpdateReset, nullptr, nullptr},
};

kxDemoSoftFocusState::kxDemoSoftFocusState() : kxDemoParamTrack(kStates, kRowCount, kInit) {
  keys.reserve(1);
  DemoShadowEnv().ResetSoftFocus(0);
  DemoShadowEnv().SetSoftFocusEnabled(0, 0);
}

kxDemoTrackKind& kxDemoSoftFocusState::GetKind() { return g_demoSoftFocusStateKind; }

void kxDemoSoftFocusState::EnterStart(kxStateTableTask* self) {
  static_cast<kxDemoSoftFocusState*>(self)->rateFrom = DemoShadowEnv().GetSoftFocus(0).value;
  DemoShadowEnv().SetSoftFocusEnabled(0, 1);
}

void kxDemoSoftFocusState::UpdateStart(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSoftFocusState*>(self);
  const float t = track->fadeFrames < 1 ? 1.0f : track->StateT(track->fadeFrames);
  DemoShadowEnv().SetSoftFocus(0, kxDemoClamp(kxDemoLerp(track->rateFrom, track->rateTo, t), 0.0f, 1.0f));
  if (track->GetFramesInState() >= track->fadeFrames) track->RequestState(kSoftFocus);
}

void kxDemoSoftFocusState::UpdateSoftFocus(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSoftFocusState*>(self);
  if (track->holdFrames != -1 && track->GetFramesInState() >= track->holdFrames) track->RequestState(kInit);
}

void kxDemoSoftFocusState::EnterKeyed(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSoftFocusState*>(self);
  if (!track->WaitStart()) return;
  track->rateFrom = DemoShadowEnv().GetSoftFocus(0).value;
  DemoShadowEnv().SetSoftFocusEnabled(0, 1);
}

void kxDemoSoftFocusState::UpdateStart2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSoftFocusState*>(self);
  if (!track->Due()) return;
  DemoShadowEnv().SetSoftFocus(
      0, kxDemoClamp(kxDemoLerp(track->rateFrom, track->key.rate, track->KeyT(true)), 0.0f, 1.0f));
  if (track->currentFrame >= track->key.endFrame) track->RequestState(kSoftFocus2);
}

void kxDemoSoftFocusState::UpdateSoftFocus2(kxStateTableTask* self) {
  static_cast<kxDemoSoftFocusState*>(self)->NextKey();
}

void kxDemoSoftFocusState::UpdateReset(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoSoftFocusState*>(self);
  if (!track->Due()) return;
  DemoShadowEnv().SetSoftFocus(0, kxDemoClamp(track->key.rate, 0.0f, 1.0f));
  track->NextKey();
}
