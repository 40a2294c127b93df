#include "demo/effect/kxdemocolorfilterstate.h"

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "demo/system/kxlodemodemostate.h"
#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxdrawenv.h"
#include "renderbridge/zorxmatrixstack.h"

namespace {

const char* const kDemoColorFilterRowNames[kxDemoColorFilterState::kRowCount] = {"init", "off", "off2", "on", "on2"};

// Keys and "on" requests {kind, mode, center = {x, y, 0}, inner = {r, g, b},
// outer, centerColor, alpha (the three colours' alpha), scale = {x, y, 0},
// threshold, angle, slot}.
void DemoColorFilterFill(const kxDemoScriptKey& key, kxDemoColorFilterKey* out) {
  out->kind = static_cast<int32_t>(key.GetNumber("kind"));
  out->mode = static_cast<int32_t>(key.GetNumber("mode"));
  const float alpha = static_cast<float>(key.GetNumber("alpha", 1.0));
  const char* const colorNames[3] = {"centerColor", "innerColor", "outerColor"};
  for (int i = 0; i < 3; ++i) {
    const kxDemoKeyField* f = key.Find(colorNames[i]);
    out->colors[i][0] = f != nullptr ? f->point.x : 0.0f;
    out->colors[i][1] = f != nullptr ? f->point.y : 0.0f;
    out->colors[i][2] = f != nullptr ? f->point.z : 0.0f;
    out->colors[i][3] = alpha;
  }
  if (const kxDemoKeyField* f = key.Find("center")) {
    out->center[0] = f->point.x;
    out->center[1] = f->point.y;
  }
  if (const kxDemoKeyField* f = key.Find("scale")) {
    out->scale[0] = f->point.x;
    out->scale[1] = f->point.y;
  }
  out->threshold = static_cast<float>(key.GetNumber("threshold", 0.5));
  out->angle = static_cast<float>(key.GetNumber("angle"));
  out->slot = static_cast<int32_t>(key.GetNumber("slot"));
}

class kxDemoColorFilterStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoColorFilterState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kColorFilter; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoColorFilterState::kRowCount;
    return kDemoColorFilterRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"kind", kxDemoKeyField::kNumber},       {"mode", kxDemoKeyField::kNumber},
        {"centerColor", kxDemoKeyField::kPoint}, {"innerColor", kxDemoKeyField::kPoint},
        {"outerColor", kxDemoKeyField::kPoint},  {"alpha", kxDemoKeyField::kNumber},
        {"center", kxDemoKeyField::kPoint},      {"scale", kxDemoKeyField::kPoint},
        {"threshold", kxDemoKeyField::kNumber},  {"angle", kxDemoKeyField::kNumber},
        {"slot", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoColorFilterState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* filter = static_cast<kxDemoColorFilterState*>(track);
    for (; filter->convertedKeys < filter->GetKeyCount(); ++filter->convertedKeys) {
      const kxDemoScriptKey& key = *filter->GetKey(filter->convertedKeys);
      kxDemoColorFilterKey k;
      DemoColorFilterFill(key, &k);
      k.startFrame = key.frame;
      k.row = key.row;
      filter->AddParamKey(k);
    }
    filter->NextKey();
  }
  void RequestRow(kxDemoTrackBase* track, int32_t row, const kxDemoScriptKey& fields) override {
    auto* filter = static_cast<kxDemoColorFilterState*>(track);
    DemoColorFilterFill(fields, &filter->request);
    track->RequestState(row);
  }
};

kxDemoColorFilterStateKind g_demoColorFilterStateKind;

}  // namespace

const kxStateTableTask::State kxDemoColorFilterState::kStates[kRowCount] = {
    {"init", nullptr, nullptr, nullptr, &Empty},        {"off", &EnterOff, nullptr, nullptr, &Empty},
    {"off2", &EnterOff2, &UpdateOff2, nullptr, &Empty}, {"on", &EnterOn, nullptr, nullptr, &Empty},
    {"on2", &EnterOn2, &UpdateOn2, nullptr, &Empty},
};

kxDemoColorFilterState::kxDemoColorFilterState() : kxDemoParamTrack(kStates, kRowCount, kInitRow) {
  request.threshold = 0.5f;
  RequestState(kOff);
  if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent())
    if (zokxColorFilterManager* filters = env->GetColorFilterManager())
      for (uint32_t n = 0; n < filters->GetCount(); ++n)
        if (zokxColorFilter* filter = filters->Find(filters->GetAt(n))) filter->drawSwitch = 0;
}

kxDemoColorFilterState::~kxDemoColorFilterState() {
  SwitchOff();
  ClearKeys();
}

kxDemoTrackKind& kxDemoColorFilterState::GetKind() { return g_demoColorFilterStateKind; }

zokxVector2 kxDemoColorFilterState::DirectionFromAngle(float angle) {
  const float scaled = angle * 182.04445f;
  const int binary = static_cast<int>(scaled >= 0.0f ? scaled + 0.5f : scaled - 0.5f);
  float m[16];
  zorxPushMatrix();
  zorxLoadIdentity();
  zorxRotateMatrixZ(binary);
  zorxTranslateMatrix(0.0f, 1.0f, 0.0f);
  zorxGetMatrix(m);
  zorxPopMatrix();
  return zokxVector2(m[12], m[13]);
}

void kxDemoColorFilterState::SwitchOff() {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  for (int32_t slot = 0; slot < 2; ++slot) {
    env.SetDirectionalFilterEnabled(0, slot, 0);
    env.SetRadialFilterEnabled(0, slot, 0);
  }
  zokxDrawEnv* engine = zokxDrawEnv::GetCurrent();
  zokxColorFilterManager* filters = engine != nullptr ? engine->GetColorFilterManager() : nullptr;
  if (filters == nullptr) return;
  for (uint32_t n = 0; n < filters->GetCount(); ++n)
    if (zokxColorFilter* filter = filters->Find(filters->GetAt(n))) filter->drawSwitch = 0;
}

void kxDemoColorFilterState::Apply(const kxDemoColorFilterKey& filter) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  const int32_t slot = filter.slot == 0 ? 0 : 1;
  if (filter.kind == 1) {
    env.SetRadialFilter(0, slot, filter.center, filter.colors, filter.threshold, filter.scale, filter.mode);
    env.SetRadialFilterEnabled(0, slot, 1);
  } else if (filter.kind == 2) {
    const zokxVector2 direction = DirectionFromAngle(filter.angle);
    const float d[2] = {direction.x, direction.y};
    env.SetDirectionalFilter(0, slot, d, filter.colors, filter.threshold, filter.mode);
    env.SetDirectionalFilterEnabled(0, slot, 1);
  }
}

void kxDemoColorFilterState::Empty(kxStateTableTask* /*self*/) {}

void kxDemoColorFilterState::EnterOff(kxStateTableTask* /*self*/) { SwitchOff(); }

void kxDemoColorFilterState::EnterOff2(kxStateTableTask* self) {
  static_cast<kxDemoColorFilterState*>(self)->WaitStart();
}

void kxDemoColorFilterState::UpdateOff2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoColorFilterState*>(self);
  if (!track->Due()) return;
  SwitchOff();
  track->NextKey();
}

void kxDemoColorFilterState::EnterOn(kxStateTableTask* self) {
  Apply(static_cast<kxDemoColorFilterState*>(self)->request);
}

void kxDemoColorFilterState::EnterOn2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoColorFilterState*>(self);
  if (!track->WaitStart()) return;
  Apply(track->key);
}

void kxDemoColorFilterState::UpdateOn2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoColorFilterState*>(self);
  if (!track->Due()) return;
  track->NextKey();
}
