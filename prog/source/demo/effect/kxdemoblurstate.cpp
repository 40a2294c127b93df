#include "demo/effect/kxdemoblurstate.h"

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "demo/system/kxlodemodemostate.h"
#include "effects/zokxposteffectmanager.h"

namespace {

const char* const kDemoBlurRowNames[kxDemoBlurState::kRowCount] = {"INIT",  "START BLUR",  "START BLUR2", "BLUR",
                                                                   "BLUR2", "MOTION_BLUR", "RESET"};
const char* const kDemoConvRowNames[kxDemoColorConvertState::kRowCount] = {"INIT", "START CONV", "START CONV2",
                                                                           "CONV", "CONV2",      "RESET"};

kxGameDrawEnv& DemoBlurEnv() { return kxGame::GetDrawEnv(); }

// Blur keys {frame, row, endFrame, type, values = {v1, v2, v3}, value4,
// value5, selector, motionBlur}; a "START BLUR" request takes {type,
// values, value4 (the target), value5, duration}.
class kxDemoBlurStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoBlurState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kBlur; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoBlurState::kRowCount;
    return kDemoBlurRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"endFrame", kxDemoKeyField::kNumber},   {"type", kxDemoKeyField::kNumber},
        {"values", kxDemoKeyField::kPoint},      {"value4", kxDemoKeyField::kNumber},
        {"value5", kxDemoKeyField::kNumber},     {"selector", kxDemoKeyField::kNumber},
        {"motionBlur", kxDemoKeyField::kNumber}, {"duration", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoBlurState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* blur = static_cast<kxDemoBlurState*>(track);
    for (; blur->convertedKeys < blur->GetKeyCount(); ++blur->convertedKeys) {
      const kxDemoScriptKey& key = *blur->GetKey(blur->convertedKeys);
      kxDemoBlurKey k;
      k.startFrame = key.frame;
      k.endFrame = static_cast<int32_t>(key.GetNumber("endFrame"));
      k.type = static_cast<int32_t>(key.GetNumber("type"));
      if (const kxDemoKeyField* f = key.Find("values")) {
        k.values[0] = f->point.x;
        k.values[1] = f->point.y;
        k.values[2] = f->point.z;
      }
      k.value4 = static_cast<float>(key.GetNumber("value4"));
      k.value5 = static_cast<float>(key.GetNumber("value5"));
      k.selector = static_cast<float>(key.GetNumber("selector"));
      k.motionBlur = static_cast<int32_t>(key.GetNumber("motionBlur"));
      k.row = key.row;
      blur->AddParamKey(k);
    }
    blur->NextKey();
  }
  void RequestRow(kxDemoTrackBase* track, int32_t row, const kxDemoScriptKey& fields) override {
    auto* blur = static_cast<kxDemoBlurState*>(track);
    blur->type = static_cast<int32_t>(fields.GetNumber("type"));
    if (const kxDemoKeyField* f = fields.Find("values")) {
      blur->values[0] = f->point.x;
      blur->values[1] = f->point.y;
      blur->values[2] = f->point.z;
    }
    blur->value4Target = static_cast<float>(fields.GetNumber("value4"));
    blur->value5 = static_cast<float>(fields.GetNumber("value5", 1.0));
    blur->duration = static_cast<int32_t>(fields.GetNumber("duration"));
    track->RequestState(row);
  }
};

