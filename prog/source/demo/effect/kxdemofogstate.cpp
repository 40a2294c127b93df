#include "demo/effect/kxdemofogstate.h"

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "demo/system/kxlodemodemostate.h"

namespace {

kxGameDrawEnv& DemoFogEnv() { return kxGame::GetDrawEnv(); }

zokxColor DemoFogClamped(const float c[4]) {
  return zokxColor(zokxColor::Clamp(c[0]), zokxColor::Clamp(c[1]), zokxColor::Clamp(c[2]), zokxColor::Clamp(c[3]));
}
zokxColor DemoFogClamped(const zokxColor& c) {
  const float v[4] = {c.r, c.g, c.b, c.a};
  return DemoFogClamped(v);
}
zokxColor DemoFogBlend(const zokxColor& a, const zokxColor& b, float t) {
  return DemoFogClamped(
      zokxColor(kxDemoLerp(a.r, b.r, t), kxDemoLerp(a.g, b.g, t), kxDemoLerp(a.b, b.b, t), kxDemoLerp(a.a, b.a, t)));
}
void DemoFogSet(const zokxColor& c, float nearValue, float farValue, float rateMax) {
  const float color[4] = {c.r, c.g, c.b, c.a};
  DemoFogEnv().SetFog(0, color, nearValue, farValue, rateMax);
}

const char* const kDemoFogRowNames[kxDemoFogState::kRowCount] = {"INIT", "START FOG", "START FOG2",
                                                                 "FOG",  "FOG2",      "RESET"};
const char* const kDemoGlareRowNames[kxDemoGlareState::kRowCount] = {"INIT",  "START GLARE", "START GLARE2",
                                                                     "GLARE", "GLARE2",      "RESET"};
const char* const kDemoLightRowNames[kxDemoLightState::kRowCount] = {"INIT",     "DISABLE",        "SET_COLOR",
                                                                     "SET_DIRC", "SET_PL_AMBIENT", "SET_EFF_AMBIENT"};

// Keys {frame, row, endFrame, color = {r, g, b}, alpha, near, far, rateMax};
// a "START FOG" request takes {color, alpha, duration, hold}.
class kxDemoFogStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoFogState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kFog; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoFogState::kRowCount;
    return kDemoFogRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"endFrame", kxDemoKeyField::kNumber}, {"color", kxDemoKeyField::kPoint}, {"alpha", kxDemoKeyField::kNumber},
        {"near", kxDemoKeyField::kNumber},     {"far", kxDemoKeyField::kNumber},  {"rateMax", kxDemoKeyField::kNumber},
        {"duration", kxDemoKeyField::kNumber}, {"hold", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoFogState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* fog = static_cast<kxDemoFogState*>(track);
    for (; fog->convertedKeys < fog->GetKeyCount(); ++fog->convertedKeys) {
      const kxDemoScriptKey& key = *fog->GetKey(fog->convertedKeys);
      kxDemoFogKey k;
      k.startFrame = key.frame;
      k.endFrame = static_cast<int32_t>(key.GetNumber("endFrame"));
      k.color = kxDemoKeyColor(key);
      k.nearValue = static_cast<float>(key.GetNumber("near"));
      k.farValue = static_cast<float>(key.GetNumber("far"));
      k.rateMax = static_cast<float>(key.GetNumber("rateMax"));
      k.row = key.row;
      fog->AddParamKey(k);
    }
    fog->NextKey();
  }
  void RequestRow(kxDemoTrackBase* track, int32_t row, const kxDemoScriptKey& fields) override {
    auto* fog = static_cast<kxDemoFogState*>(track);
    fog->fogColorTo = kxDemoKeyColor(fields);
    fog->fadeFrames = static_cast<int32_t>(fields.GetNumber("duration"));
    fog->holdFrames = static_cast<int32_t>(fields.GetNumber("hold"));
    track->RequestState(row);
  }
};

