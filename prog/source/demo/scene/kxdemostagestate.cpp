#include "demo/scene/kxdemostagestate.h"

#include "adventure/base/kxadvbaseanm.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "demo/system/kxlodemodemostate.h"
#include "math/kxcollisionmanager.h"
#include "math/zokxmatrix.h"
#include "memory/zokxmemory.h"
#include "system/stage/kxstageclump.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"

namespace {

const char* const kDemoStageTableNames[kxDemoStageState::kRowCount] = {"INIT",
                                                                       "SET_STAGE",
                                                                       "SET_ADV_STAGE",
                                                                       "SET_CLEAR",
                                                                       "SET_OFFSET",
                                                                       "STAGE_DISP",
                                                                       "SET_BRIGHT",
                                                                       "SET_BRIGHT2",
                                                                       "INIT_BRIGHT",
                                                                       "SET_EFFECT_FILTER",
                                                                       "SET_ENABEL_DRAW_ADV_MOB"};

class kxDemoStageStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoStageState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kStage; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoStageState::kRowCount;
    return kDemoStageTableNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"stageId", kxDemoKeyField::kNumber},  {"stageName", kxDemoKeyField::kText},
        {"offset", kxDemoKeyField::kPoint},    {"rotation", kxDemoKeyField::kPoint},
        {"scale", kxDemoKeyField::kNumber},    {"objectName", kxDemoKeyField::kText},
        {"display", kxDemoKeyField::kNumber},  {"brightness", kxDemoKeyField::kNumber},
        {"duration", kxDemoKeyField::kNumber}, {"mobDraw", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoStageState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* stage = static_cast<kxDemoStageState*>(track);
    for (; stage->convertedKeys < stage->GetKeyCount(); ++stage->convertedKeys) {
      const kxDemoScriptKey& key = *stage->GetKey(stage->convertedKeys);
      kxDemoStageKey k;
      k.time = key.frame;
      // Stage ids are 32-bit words; the script writes them as numbers.
      k.stageId = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(key.GetNumber("stageId"))));
      k.stageName.assign(key.GetText("stageName"));
      if (const kxDemoKeyField* f = key.Find("offset")) k.offset = f->point;
      if (const kxDemoKeyField* f = key.Find("rotation")) k.rotation = f->point;
      k.scale = static_cast<float>(key.GetNumber("scale", 1.0));
      k.objectName.assign(key.GetText("objectName"));
      k.display = static_cast<int32_t>(key.GetNumber("display"));
      k.brightness = static_cast<float>(key.GetNumber("brightness", 1.0));
      k.duration = static_cast<int32_t>(key.GetNumber("duration"));
      k.mobDraw = static_cast<int32_t>(key.GetNumber("mobDraw"));
      k.command = key.row;
      stage->AddStageKey(k);
    }
    stage->NextKey();
  }
};

kxDemoStageStateKind g_demoStageStateKind;

float DemoStageBrightness() { return kxGame::GetDrawEnv().GetBrightnessRate(); }
void DemoStageSetBrightness(float rate) { kxGame::GetDrawEnv().SetBrightnessRate(rate); }

}  // namespace

const kxStateTableTask::State kxDemoStageState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, &Draw},
    {"SET_STAGE", nullptr, &UpdateSetStage, nullptr, &Draw},
    {"SET_ADV_STAGE", nullptr, &UpdateSetAdvStage, nullptr, &Draw},
    {"SET_CLEAR", nullptr, &UpdateSetClear, nullptr, &Draw},
    {"SET_OFFSET", nullptr, &UpdateSetOffset, nullptr, &Draw},
    {"STAGE_DISP", nullptr, &UpdateStageDisp, nullptr, &Draw},
    {"SET_BRIGHT", &EnterBright, &UpdateSetBright, nullptr, &Draw},
    {"SET_BRIGHT2", &EnterBright, &UpdateSetBright2, nullptr, &Draw},
    {"INIT_BRIGHT", nullptr, &UpdateInitBright, nullptr, &Draw},
    {"SET_EFFECT_FILTER", nullptr, &UpdateAdvance, nullptr, &Draw},
    {"SET_ENABEL_DRAW_ADV_MOB", nullptr, &UpdateSetMobDraw, nullptr, &Draw},
};

kxDemoStageState::kxDemoStageState() : kxDemoTrackBase(kStates, kRowCount) { list_ = ZOKX_NEW kxStageObjectList(); }

kxDemoStageState::~kxDemoStageState() {
  ClearStage();
  zokxDestroy(list_);
  list_ = nullptr;
  keys.clear();
}

kxDemoTrackKind& kxDemoStageState::GetKind() { return g_demoStageStateKind; }

void kxDemoStageState::NextKey() {
  if (keyIndex >= static_cast<int32_t>(keys.size())) {
    RequestState(kInit);
    return;
  }
  const kxDemoStageKey& key = keys[static_cast<size_t>(keyIndex)];
  keyTime = key.time;
  stageId = key.stageId;
  stageName = key.stageName;
  offset = key.offset;
  rotation = key.rotation;
  scale = key.scale;
  objectName = key.objectName;
  display = key.display;
  brightnessTarget = key.brightness;
  duration = key.duration;
  extra = key.extra[0];
  mobDraw = key.mobDraw;
  RequestState(key.command);
  ++keyIndex;
  RunStates();
}

void kxDemoStageState::LoadStage(int32_t id, const kxStageInfo* record) {
  if (list_ == nullptr) return;
  list_->Load(record, 2, 0, 0, 0);
  if (kxStageObjectManager* manager = kxStageObjectManager::Get()) manager->SetStage(id, list_);
}