// Conversion keys {frame, row, endFrame, kind, rate, cb, cr, screen}; a
// "START CONV" request takes {kind, rate, cb, cr (the targets), duration,
// hold, screen}.
class kxDemoColorConvertStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoColorConvertState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kColorConvert; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoColorConvertState::kRowCount;
    return kDemoConvRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"endFrame", kxDemoKeyField::kNumber}, {"kind", kxDemoKeyField::kNumber}, {"rate", kxDemoKeyField::kNumber},
        {"cb", kxDemoKeyField::kNumber},       {"cr", kxDemoKeyField::kNumber},   {"screen", kxDemoKeyField::kNumber},
        {"duration", kxDemoKeyField::kNumber}, {"hold", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoColorConvertState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* conv = static_cast<kxDemoColorConvertState*>(track);
    for (; conv->convertedKeys < conv->GetKeyCount(); ++conv->convertedKeys) {
      const kxDemoScriptKey& key = *conv->GetKey(conv->convertedKeys);
      kxDemoColorConvertKey k;
      k.startFrame = key.frame;
      k.endFrame = static_cast<int32_t>(key.GetNumber("endFrame"));
      k.kind = static_cast<int32_t>(key.GetNumber("kind"));
      k.rate = static_cast<float>(key.GetNumber("rate"));
      k.cb = static_cast<float>(key.GetNumber("cb"));
      k.cr = static_cast<float>(key.GetNumber("cr"));
      k.screen = static_cast<int32_t>(key.GetNumber("screen"));
      k.row = key.row;
      conv->AddParamKey(k);
    }
    conv->NextKey();
  }
  void RequestRow(kxDemoTrackBase* track, int32_t row, const kxDemoScriptKey& fields) override {
    auto* conv = static_cast<kxDemoColorConvertState*>(track);
    conv->kind = static_cast<int32_t>(fields.GetNumber("kind"));
    conv->rateTarget = static_cast<float>(fields.GetNumber("rate"));
    conv->cbTarget = static_cast<float>(fields.GetNumber("cb"));
    conv->crTarget = static_cast<float>(fields.GetNumber("cr"));
    conv->duration = static_cast<int32_t>(fields.GetNumber("duration"));
    conv->hold = static_cast<int32_t>(fields.GetNumber("hold", -1.0));
    conv->screen = static_cast<int32_t>(fields.GetNumber("screen"));
    track->RequestState(row);
  }
};

kxDemoBlurStateKind g_demoBlurStateKind;
kxDemoColorConvertStateKind g_demoColorConvertStateKind;

}  // namespace

// ---- blur

const kxStateTableTask::State kxDemoBlurState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"START BLUR", &EnterStartBlur, &UpdateStartBlur, nullptr, nullptr},
    {"START BLUR2", &EnterStartBlur2, &UpdateStartBlur2, nullptr, nullptr},
    {"BLUR", nullptr, &UpdateBlur, nullptr, nullptr},
    {"BLUR2", nullptr, &UpdateBlur2, nullptr, nullptr},
    {"MOTION_BLUR", nullptr, &UpdateMotionBlur, nullptr, nullptr},
    {"RESET", &EnterReset, &UpdateReset, nullptr, nullptr},
};

kxDemoBlurState::kxDemoBlurState() : kxDemoParamTrack(kStates, kRowCount, kInit) {
  DemoBlurEnv().ResetBlur(0);
  DemoBlurEnv().SetBlurEnabled(0, 0);
}

kxDemoBlurState::~kxDemoBlurState() {
  DemoBlurEnv().ResetBlur(0);
  DemoBlurEnv().SetBlurEnabled(0, 0);
  ClearKeys();
}

kxDemoTrackKind& kxDemoBlurState::GetKind() { return g_demoBlurStateKind; }

void kxDemoBlurState::PreUpdate() {
  if (DemoBlurEnv().GetOmb(1) == motionBlur) return;
  for (int32_t screen = 0; screen < 2; ++screen) DemoBlurEnv().SetPostEffectFlag(screen, motionBlur);
}

void kxDemoBlurState::ApplySelector() {
  const kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
  const kxDemoTrackBase* curves = demo != nullptr ? demo->GetSingle(kxLoDemoDemoState::kFcvEffect) : nullptr;
  if (curves == nullptr || curves->HoldsSceneEffect()) return;
  if (zokxPostEffectManager* post = zokxPostEffectManager::GetInstance()) post->SetParam(kSelectorParam, selector);
}