// Keys {frame, row, endFrame, rate, limit, sub}; a "START GLARE" request
// takes {rate, duration, hold}.
class kxDemoGlareStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoGlareState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kGlare; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoGlareState::kRowCount;
    return kDemoGlareRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"endFrame", kxDemoKeyField::kNumber}, {"rate", kxDemoKeyField::kNumber},
        {"limit", kxDemoKeyField::kNumber},    {"sub", kxDemoKeyField::kNumber},
        {"duration", kxDemoKeyField::kNumber}, {"hold", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoGlareState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* glare = static_cast<kxDemoGlareState*>(track);
    for (; glare->convertedKeys < glare->GetKeyCount(); ++glare->convertedKeys) {
      const kxDemoScriptKey& key = *glare->GetKey(glare->convertedKeys);
      kxDemoGlareKey k;
      k.startFrame = key.frame;
      k.endFrame = static_cast<int32_t>(key.GetNumber("endFrame"));
      k.rate = static_cast<float>(key.GetNumber("rate"));
      k.limit = static_cast<float>(key.GetNumber("limit"));
      k.sub = static_cast<float>(key.GetNumber("sub"));
      k.row = key.row;
      glare->AddParamKey(k);
    }
    glare->NextKey();
  }
  void RequestRow(kxDemoTrackBase* track, int32_t row, const kxDemoScriptKey& fields) override {
    auto* glare = static_cast<kxDemoGlareState*>(track);
    glare->rateTo = static_cast<float>(fields.GetNumber("rate"));
    glare->fadeFrames = static_cast<int32_t>(fields.GetNumber("duration"));
    glare->holdFrames = static_cast<int32_t>(fields.GetNumber("hold"));
    track->RequestState(row);
  }
};

// Keys {frame, row}: kept, never acted on.
class kxDemoLightStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoLightState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kLight; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoLightState::kRowCount;
    return kDemoLightRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    *count = 0;
    return nullptr;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoLightState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* light = static_cast<kxDemoLightState*>(track);
    for (; light->convertedKeys < light->GetKeyCount(); ++light->convertedKeys) {
      const kxDemoScriptKey& key = *light->GetKey(light->convertedKeys);
      kxDemoLightKey k;
      k.startFrame = key.frame;
      k.row = key.row;
      light->AddParamKey(k);
    }
  }
  void RequestRow(kxDemoTrackBase* /*track*/, int32_t /*row*/, const kxDemoScriptKey& /*fields*/) override {}
};

kxDemoFogStateKind g_demoFogStateKind;
kxDemoGlareStateKind g_demoGlareStateKind;
kxDemoLightStateKind g_demoLightStateKind;

}  // namespace

// ---- fog

const kxStateTableTask::State kxDemoFogState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"START FOG", &EnterStartFog, &UpdateStartFog, nullptr, nullptr},
    {"START FOG2", &EnterStartFog2, &UpdateStartFog2, nullptr, nullptr},
    {"FOG", nullptr, &UpdateFog, nullptr, nullptr},
    {"FOG2", nullptr, &UpdateFog2, nullptr, nullptr},
    {"RESET", &EnterReset, &UpdateReset, nullptr, nullptr},
};

kxDemoFogState::kxDemoFogState() : kxDemoParamTrack(kStates, kRowCount, kInit) { keys.reserve(1); }

kxDemoTrackKind& kxDemoFogState::GetKind() { return g_demoFogStateKind; }

void kxDemoFogState::EnterStartFog(kxStateTableTask* self) {
  static_cast<kxDemoFogState*>(self)->fogColorFrom = DemoFogClamped(DemoFogEnv().GetFog(0).color);
}

void kxDemoFogState::UpdateStartFog(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoFogState*>(self);
  const float t = track->StateT(track->fadeFrames);
  const kxFogParams& fog = DemoFogEnv().GetFog(0);
  DemoFogSet(DemoFogBlend(track->fogColorFrom, track->fogColorTo, t), fog.value1, fog.value2, fog.value3);
  if (track->GetFramesInState() >= track->fadeFrames) track->RequestState(kFog);
}

void kxDemoFogState::UpdateFog(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoFogState*>(self);
  if (track->holdFrames != -1 && track->GetFramesInState() >= track->holdFrames) track->RequestState(kInit);
}

void kxDemoFogState::EnterStartFog2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoFogState*>(self);
  if (!track->WaitStart()) return;
  const kxFogParams& fog = DemoFogEnv().GetFog(0);
  track->fogNearFrom = fog.value1;
  track->fogFarFrom = fog.value2;
  track->fogRateFrom = fog.value3;
  track->fogColorFrom = DemoFogClamped(fog.color);
}

void kxDemoFogState::UpdateStartFog2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoFogState*>(self);
  if (!track->Due()) return;
  const float t = track->KeyT(true);
  DemoFogSet(DemoFogBlend(track->fogColorFrom, DemoFogClamped(track->key.color), t),
             kxDemoLerp(track->fogNearFrom, track->key.nearValue, t),
             kxDemoLerp(track->fogFarFrom, track->key.farValue, t),
             kxDemoClamp(kxDemoLerp(track->fogRateFrom, track->key.rateMax, t), 0.0f, 1.0f));
  if (track->currentFrame >= track->key.endFrame) track->RequestState(kFog2);
}

