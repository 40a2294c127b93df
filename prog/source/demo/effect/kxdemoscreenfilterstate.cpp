#include "demo/effect/kxdemoscreenfilterstate.h"

#include "adventure/base/kxadvbaseanm.h"
#include "animation/zokxanm.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "demo/system/kxlodemodemostate.h"
#include "effects/zokxparticlerootmanager.h"
#include "math/zokxcolor.h"
#include "math/zokxmatrix.h"
#include "memory/zokxmemory.h"

namespace {

const char* const kDemoScreenFilterRowNames[kxDemoScreenFilterState::kRowCount] = {"INIT", "CREATE", "SET_DISP",
                                                                                   "INIT_NOIZE"};

void DemoScreenFilterNoise(const zokxColor& c) {
  const float color[4] = {c.r, c.g, c.b, c.a};
  kxGame::GetDrawEnv().SetNoiseFilter(0, 0, color);
}

// Keys {frame, row, endFrame, path, name, display, noiseColor (0xRRGGBBAA)}.
class kxDemoScreenFilterStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoScreenFilterState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kScreenFilter; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoScreenFilterState::kRowCount;
    return kDemoScreenFilterRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"endFrame", kxDemoKeyField::kNumber}, {"path", kxDemoKeyField::kText},         {"name", kxDemoKeyField::kText},
        {"display", kxDemoKeyField::kNumber},  {"noiseColor", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoScreenFilterState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* filter = static_cast<kxDemoScreenFilterState*>(track);
    for (; filter->convertedKeys < filter->GetKeyCount(); ++filter->convertedKeys) {
      const kxDemoScriptKey& key = *filter->GetKey(filter->convertedKeys);
      kxDemoScreenFilterKey k;
      k.startFrame = key.frame;
      k.endFrame = static_cast<int32_t>(key.GetNumber("endFrame"));
      k.path.assign(key.GetText("path"));
      k.name.assign(key.GetText("name"));
      k.display = static_cast<int32_t>(key.GetNumber("display"));
      // The packed colour as the script writes it (0xFF000080); its bits
      // above 32 are not a colour's.
      const double packed = key.GetNumber("noiseColor");
      k.noiseColor = packed > 0.0 && packed <= 4294967295.0 ? static_cast<uint32_t>(packed) : 0u;
      k.row = key.row;
      filter->AddParamKey(k);
    }
    filter->NextKey();
  }
};

kxDemoScreenFilterStateKind g_demoScreenFilterStateKind;

}  // namespace

const kxStateTableTask::State kxDemoScreenFilterState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"CREATE", &EnterCreate, &UpdateNext, nullptr, nullptr},
    {"SET_DISP", &EnterSetDisp, &UpdateNext, nullptr, nullptr},
    {"INIT_NOIZE", &EnterInitNoize, &UpdateInitNoize, nullptr, nullptr},
};

kxDemoScreenFilterState::kxDemoScreenFilterState() : kxDemoParamTrack(kStates, kRowCount, kInit) { keys.reserve(1); }

kxDemoScreenFilterState::~kxDemoScreenFilterState() {
  DeleteFilter();
  ClearKeys();
}

kxDemoTrackKind& kxDemoScreenFilterState::GetKind() { return g_demoScreenFilterStateKind; }

void kxDemoScreenFilterState::DeleteFilter() {
  zokxDestroy(filter);
  filter = nullptr;
}

void kxDemoScreenFilterState::Draw() {
  if (filter != nullptr) filter->Draw();
}

void kxDemoScreenFilterState::EndStep() {
  if (filter != nullptr) filter->Update();
}

void kxDemoScreenFilterState::EnterCreate(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoScreenFilterState*>(self);
  if (!track->WaitStart() || track->filter != nullptr) return;
  track->filter = ZOKX_NEW kxAdvBaseAnm();
  if (track->filter == nullptr) return;
  track->filter->Load(track->key.path.c_str(), track->key.name.c_str(), nullptr, 0);
  // Screen 1's viewport record holds the screen size: the filter stands at
  // the screen's centre.
  const kxGameDrawEnv::Viewport& viewport = kxGame::GetDrawEnv().GetViewport(1);
  track->filter->position = zokxVector3(0.5f * viewport.width, 0.5f * viewport.height, kFilterDepth);
  zokxMatrix44 identity, turn;
  zokxMatrix44::RotationX(turn, -1.5707964f);
  zokxMatrix44::Multiply(identity, track->filter->rotation, turn);
}

void kxDemoScreenFilterState::EnterSetDisp(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoScreenFilterState*>(self);
  if (!track->WaitStart() || track->filter == nullptr) return;
  track->filter->drawEnabled = track->key.display;
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  if (track->filter->player != nullptr && roots != nullptr)
    roots->SetRootHidden(track->filter->player->particleHandle, track->key.display == 0 ? 1 : 0);
}

void kxDemoScreenFilterState::UpdateNext(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoScreenFilterState*>(self);
  if (track->Due()) track->NextKey();
}

void kxDemoScreenFilterState::EnterInitNoize(kxStateTableTask* /*self*/) {
  kxGame::GetDrawEnv().SetNoiseFilterEnabled(0, 0, 1);
  DemoScreenFilterNoise(zokxColor(0.0f, 0.0f, 0.0f, kNoiseStartAlpha));
}

void kxDemoScreenFilterState::UpdateInitNoize(kxStateTableTask* self) {
  auto* track = static_cast<kxDemoScreenFilterState*>(self);
  if (!track->Due()) return;
  zokxColor color;
  zokxColor::FromRgba8(color, track->key.noiseColor);
  DemoScreenFilterNoise(color);
  track->NextKey();
}