// Values 1-5 of the blur group are the draw environment's x, y and values
// 1-3.
void kxDemoBlurState::ApplyBlur(int32_t type, float v1, float v2, float v3, float v4, float v5) {
  if (type < 0 || type > 2) return;
  DemoBlurEnv().SetBlur(0, type, v1, v2, v3, v4, v5);
}

void kxDemoBlurState::EnterStartBlur(kxStateTableTask* self) {
  static_cast<kxDemoBlurState*>(self)->value4Start = DemoBlurEnv().GetBlur(0).value2;
  DemoBlurEnv().SetBlurEnabled(0, 1);
}

void kxDemoBlurState::UpdateStartBlur(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoBlurState*>(self);
  const float t = track->StateT(track->duration);
  ApplyBlur(track->type, track->values[0], track->values[1], track->values[2],
            kxDemoClamp(kxDemoLerp(track->value4Start, track->value4Target, t), 0.0f, 1.0f), track->value5);
  if (track->GetFramesInState() >= track->duration) track->RequestState(kBlur);
}

void kxDemoBlurState::EnterStartBlur2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoBlurState*>(self);
  if (!track->WaitStart()) return;
  const kxBlurParams& blur = DemoBlurEnv().GetBlur(0);
  track->values[0] = blur.x;
  track->values[1] = blur.y;
  track->values[2] = blur.value1;
  track->value5 = blur.value3;
  track->value4Start = blur.value2;
  DemoBlurEnv().SetBlurEnabled(0, 1);
  track->selector = track->key.selector;
}

void kxDemoBlurState::UpdateStartBlur2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoBlurState*>(self);
  if (!track->Due()) return;
  const float t = track->KeyT(true);
  const kxDemoBlurKey& k = track->key;
  ApplyBlur(k.type, kxDemoLerp(track->values[0], k.values[0], t), kxDemoLerp(track->values[1], k.values[1], t),
            kxDemoLerp(track->values[2], k.values[2], t),
            kxDemoClamp(kxDemoLerp(track->value4Start, k.value4, t), 0.0f, 1.0f),
            kxDemoClamp(kxDemoLerp(track->value5, k.value5, t), 0.0f, 1.0f));
  if (track->currentFrame >= k.endFrame) track->RequestState(kBlur2);
}

void kxDemoBlurState::UpdateBlur(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoBlurState*>(self);
  if (track->duration != -1 && track->GetFramesInState() >= track->duration) track->RequestState(kInit);
}

void kxDemoBlurState::UpdateBlur2(kxStateTableTask* self) { static_cast<kxDemoBlurState*>(self)->NextKey(); }

void kxDemoBlurState::UpdateMotionBlur(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoBlurState*>(self);
  if (!track->Due()) return;
  for (int32_t screen = 0; screen < 2; ++screen) {
    DemoBlurEnv().ResetBlur(screen);
    DemoBlurEnv().SetPostEffectFlag(screen, track->key.motionBlur);
  }
  track->motionBlur = track->key.motionBlur;
  track->NextKey();
}

void kxDemoBlurState::EnterReset(kxStateTableTask* self) {
  if (!static_cast<kxDemoBlurState*>(self)->WaitStart()) return;
  for (int32_t screen = 0; screen < 2; ++screen) DemoBlurEnv().SetBlurEnabled(screen, 1);
}

void kxDemoBlurState::UpdateReset(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoBlurState*>(self);
  if (!track->Due()) return;
  const kxDemoBlurKey& k = track->key;
  ApplyBlur(k.type, k.values[0], k.values[1], k.values[2], kxDemoClamp(k.value4, 0.0f, 1.0f), k.value5);
  track->NextKey();
}

// ---- colour conversion