void kxDemoStageState::ClearStage() {
  if (kxCollisionManager* collisions = kxGetCollisionManager()) collisions->Purge();
  if (kxStageObjectManager* manager = kxStageObjectManager::Get()) manager->SetStage(-1, nullptr);
  if (list_ != nullptr) list_->Clear();
  ids.clear();
}

void kxDemoStageState::ApplyOffset() {
  kxStageObjectManager* manager = kxStageObjectManager::Get();
  kxStageObjectList* list = manager != nullptr ? manager->GetObject(0) : nullptr;
  if (list == nullptr) return;
  constexpr float kDegrees = 0.017453292f;
  zokxMatrix44 rx, ry, rz, xy, r;
  zokxMatrix44::RotationX(rx, rotation.x * kDegrees);
  zokxMatrix44::RotationY(ry, rotation.y * kDegrees);
  zokxMatrix44::RotationZ(rz, rotation.z * kDegrees);
  zokxMatrix44::Multiply(rx, xy, ry);
  zokxMatrix44::Multiply(xy, r, rz);
  auto moved = [&](const zokxVector3& p) {
    zokxVector3 out;
    zokxMatrix44::TransformVector(r, out, p);
    return zokxVector3(out.x + offset.x, out.y + offset.y, out.z + offset.z);
  };
  for (kxStageClump* clump : list->clumps) {
    if (clump == nullptr) continue;
    zokxVector3 p;
    clump->GetPosition(p);
    clump->SetPosition(moved(p));
    clump->SetRotation(r);
  }
  for (kxStageAnm* anm : list->anims) {
    if (anm == nullptr || anm->anm == nullptr) continue;
    anm->anm->position = moved(anm->anm->position);
    zokxMatrix44 rotationOnly = r;
    rotationOnly.m[3][0] = rotationOnly.m[3][1] = rotationOnly.m[3][2] = 0.0f;
    anm->anm->rotation = rotationOnly;
  }
}

void kxDemoStageState::SetObjectDisplay() {
  const kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
  if (demo == nullptr || demo->GetSingle(kxLoDemoDemoState::kStage) == nullptr) return;
  kxStageObjectManager* manager = kxStageObjectManager::Get();
  kxStageObjectList* list = manager != nullptr ? manager->GetObject(0) : nullptr;
  if (list == nullptr) return;
  for (kxStageClump* clump : list->clumps) {
    if (clump == nullptr || clump->name != objectName) continue;
    clump->SetVisible(display);
    return;
  }
  for (kxStageAnm* anm : list->anims) {
    if (anm == nullptr || anm->name != objectName) continue;
    if (anm->anm != nullptr) anm->anm->drawEnabled = display;
    return;
  }
}

void kxDemoStageState::Draw(kxStateTableTask* /*self*/) {
  if (kxStageObjectManager* manager = kxStageObjectManager::Get()) manager->Draw();
}

void kxDemoStageState::EnterBright(kxStateTableTask* self) {
  static_cast<kxDemoStageState*>(self)->brightnessStart = DemoStageBrightness();
}

void kxDemoStageState::UpdateSetStage(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoStageState*>(self);
  if (!track->Due()) return;
  kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
  if (demo == nullptr) return;
  demo->SetStage(track->stageId);
  DemoStageSetBrightness(1.0f);
  track->NextKey();
}

void kxDemoStageState::UpdateSetAdvStage(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoStageState*>(self);
  if (!track->Due() || kxLoDemoDemoState::GetCurrent() == nullptr) return;
  track->NextKey();
}

void kxDemoStageState::UpdateSetClear(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoStageState*>(self);
  if (!track->Due()) return;
  track->ClearStage();
  track->NextKey();
}

void kxDemoStageState::UpdateSetOffset(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoStageState*>(self);
  if (!track->Due()) return;
  track->ApplyOffset();
  track->NextKey();
}

void kxDemoStageState::UpdateStageDisp(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoStageState*>(self);
  if (!track->Due()) return;
  track->SetObjectDisplay();
  track->NextKey();
}

void kxDemoStageState::UpdateSetBright(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoStageState*>(self);
  const int32_t frames = track->GetFramesInState();
  const float f = track->duration <= 0 ? 1.0f : static_cast<float>(frames) / static_cast<float>(track->duration);
  DemoStageSetBrightness(track->brightnessStart + (track->brightnessTarget - track->brightnessStart) * f);
  if (frames >= track->duration) track->RequestState(kInit);
}

void kxDemoStageState::UpdateSetBright2(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoStageState*>(self);
  if (!track->Due()) return;
  float f = 1.0f;
  if (track->duration > 0) {
    f = static_cast<float>(track->currentFrame - track->keyTime) / static_cast<float>(track->duration);
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
  }
  DemoStageSetBrightness(track->brightnessStart + (track->brightnessTarget - track->brightnessStart) * f);
  if (track->currentFrame >= track->keyTime + track->duration) track->NextKey();
}

void kxDemoStageState::UpdateInitBright(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoStageState*>(self);
  if (!track->Due()) return;
  DemoStageSetBrightness(1.0f);
  track->NextKey();
}

void kxDemoStageState::UpdateAdvance(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoStageState*>(self);
  if (!track->Due()) return;
  track->NextKey();
}

void kxDemoStageState::UpdateSetMobDraw(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoStageState*>(self);
  if (!track->Due()) return;
  // The flag came with the key; nothing else reads it.
  track->NextKey();
}