void kxDemoFogState::UpdateFog2(kxStateTableTask* self) { static_cast<kxDemoFogState*>(self)->NextKey(); }

void kxDemoFogState::EnterReset(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoFogState*>(self);
  if (!track->WaitStart()) return;
  DemoFogSet(track->key.color, track->key.nearValue, track->key.farValue, track->key.rateMax);
  track->fogColorFrom = DemoFogClamped(DemoFogEnv().GetFog(0).color);
}

void kxDemoFogState::UpdateReset(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoFogState*>(self);
  if (!track->Due()) return;
  const kxFogParams& fog = DemoFogEnv().GetFog(0);
  DemoFogSet(DemoFogClamped(track->key.color), fog.value1, fog.value2, fog.value3);
  track->NextKey();
}

// ---- glare

const kxStateTableTask::State kxDemoGlareState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"START GLARE", &EnterStart, &UpdateStartGlare, nullptr, nullptr},
    {"START GLARE2", &EnterKeyed, &UpdateStartGlare2, nullptr, nullptr},
    {"GLARE", nullptr, &UpdateGlare, nullptr, nullptr},
    {"GLARE2", nullptr, &UpdateGlare2, nullptr, nullptr},
    {"RESET", &EnterKeyed, &UpdateReset, nullptr, nullptr},
};

kxDemoGlareState::kxDemoGlareState() : kxDemoParamTrack(kStates, kRowCount, kInit) {
  keys.reserve(1);
  ResetGlare();
}

kxDemoGlareState::~kxDemoGlareState() {
  ClearKeys();
  ResetGlare();
}

kxDemoTrackKind& kxDemoGlareState::GetKind() { return g_demoGlareStateKind; }

void kxDemoGlareState::ResetGlare() {
  DemoFogEnv().ResetGlare(0);
  DemoFogEnv().SetGlareEnabled(0, 0);
}

void kxDemoGlareState::EnterStart(kxStateTableTask* self) {
  static_cast<kxDemoGlareState*>(self)->rateFrom = DemoFogEnv().GetGlare(0).c;
  DemoFogEnv().SetGlareEnabled(0, 1);
}

void kxDemoGlareState::UpdateStartGlare(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoGlareState*>(self);
  const float t = track->StateT(track->fadeFrames);
  const kxGlareParams& glare = DemoFogEnv().GetGlare(0);
  DemoFogEnv().SetGlare(0, glare.a, glare.b, kxDemoLerp(track->rateFrom, track->rateTo, t));
  if (track->GetFramesInState() >= track->fadeFrames) track->RequestState(kGlare);
}

void kxDemoGlareState::UpdateGlare(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoGlareState*>(self);
  if (track->holdFrames != -1 && track->GetFramesInState() >= track->holdFrames) track->RequestState(kInit);
}

void kxDemoGlareState::EnterKeyed(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoGlareState*>(self);
  if (!track->WaitStart()) return;
  track->rateFrom = DemoFogEnv().GetGlare(0).c;
  DemoFogEnv().SetGlareEnabled(0, 1);
}

void kxDemoGlareState::UpdateStartGlare2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoGlareState*>(self);
  if (!track->Due()) return;
  const float t = track->KeyT(true);
  DemoFogEnv().SetGlare(0, track->key.limit, track->key.sub, kxDemoLerp(track->rateFrom, track->key.rate, t));
  if (track->currentFrame >= track->key.endFrame) track->RequestState(kGlare2);
}

void kxDemoGlareState::UpdateGlare2(kxStateTableTask* self) {
  ResetGlare();
  static_cast<kxDemoGlareState*>(self)->NextKey();
}

void kxDemoGlareState::UpdateReset(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoGlareState*>(self);
  if (!track->Due()) return;
  DemoFogEnv().SetGlare(0, track->key.limit, track->key.sub, track->key.rate);
  track->NextKey();
}

// ---- light

const kxStateTableTask::State kxDemoLightState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},         {"DISABLE", &Empty, &Empty, nullptr, nullptr},
    {"SET_COLOR", &Empty, &Empty, nullptr, nullptr},      {"SET_DIRC", &Empty, &Empty, nullptr, nullptr},
    {"SET_PL_AMBIENT", &Empty, &Empty, nullptr, nullptr}, {"SET_EFF_AMBIENT", &Empty, &Empty, nullptr, nullptr},
};

kxDemoLightState::kxDemoLightState() : kxDemoParamTrack(kStates, kRowCount, kInit) { keys.reserve(1); }

kxDemoTrackKind& kxDemoLightState::GetKind() { return g_demoLightStateKind; }

void kxDemoLightState::Empty(kxStateTableTask* /*self*/) {}