const kxStateTableTask::State kxDemoColorConvertState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"START CONV", &EnterStartConv, &UpdateStartConv, nullptr, nullptr},
    {"START CONV2", &EnterKeyed, &UpdateStartConv2, nullptr, nullptr},
    {"CONV", nullptr, &UpdateConv, nullptr, nullptr},
    {"CONV2", nullptr, &UpdateConv2, nullptr, nullptr},
    {"RESET", &EnterKeyed, &UpdateReset, nullptr, nullptr},
};

kxDemoColorConvertState::kxDemoColorConvertState() : kxDemoParamTrack(kStates, kRowCount, kInit) {
  for (int32_t s = 0; s < 2; ++s) {
    DemoBlurEnv().ResetColorConvert(s);
    DemoBlurEnv().SetColorConvertEnabled(s, 0);
  }
}

kxDemoColorConvertState::~kxDemoColorConvertState() {
  ClearKeys();
  for (int32_t s = 0; s < 2; ++s) {
    DemoBlurEnv().ResetColorConvert(s);
    DemoBlurEnv().SetColorConvertEnabled(s, 0);
  }
}

kxDemoTrackKind& kxDemoColorConvertState::GetKind() { return g_demoColorConvertStateKind; }

void kxDemoColorConvertState::TakeStarts() {
  const kxColorConvertParams& conv = DemoBlurEnv().GetColorConvert(0);
  rateStart = conv.value1;
  cbStart = conv.value2;
  crStart = conv.value3;
}

void kxDemoColorConvertState::Apply(int32_t applyKind, float rate, float cb, float cr) const {
  rate = kxDemoClamp(rate, 0.0f, 1.0f);
  cb = kxDemoClamp(cb, -0.5f, 0.5f);
  cr = kxDemoClamp(cr, -0.5f, 0.5f);
  if (applyKind >= 0 && applyKind <= 2) {
    DemoBlurEnv().SetColorConvert(screen, applyKind, rate, 0.0f, 0.0f);
  } else if (applyKind == 3) {
    DemoBlurEnv().SetColorConvert(screen, 3, rate, cb, cr);
  }
}

void kxDemoColorConvertState::EnterStartConv(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoColorConvertState*>(self);
  track->TakeStarts();
  DemoBlurEnv().SetColorConvertEnabled(track->screen, 1);
}

void kxDemoColorConvertState::UpdateStartConv(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoColorConvertState*>(self);
  const float t = track->StateT(track->duration);
  track->Apply(track->kind, kxDemoLerp(track->rateStart, track->rateTarget, t),
               kxDemoLerp(track->cbStart, track->cbTarget, t), kxDemoLerp(track->crStart, track->crTarget, t));
  if (track->GetFramesInState() >= track->duration) track->RequestState(kConv);
}

void kxDemoColorConvertState::EnterKeyed(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoColorConvertState*>(self);
  if (!track->WaitStart()) return;
  track->TakeStarts();
  DemoBlurEnv().SetColorConvertEnabled(track->screen, 1);
}

void kxDemoColorConvertState::UpdateStartConv2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoColorConvertState*>(self);
  if (!track->Due()) return;
  const float t = track->KeyT(false);
  const kxDemoColorConvertKey& k = track->key;
  track->Apply(k.kind, kxDemoLerp(track->rateStart, k.rate, t), kxDemoLerp(track->cbStart, k.cb, t),
               kxDemoLerp(track->crStart, k.cr, t));
  if (track->currentFrame >= k.endFrame) track->RequestState(kConv2);
}

void kxDemoColorConvertState::UpdateConv(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoColorConvertState*>(self);
  if (track->hold != -1 && track->GetFramesInState() >= track->hold) track->RequestState(kInit);
}

void kxDemoColorConvertState::UpdateConv2(kxStateTableTask* self) {
  static_cast<kxDemoColorConvertState*>(self)->NextKey();
}

void kxDemoColorConvertState::UpdateReset(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoColorConvertState*>(self);
  if (!track->Due()) return;
  const kxDemoColorConvertKey& k = track->key;
  track->Apply(k.kind, k.rate, k.cb, k.cr);
  track->NextKey();
}
