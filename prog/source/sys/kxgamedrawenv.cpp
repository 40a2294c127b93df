#include "cmn/kxgamedrawenv.h"

#include <cstring>

#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"

#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxlayertransparent.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxreductionbuffer.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxshadowprojection.h"
#include "effects/zokxview.h"
#include "fw/zokxvibration.h"
#include "kxcmncameraoperator.h"
#include "kxkernelmemory.h"
#include "model/zokxlight.h"
#include "model/zokxtransformnode.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "renderbridge/zorxscreen.h"
#include "sys/kxcameraoperatordisp.h"
#include "sys/kxconfigini.h"
#include "sys/kxgameservicehooks.h"
#include "zokxsystem.h"

namespace {

constexpr kxGameDrawEnv::LayerRow kGameLayers[] = {
    {7, "PE_PRE_DRAW", "PE_PRE_DRAW", -1500}, {4, "SHADOW", "SHADOW", -1000},
    {2, "OPAQUE", "POUTLINE_CLEARZ", 0},      {9, "OPAQUE_BG_FAR", "POUTLINE", 10},
    {10, "TRANS_BG_FAR", "NORMAL", 20},       {11, "TRANS_BG_MID", "NORMAL", 30},
    {26, "REFR_TIMESTOP", "REFRACTION", 50},  {8, "OPAQUE_PL", "POUTLINE", 100},
    {6, "PE_OUTLINE", "PE_OUTLINE", 1000},    {3, "TRANSPARENT", "NORMAL", 2000},
    {12, "TRANS_EFF", "NORMAL", 2100},        {1, "REDUCTION", "REDUCTION", 3000},
    {16, "REDUCTION2", "REDUCTION2", 3050},   {13, "TRANS_EFF_NEAR", "NORMAL", 3100},
    {14, "REFRACTION", "REFRACTION", 3200},   {5, "BLUR", "BLUR", 4000},
    {23, "POSTEFFECT", "POSTEFFECT", 4500},   {15, "SPRITE", "NORMAL", 5000},
};

constexpr kxGameDrawEnv::LayerRow kUiLayers[] = {
    {1, "UI_SPRITE_BG", "NORMAL", 0}, {2, "UI_MODEL_OPAQUE", "POUTLINE", 0}, {3, "UI_MODEL", "NORMAL", 1},
    {15, "UI_SPRITE", "NORMAL", 2},   {12, "UI_TRANS_EFF", "NORMAL", 3},     {13, "UI_OVER_TRANS", "NORMAL", 4},
};

// The layer ids the screens write into their layer reference: both take
// the sprite layer as their secondary id (the colour filters' layer); the
// UI screen's primary id is its model layer, where its texts draw by
// default and its models without a layer of their own, so that a window
// and the text over it sort in one layer. The 3D screen has no primary id.
constexpr int32_t kSecondaryLayer = 15;
constexpr int32_t kUiPrimaryLayer = 3;
constexpr uint32_t kOutlinePlayerLayer = 8;
constexpr uint32_t kUiModelLayers[] = {2, 3};
constexpr float kShadowLightDistance = 10000.0f;
constexpr float kShadowDistances[4] = {1000.0f, 3000.0f, 5000.0f, 10000.0f};

constexpr kxPadVibration kVibrationPresets[] = {
    {400, 0.5f, 0.0f},
    {500, 0.6f, 0.3f},
    {600, 0.7f, 0.6f},
    {1200, 0.7f, 0.6f},
};

template <size_t N>
void Copy(float (&to)[N], const float* from) {
  std::memcpy(to, from, sizeof to);
}

zokxLayer* FindLayer(kxCmnScreen* screen, uint32_t id) {
  zokxLayerSetRef* ref = screen != nullptr ? screen->GetLayerSetRef() : nullptr;
  zokxLayerSelector* selector = ref != nullptr ? ref->GetSelector(id) : nullptr;
  return selector != nullptr ? selector->Select(1.0f) : nullptr;
}

// `threaded`: the layer's nodes may be drawn by the layer workers. Draws of
// one sort key merge in the order the threads took them, so the UI screen,
// whose elements overlap in the order they were made, draws on one thread.
void AddLayers(kxCmnScreen* screen, const kxGameDrawEnv::LayerRow* rows, uint32_t count, int32_t threaded) {
  for (uint32_t i = 0; i < count; ++i)
    screen->AddLayer(rows[i].kind, rows[i].name, rows[i].id, rows[i].sortKey, threaded);
}

// The camera facing nodes turn to: the current camera of the game draw
// environment's current screen.
zokxCamera* CurrentScreenCamera() {
  kxCmnScreenManager* screens = kxGame::GetDrawEnv().GetScreenManager();
  kxCmnScreen* screen = screens != nullptr ? screens->GetCurrentScreen() : nullptr;
  kxCmnCameraTable* table = screen != nullptr ? screen->GetCameraTable() : nullptr;
  return table != nullptr ? table->GetCurrent() : nullptr;
}

float Clamped(float v) { return zokxColor::Clamp(v); }

}  // namespace

uint8_t* kxGameDrawEnv::GetGameLayerFlags(int32_t id) const {
  if (screens_ == nullptr || id < 0) return nullptr;
  zokxLayer* layer = FindLayer(screens_->GetScreen(kGameScreen), static_cast<uint32_t>(id));
  return layer != nullptr ? &layer->flags : nullptr;
}

// ---- pad vibration ------------------------------------------------------------

void SetPadVibration(int32_t pad, const kxPadVibration& vibration) {
  zokxVibration* manager = zokxVibration::Get();
  if (manager == nullptr) return;
  manager->Start(pad, zokxVibrationRequest{vibration.duration, vibration.strength1, vibration.strength2});
}

void StopPadVibration(int32_t pad) {
  if (zokxVibration* manager = zokxVibration::Get()) manager->Stop(pad);
}

void SetPadVibrationPreset(int32_t pad, int32_t preset) {
  if (preset < 0 || preset >= static_cast<int32_t>(sizeof kVibrationPresets / sizeof kVibrationPresets[0])) return;
  SetPadVibration(pad, kVibrationPresets[preset]);
}

// ---- construction, build, destroy ------------------------------------------------

const kxGameDrawEnv::LayerRow* kxGameDrawEnv::GetLayerTable(int32_t screen, uint32_t* count) {
  if (screen == kUiScreen) {
    *count = static_cast<uint32_t>(sizeof kUiLayers / sizeof kUiLayers[0]);
    return kUiLayers;
  }
  *count = static_cast<uint32_t>(sizeof kGameLayers / sizeof kGameLayers[0]);
  return kGameLayers;
}

kxGameDrawEnv::kxGameDrawEnv() {
  lights_.ambientLevel = 1.0f;
  lights_.blendFactor = 0.0f;
}

kxGameDrawEnv::~kxGameDrawEnv() {
  lights_.Release();
  lock_.Disable();
}

void kxGameDrawEnv::BuildScreens() {
  screens_ = kxNew<kxCmnScreenManager>();
  if (screens_ == nullptr) return;
  // The screens hold exactly the game's layer tables: they are created over
  // an empty table and get their rows below.
  static zokxRenderLayerTable empty;
  zokxRenderLayerTable* current = zokxGetCurrentRenderLayerTable();
  zokxSetCurrentRenderLayerTable(&empty);
  screens_->Create(kScreenCount);
  zokxSetCurrentRenderLayerTable(current);

  const float width = viewports_[0].width, height = viewports_[0].height;
  if (kxCmnScreen* game = screens_->GetScreen(kGameScreen)) {
    uint32_t count = 0;
    const LayerRow* rows = GetLayerTable(kGameScreen, &count);
    AddLayers(game, rows, count, 1);
    game->SetDrawParam1(kSecondaryLayer);
    game->AddLayerSelector(0, "SEL_POUTLINE", "SEL_OPACITY", "OPAQUE,TRANSPARENT");
    // The fighters' opaque layer marks the stencil where they draw.
    if (zokxLayer* layer = FindLayer(game, kOutlinePlayerLayer)) layer->stencilMarkSwitch = 1;
  }
  viewports_[kGameScreen] = {0, 0, width, height, kGameNearPlane, kFarPlane};
  ResetZRange(kGameScreen);
  if (kxCmnScreen* ui = screens_->GetScreen(kUiScreen)) {
    uint32_t count = 0;
    const LayerRow* rows = GetLayerTable(kUiScreen, &count);
    AddLayers(ui, rows, count, 0);
    ui->SetDrawParam0(kUiPrimaryLayer);
    ui->SetDrawParam1(kSecondaryLayer);
    // The interface's model layers sample a copy of the scene's mask plane.
    for (uint32_t id : kUiModelLayers)
      if (zokxLayer* layer = FindLayer(ui, id)) layer->sceneCopySwitch = 1;
  }
  viewports_[kUiScreen] = {0, 0, width, height, kUiNearPlane, kFarPlane};
  if (kxCmnCameraTable* table = screens_->GetCameraTable(kUiScreen)) table->Set(0, kxNew<kxCameraOperatorDisp>());
}

void kxGameDrawEnv::Build() {
  if (IsBuilt()) return;
  zokxReductionBuffer::Create();
  zokxSetTransparentMaskSwitch(1);

  zokxSystem* system = zokxSystem::Get();
  const float width = system != nullptr ? static_cast<float>(static_cast<uint16_t>(system->GetScreenWidth())) : 0.0f;
  const float height = system != nullptr ? static_cast<float>(static_cast<uint16_t>(system->GetScreenHeight())) : 0.0f;
  viewports_[0].width = viewports_[1].width = width;
  viewports_[0].height = viewports_[1].height = height;
  BuildScreens();

  if (system != nullptr) system->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  zokxPostEffectManager::GetInstance()->motionBlurOn = 1;

  defaults_.glareEnabled = 1;
  defaults_.glareA = 0.5f;
  defaults_.glareB = 0.5f;
  defaults_.glareC = 3.0f;
  for (int32_t screen = 0; screen < kScreenCount; ++screen) {
    kxScreenParams& p = params_[screen];
    drawValue_[screen].value = 0.0f;
    p.fog = kxFogParams{};
    InitShadow(screen);
    p.glare = kxGlareParams{1, 0.5f, 0.5f, 3.0f};
    p.softFocus = kxSoftFocusParams{};
    p.dof = kxDofParams{};
    p.blur = kxBlurParams{};
    p.colorConvert = kxColorConvertParams{};
    p.omb = 1;
    layerSetSelection_[screen] = 1;
  }

  emptiedSnapshots_.clear();
  snapshots_.clear();
  lights_.InstallLightSets();
  lock_.Enable();
  ClearLights();
  SetLightBlendFactor(0.0f);
  SetBrightnessRate(1.0f);

  zokxTransformNode::SetCameraSource(&CurrentScreenCamera);
  if (kxCmnScreenManager* screens = screens_) SetGameScreenManager(screens);
  if (system != nullptr) {
    resizeNode_ = system->AddResizeCallback(&kxGameDrawEnv::OnResize, this);
    resizeRegistered_ = true;
  }
}

void kxGameDrawEnv::Destroy() {
  ClearLights();
  lock_.Lock();
  lights_.Release();
  lock_.Unlock();
  lock_.Disable();
  emptiedSnapshots_.clear();
  snapshots_.clear();
  if (GetGameScreenManager() == screens_) SetGameScreenManager(nullptr);
  zokxTransformNode::SetCameraSource(nullptr);
  if (screens_ != nullptr) {
    // The camera tables leave their operators to their owner.
    for (int32_t screen = 0; screen < kScreenCount; ++screen)
      if (kxCmnCameraTable* table = screens_->GetCameraTable(static_cast<uint32_t>(screen))) table->DeleteAll();
    screens_->Destroy();
    kxDelete(screens_);
    screens_ = nullptr;
  }
  screenDrawEnv_[0] = screenDrawEnv_[1] = nullptr;
  zokxSetTransparentMaskSwitch(0);
  zokxReductionBuffer::Destroy();
  if (resizeRegistered_) {
    if (zokxSystem* system = zokxSystem::Get()) system->RemoveResizeCallback(resizeNode_);
    resizeRegistered_ = false;
  }
}

void kxGameDrawEnv::OnResize(void* self) {
  auto* env = static_cast<kxGameDrawEnv*>(self);
  const zokxSystem* system = zokxSystem::Get();
  if (env == nullptr || system == nullptr) return;
  const uint16_t w = static_cast<uint16_t>(system->GetScreenWidth());
  const uint16_t h = static_cast<uint16_t>(system->GetScreenHeight());
  for (int32_t screen = 0; screen < kScreenCount; ++screen) {
    Viewport& v = env->viewports_[screen];
    v.width = static_cast<float>(w);
    v.height = static_cast<float>(h);
    if (kxCmnScreen* s = env->screens_ != nullptr ? env->screens_->GetScreen(static_cast<uint32_t>(screen)) : nullptr)
      s->SetViewport(0, 0, v.width, v.height, v.nearPlane, v.farPlane);
  }
  kxCmnCameraTable* table = env->screens_ != nullptr ? env->screens_->GetCameraTable(kUiScreen) : nullptr;
  kxCmnCameraOperator* camera = table != nullptr ? table->Get(0) : nullptr;
  if (auto* display = IsKindOf<kxCameraOperatorDisp>(camera)) display->Layout(w, h);
}

// ---- screens ---------------------------------------------------------------------

void kxGameDrawEnv::BeginScreen(int32_t screen) {
  if (screens_ == nullptr || !Valid(screen)) return;
  screens_->SetCurrent(screen);
  const int32_t index = screens_->GetCurrent();
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  // Each thread draws one screen at a time: the references of a screen
  // begun earlier on this thread (or copied from the dispatching thread)
  // go.
  if (env != nullptr) env->ClearLayerRefs();
  kxCmnScreen* current = screens_->GetScreen(static_cast<uint32_t>(index));
  if (current != nullptr) {
    const Viewport& v = viewports_[index];
    current->SetViewport(v.x, v.y, v.width, v.height, v.nearPlane, v.farPlane);
    current->ApplyCamera();
    current->PushViewport(env);
  }
  lock_.Lock();
  kxCmnCameraTable* table = current != nullptr ? current->GetCameraTable() : nullptr;
  if (const kxCmnCamera* camera = table != nullptr ? table->GetCurrent() : nullptr)
    lights_.UpdateDistances(camera->eye);
  lock_.Unlock();

  if (index == kGameScreen) ApplyGameScreenParams();

  if (env != nullptr) {
    env->PushScope();
    env->PushParam(kDrawValueEntry, &drawValue_[index]);
    const kxFogParams& fog = params_[index].fog;
    zokxDrawEnvParam& record = fogRecord_[index];
    if (fog.enabled == 0) {
      const float rate = GetBrightnessRate();
      record.SetVector(Clamped(defaults_.fogColor[0] * rate), Clamped(defaults_.fogColor[1] * rate),
                       Clamped(defaults_.fogColor[2] * rate));
      record.fourth = Clamped(defaults_.fogColor[3] * rate);
      record.SetValue1(defaults_.fogValues[0]);
      record.SetValue2(defaults_.fogValues[1]);
      record.SetValue3(defaults_.fogValues[2]);
    } else {
      record.SetVector(fog.color[0], fog.color[1], fog.color[2]);
      record.fourth = fog.color[3];
      record.SetValue1(fog.value1);
      record.SetValue2(fog.value2);
      record.SetValue3(fog.value3);
    }
    env->PushDrawParam(&record);
  }
  lock_.Lock();
  if (index == kUiScreen) {
    lights_.PushUiLightSets();
  } else {
    lights_.PushGameLightSets();
  }
  lights_.Update(LightDefaults());
  lock_.Unlock();

  if (env != nullptr) {
    // The filters draw inside the screen's sprite layer, over the scene.
    if (zokxColorFilterManager* filters = env->GetColorFilterManager()) {
      filters->disabled = 0;
      filters->SetLayerId(kSecondaryLayer);
    }
  }
  if (GetScreenSetting().motionBlur == 0) zokxPostEffectManager::GetInstance()->motionBlurOn = 0;
  if (env != nullptr) env->PushIntParam(static_cast<uint32_t>(layerSetSelection_[index]));
  screenDrawEnv_[index] = env;
}

void kxGameDrawEnv::EndScreen(int32_t screen) {
  if (screens_ == nullptr || !Valid(screen)) return;
  kxCmnScreen* current = screens_->GetScreen(static_cast<uint32_t>(screen));
  zokxDrawEnv* env = screenDrawEnv_[screen];
  zorxSetRenderLock(1);
  // The screen's layer set draws what the frame queued on its layers, and its
  // view keeps this frame's matrices for the next.
  if (current != nullptr) current->FinishFrame();
  if (env != nullptr) env->PopScope();
  if (current != nullptr) current->PopViewport(env);
  zorxSetRenderLock(0);
  screenDrawEnv_[screen] = nullptr;
  if (const zokxSystem* system = zokxSystem::Get())
    zorxSetViewport(0, 0, static_cast<float>(system->GetScreenWidth()), static_cast<float>(system->GetScreenHeight()),
                    0.0f, 1.0f);
}

cmnLightDefaults kxGameDrawEnv::LightDefaults() const {
  cmnLightDefaults d;
  const kxScreenParamDefaults& b = defaults_;
  d.ambient = zokxColor(b.ambient[0], b.ambient[1], b.ambient[2], b.ambient[3]);
  d.ambient2 = zokxColor(b.ambient2[0], b.ambient2[1], b.ambient2[2], b.ambient2[3]);
  d.ambient3 = zokxColor(b.ambient3[0], b.ambient3[1], b.ambient3[2], b.ambient3[3]);
  d.lightColor = zokxColor(b.lightColor[0], b.lightColor[1], b.lightColor[2], b.lightColor[3]);
  d.lightColor2 = zokxColor(b.lightColor2[0], b.lightColor2[1], b.lightColor2[2], b.lightColor2[3]);
  d.direction = zokxVector3(b.lightDirection[0], b.lightDirection[1], b.lightDirection[2]);
  return d;
}

void kxGameDrawEnv::ApplyGameScreenParams() {
  const kxScreenParams& p = params_[kGameScreen];
  if (zokxShadowProjection* shadows = zokxShadowProjection::GetInstance()) {
    shadows->SetEnabled(p.shadow.enabled);
    shadows->SetShadowColor(p.shadow.vector);
    for (int32_t i = 0; i < 4; ++i) shadows->SetCascadeValue(i, p.shadow.cascadeValues[i]);
    shadows->SetSplits(p.shadow.distances);
    shadows->SetLight(zokxVector3(p.shadow.direction[0], p.shadow.direction[1], p.shadow.direction[2]),
                      kShadowLightDistance);
  }

  zokxPostEffectManager* post = zokxPostEffectManager::GetInstance();
  post->glareOn = p.glare.enabled;
  post->SetParam(0, p.glare.a);
  post->SetParam(1, p.glare.b);
  post->SetParam(2, p.glare.c);
  post->dofOn = p.dof.enabled;
  for (int32_t i = 0; i < 5; ++i) post->SetParam(3 + i, p.dof.values[i]);
  post->softFocusOn = p.softFocus.enabled;
  post->SetParam(8, p.softFocus.value);
  post->blurOn = p.blur.enabled;
  post->SetParam(12, p.blur.mode);
  post->SetParam(13, p.blur.x);
  post->SetParam(14, p.blur.y);
  post->SetParam(15, p.blur.value2);
  post->SetParam(16, p.blur.value3);
  post->SetParam(17, p.blur.value1);
  post->colorConvertOn = p.colorConvert.enabled;
  post->SetParam(18, p.colorConvert.mode);
  post->SetParam(19, p.colorConvert.value1);
  post->SetParam(20, p.colorConvert.value2);
  post->SetParam(21, p.colorConvert.value3);
  const kxSunShaftsParams& sun = p.sunShafts;
  post->sunShaftsOn = sun.enabled;
  post->SetParam(22, sun.value1);
  post->SetParam(23, sun.value2);
  post->SetParam(24, sun.value3);
  for (int32_t i = 0; i < 4; ++i) post->SetParam(25 + i, sun.color[i]);
  post->SetParam(29, sun.value4);
  post->SetParam(30, sun.value5);
  for (int32_t i = 0; i < 3; ++i) post->SetParam(31 + i, sun.position[i]);
  post->brightnessContrastOn = p.bcAdjust.enabled;
  post->SetParam(46, p.bcAdjust.brightness);
  post->SetParam(47, p.bcAdjust.contrast);
  post->colorMaskOn = p.colorMask.enabled;
  post->SetParam(48, p.colorMask.value1);
  post->SetParam(49, p.colorMask.value2);
  for (int32_t i = 0; i < 4; ++i) post->SetParam(50 + i, p.colorMask.color[i]);
  post->stepConvertOn = p.stepConv.enabled;
  post->SetParam(54, p.stepConv.value1);
  post->SetParam(55, p.stepConv.value2);
  for (int32_t i = 0; i < 4; ++i) post->SetParam(56 + i, p.stepConv.vector1[i]);
  for (int32_t i = 0; i < 4; ++i) post->SetParam(60 + i, p.stepConv.vector2[i]);
  post->motionBlurOn = p.omb;

  // The five filters kxGame::Initialize creates: the radial and the
  // directional ones take the two records of their kind in list order, the
  // first noise filter the first noise record.
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  zokxColorFilterManager* filters = env != nullptr ? env->GetColorFilterManager() : nullptr;
  if (filters == nullptr) return;
  int32_t radial = 0, directional = 0, noise = 0;
  for (uint32_t i = 0; i < filters->GetCount(); ++i) {
    zokxColorFilter* filter = filters->GetAt(i);
    if (filter == nullptr) continue;
    if (filter->kind == 1 && radial < kxScreenParams::kFilterSlots) {
      const kxRadialFilterParams& r = p.radialFilters[radial++];
      auto* f = static_cast<zokxColorFilterRadial*>(filter);
      f->drawSwitch = r.enabled;
      f->SetBlendMode(r.blendMode);
      f->SetColors(r.colors[0], r.colors[1], r.colors[2]);
      f->SetCenter(r.center[0], r.center[1]);
      f->SetThreshold(r.threshold);
      f->SetSize(r.size[0], r.size[1]);
    } else if (filter->kind == 2 && directional < kxScreenParams::kFilterSlots) {
      const kxDirectionalFilterParams& d = p.directionalFilters[directional++];
      auto* f = static_cast<zokxColorFilterLinear*>(filter);
      f->drawSwitch = d.enabled;
      f->SetBlendMode(d.blendMode);
      f->SetColors(d.colors[0], d.colors[1], d.colors[2]);
      f->SetCenter(d.direction[0], d.direction[1]);
      f->SetThreshold(d.threshold);
    } else if (filter->kind == 3 && noise < 1) {
      const kxNoiseFilterParams& n = p.noiseFilters[noise++];
      auto* f = static_cast<zokxColorFilterNoise*>(filter);
      f->drawSwitch = n.enabled;
      f->SetColor(n.color[0], n.color[1], n.color[2], n.color[3]);
    }
  }
}

// ---- lights ----------------------------------------------------------------------

void kxGameDrawEnv::AddLight(zokxLight* light, int32_t mask) {
  if (light == nullptr) return;
  lock_.Lock();
  switch (light->kind) {
    case 1: lights_.AddAmbient(light, mask); break;
    case 2: lights_.AddDirectional(light, mask); break;
    case 3: lights_.AddPoint(light, mask); break;
    default: break;
  }
  lock_.Unlock();
}

void kxGameDrawEnv::RemoveLight(zokxLight* light) {
  if (light == nullptr) return;
  lock_.Lock();
  switch (light->kind) {
    case 1: lights_.RemoveAmbient(light); break;
    case 2: lights_.RemoveDirectional(light); break;
    case 3: lights_.RemovePoint(light); break;
    default: break;
  }
  lock_.Unlock();
}

void kxGameDrawEnv::ClearLights() {
  lock_.Lock();
  lights_.ClearLights();
  lock_.Unlock();
}

void kxGameDrawEnv::GetLightOverride(int32_t& on, zokxVector3& direction) {
  lock_.Lock();
  on = lights_.directionOverride;
  direction = lights_.overrideDirection;
  lock_.Unlock();
}

void kxGameDrawEnv::SetLightOverride(int32_t on, const zokxVector3& direction) {
  lock_.Lock();
  lights_.directionOverride = on;
  lights_.overrideDirection = direction;
  lock_.Unlock();
}

void kxGameDrawEnv::SetBrightnessRate(float rate) {
  lock_.Lock();
  lights_.ambientLevel = rate;
  lock_.Unlock();
}

float kxGameDrawEnv::GetBrightnessRate() {
  lock_.Lock();
  const float rate = lights_.ambientLevel;
  lock_.Unlock();
  return rate;
}

void kxGameDrawEnv::SetLightBlendFactor(float factor) {
  lock_.Lock();
  lights_.blendFactor = factor;
  lock_.Unlock();
}

float kxGameDrawEnv::GetLightBlendFactor() {
  lock_.Lock();
  const float factor = lights_.blendFactor;
  lock_.Unlock();
  return factor;
}

// ---- snapshots and defaults --------------------------------------------------------

void kxGameDrawEnv::PushParams() {
  Snapshot s;
  for (int32_t i = 0; i < kScreenCount; ++i) {
    const kxScreenParams& p = params_[i];
    s.screens[i] = {p.omb, p.shadow, p.glare, p.softFocus, p.dof, p.blur, p.colorConvert, p.fog};
  }
  snapshots_.push_back(s);
}

void kxGameDrawEnv::PopParams(uint32_t depth) {
  while (snapshots_.size() > depth) {
    const Snapshot& s = snapshots_.back();
    for (int32_t i = 0; i < kScreenCount; ++i) {
      kxScreenParams& p = params_[i];
      const Snapshot::Screen& from = s.screens[i];
      p.omb = from.omb;
      p.shadow = from.shadow;
      p.glare = from.glare;
      p.softFocus = from.softFocus;
      p.dof = from.dof;
      p.blur = from.blur;
      p.colorConvert = from.colorConvert;
      p.fog = from.fog;
    }
    snapshots_.pop_back();
  }
}

void kxGameDrawEnv::SetParamDefaults(const kxScreenParamDefaults& block, int32_t takeColorConvert) {
  const kxScreenParamDefaults kept = defaults_;
  defaults_ = block;
  defaults_.glareEnabled = kept.glareEnabled;
  defaults_.glareA = kept.glareA;
  defaults_.glareB = kept.glareB;
  defaults_.glareC = kept.glareC;
  if (takeColorConvert == 0) {
    defaults_.colorConvertEnabled = kept.colorConvertEnabled;
    defaults_.colorConvertValue1 = kept.colorConvertValue1;
    defaults_.colorConvertValue2 = kept.colorConvertValue2;
    defaults_.colorConvertValue3 = kept.colorConvertValue3;
  }
}

void kxGameDrawEnv::ResetDrawValue(int32_t screen) { drawValue_[Index(screen)].value = defaults_.drawValue; }

// ---- groups ----------------------------------------------------------------------

void kxGameDrawEnv::SetDofEnabled(int32_t screen, int32_t on) { params_[Index(screen)].dof.enabled = on; }
void kxGameDrawEnv::SetDof(int32_t screen, const float values[5]) { Copy(params_[Index(screen)].dof.values, values); }
void kxGameDrawEnv::ResetDof(int32_t screen) {
  kxDofParams& d = params_[Index(screen)].dof;
  d.enabled = defaults_.dofEnabled;
  Copy(d.values, defaults_.dofValues);
}

void kxGameDrawEnv::SetBlurEnabled(int32_t screen, int32_t on) { params_[Index(screen)].blur.enabled = on; }
void kxGameDrawEnv::SetBlur(int32_t screen, int32_t mode, float x, float y, float value1, float value2, float value3) {
  kxBlurParams& b = params_[Index(screen)].blur;
  b.mode = static_cast<float>(mode);
  b.x = x;
  b.y = y;
  b.value1 = value1;
  b.value2 = value2;
  b.value3 = value3;
}
void kxGameDrawEnv::SetBlurAtScreenPoint(int32_t screen, float px, float py, float value1, float value2, float value3) {
  const zokxSystem* system = zokxSystem::Get();
  const float w = system != nullptr ? static_cast<float>(system->GetScreenWidth()) : 0.0f;
  const float h = system != nullptr ? static_cast<float>(system->GetScreenHeight()) : 0.0f;
  if (w <= 0.0f || h <= 0.0f) return;
  const float x = (px - w / 2) * 50.0f / (w / 2) + 50.0f;
  const float y = (py - h / 2) * 50.0f / (h / 2) + 50.0f;
  SetBlur(screen, 0, x, y, value1, value2, value3);
  SetBlurEnabled(screen, 1);
}
void kxGameDrawEnv::ResetBlur(int32_t screen) { params_[Index(screen)].blur = kxBlurParams{}; }

void kxGameDrawEnv::SetSoftFocusEnabled(int32_t screen, int32_t on) { params_[Index(screen)].softFocus.enabled = on; }
void kxGameDrawEnv::SetSoftFocus(int32_t screen, float value) { params_[Index(screen)].softFocus.value = value; }
void kxGameDrawEnv::ResetSoftFocus(int32_t screen) {
  params_[Index(screen)].softFocus = {defaults_.softFocusEnabled, defaults_.softFocusValue};
}

void kxGameDrawEnv::SetGlareEnabled(int32_t screen, int32_t on) { params_[Index(screen)].glare.enabled = on; }
void kxGameDrawEnv::SetGlare(int32_t screen, float a, float b, float c) {
  kxGlareParams& g = params_[Index(screen)].glare;
  g.a = a;
  g.b = b;
  g.c = c;
}
void kxGameDrawEnv::ResetGlare(int32_t screen) {
  params_[Index(screen)].glare = {defaults_.glareEnabled, defaults_.glareA, defaults_.glareB, defaults_.glareC};
}

void kxGameDrawEnv::SetPostEffectFlag(int32_t screen, int32_t on) {
  params_[Index(screen)].omb = on;
  zokxPostEffectManager::GetInstance()->motionBlurOn = on;
}
void kxGameDrawEnv::ResetOmb(int32_t screen) { params_[Index(screen)].omb = 1; }

void kxGameDrawEnv::SetColorConvertEnabled(int32_t screen, int32_t on) {
  params_[Index(screen)].colorConvert.enabled = on;
}
void kxGameDrawEnv::SetColorConvert(int32_t screen, int32_t mode, float value1, float value2, float value3) {
  kxColorConvertParams& c = params_[Index(screen)].colorConvert;
  c.mode = static_cast<float>(mode);
  c.value1 = value1;
  c.value2 = mode >= 3 ? value2 : 0.0f;
  c.value3 = mode >= 3 ? value3 : 0.0f;
}
void kxGameDrawEnv::ResetColorConvert(int32_t screen) {
  params_[Index(screen)].colorConvert = {defaults_.colorConvertEnabled, 3.0f, defaults_.colorConvertValue1,
                                         defaults_.colorConvertValue2, defaults_.colorConvertValue3};
}

void kxGameDrawEnv::SetFog(int32_t screen, const float color[4], float value1, float value2, float value3) {
  kxFogParams& f = params_[Index(screen)].fog;
  Copy(f.color, color);
  f.value1 = value1;
  f.value2 = value2;
  f.value3 = value3;
  f.enabled = 1;
}
void kxGameDrawEnv::ResetFog(int32_t screen) {
  kxFogParams& f = params_[Index(screen)].fog;
  f.mode = defaults_.fogMode;
  f.enabled = 0;
  Copy(f.color, defaults_.fogColor);
  f.value1 = defaults_.fogValues[0];
  f.value2 = defaults_.fogValues[1];
  f.value3 = defaults_.fogValues[2];
}

void kxGameDrawEnv::SetShadowEnabled(int32_t screen, int32_t on) { params_[Index(screen)].shadow.enabled = on; }
void kxGameDrawEnv::SetShadowVector(int32_t screen, const float vector[4]) {
  Copy(params_[Index(screen)].shadow.vector, vector);
}
void kxGameDrawEnv::SetShadowDistances(int32_t screen, const float distances[4]) {
  Copy(params_[Index(screen)].shadow.distances, distances);
}
void kxGameDrawEnv::SetShadowDirection(int32_t screen, const float direction[3]) {
  Copy(params_[Index(screen)].shadow.direction, direction);
}
void kxGameDrawEnv::ResetShadowVector(int32_t screen) {
  Copy(params_[Index(screen)].shadow.vector, defaults_.shadowVector);
}
void kxGameDrawEnv::ResetShadowDistances(int32_t screen) {
  Copy(params_[Index(screen)].shadow.distances, kShadowDistances);
}
void kxGameDrawEnv::ResetShadowDirection(int32_t screen) {
  Copy(params_[Index(screen)].shadow.direction, defaults_.lightDirection);
}
void kxGameDrawEnv::ResetShadow(int32_t screen) {
  params_[Index(screen)].shadow.enabled = defaults_.shadowEnabled;
  ResetShadowVector(screen);
  ResetShadowDistances(screen);
  ResetShadowDirection(screen);
}
void kxGameDrawEnv::InitShadow(int32_t screen) {
  kxShadowParams& s = params_[Index(screen)].shadow;
  s = kxShadowParams{};
  s.enabled = 1;
  Copy(s.distances, shadowDistances_);
  s.cascadeCount = 4;
  const zokxShadowProjection* shadows = zokxShadowProjection::GetInstance();
  for (int32_t i = 0; i < 4; ++i)
    s.cascadeValues[i] =
        shadows != nullptr ? shadows->GetCascadeValue(i) : zokxShadowProjection::GetDefaultCascadeValue(i);
}

void kxGameDrawEnv::SetAntialias(int32_t screen, float value) { params_[Index(screen)].antialias = {1, value}; }
void kxGameDrawEnv::ResetAntialias(int32_t screen) { params_[Index(screen)].antialias = kxAntialiasParams{}; }

void kxGameDrawEnv::SetRadialFilterEnabled(int32_t screen, int32_t slot, int32_t on) {
  if (!Valid(screen) || slot < 0 || slot >= kxScreenParams::kFilterSlots) return;
  params_[screen].radialFilters[slot].enabled = on;
}
void kxGameDrawEnv::SetRadialFilter(int32_t screen, int32_t slot, const float center[2], const float colors[3][4],
                                    float threshold, const float size[2], int32_t blendMode) {
  if (!Valid(screen) || slot < 0 || slot >= kxScreenParams::kFilterSlots) return;
  kxRadialFilterParams& r = params_[screen].radialFilters[slot];
  Copy(r.center, center);
  for (int32_t i = 0; i < 3; ++i) Copy(r.colors[i], colors[i]);
  r.threshold = threshold;
  Copy(r.size, size);
  r.blendMode = blendMode;
}
void kxGameDrawEnv::ResetRadialFilter(int32_t screen, int32_t slot) {
  if (!Valid(screen) || slot < 0 || slot >= kxScreenParams::kFilterSlots) return;
  params_[screen].radialFilters[slot] = kxRadialFilterParams{};
}
void kxGameDrawEnv::SetDirectionalFilterEnabled(int32_t screen, int32_t slot, int32_t on) {
  if (!Valid(screen) || slot < 0 || slot >= kxScreenParams::kFilterSlots) return;
  params_[screen].directionalFilters[slot].enabled = on;
}
void kxGameDrawEnv::SetDirectionalFilter(int32_t screen, int32_t slot, const float direction[2],
                                         const float colors[3][4], float threshold, int32_t blendMode) {
  if (!Valid(screen) || slot < 0 || slot >= kxScreenParams::kFilterSlots) return;
  kxDirectionalFilterParams& d = params_[screen].directionalFilters[slot];
  Copy(d.direction, direction);
  for (int32_t i = 0; i < 3; ++i) Copy(d.colors[i], colors[i]);
  d.threshold = threshold;
  d.blendMode = blendMode;
}
void kxGameDrawEnv::ResetDirectionalFilter(int32_t screen, int32_t slot) {
  if (!Valid(screen) || slot < 0 || slot >= kxScreenParams::kFilterSlots) return;
  params_[screen].directionalFilters[slot] = kxDirectionalFilterParams{};
}
void kxGameDrawEnv::SetNoiseFilterEnabled(int32_t screen, int32_t slot, int32_t on) {
  if (!Valid(screen) || slot < 0 || slot >= kxScreenParams::kFilterSlots) return;
  params_[screen].noiseFilters[slot].enabled = on;
}
void kxGameDrawEnv::SetNoiseFilter(int32_t screen, int32_t slot, const float color[4]) {
  if (!Valid(screen) || slot < 0 || slot >= kxScreenParams::kFilterSlots) return;
  Copy(params_[screen].noiseFilters[slot].color, color);
}
void kxGameDrawEnv::ResetNoiseFilter(int32_t screen, int32_t slot) {
  if (!Valid(screen) || slot < 0 || slot >= kxScreenParams::kFilterSlots) return;
  params_[screen].noiseFilters[slot] = kxNoiseFilterParams{};
}

namespace {
void FillSunShafts(kxSunShaftsParams& s, float value1, float value2, float value3, const float position[3],
                   const float color[4], float value4, float value5) {
  s.enabled = 1;
  s.value1 = value1;
  s.value2 = value2;
  s.value3 = value3;
  Copy(s.position, position);
  Copy(s.color, color);
  s.value4 = value4;
  s.value5 = value5;
}
}  // namespace

void kxGameDrawEnv::SetSunShafts(int32_t screen, float value1, float value2, float value3, const float position[3],
                                 const float color[4], float value4, float value5) {
  if (Valid(screen)) FillSunShafts(params_[screen].sunShafts, value1, value2, value3, position, color, value4, value5);
}
void kxGameDrawEnv::SetSunShaftsSub(int32_t screen, float value1, float value2, float value3, const float position[3],
                                    const float color[4], float value4, float value5) {
  if (Valid(screen))
    FillSunShafts(params_[screen].sunShaftsSub, value1, value2, value3, position, color, value4, value5);
}
void kxGameDrawEnv::ResetSunShafts(int32_t screen) {
  if (Valid(screen)) params_[screen].sunShafts = kxSunShaftsParams{};
}
void kxGameDrawEnv::ResetSunShaftsSub(int32_t screen) {
  if (Valid(screen)) params_[screen].sunShaftsSub = kxSunShaftsParams{};
}

void kxGameDrawEnv::SetOutline(int32_t screen, float width, const float color[4]) {
  if (!Valid(screen)) return;
  params_[screen].outline.width = width;
  Copy(params_[screen].outline.color, color);
}
void kxGameDrawEnv::ResetOutline(int32_t screen) {
  if (Valid(screen)) params_[screen].outline = kxOutlineParams{{0, 0, 0, 0}, 1.0f};
}
void kxGameDrawEnv::SetOutlineGlare(int32_t screen, int32_t mode, float value) {
  if (Valid(screen)) params_[screen].outlineGlare = {mode, value};
}
void kxGameDrawEnv::ResetOutlineGlare(int32_t screen) {
  if (Valid(screen)) params_[screen].outlineGlare = kxOutlineGlareParams{};
}

void kxGameDrawEnv::SetBcAdjustEnabled(int32_t screen, int32_t on) {
  if (Valid(screen)) params_[screen].bcAdjust.enabled = on;
}
void kxGameDrawEnv::SetBrightness(int32_t screen, float brightness) {
  if (Valid(screen)) params_[screen].bcAdjust.brightness = brightness;
}
void kxGameDrawEnv::SetContrast(int32_t screen, float contrast) {
  if (Valid(screen)) params_[screen].bcAdjust.contrast = contrast;
}
void kxGameDrawEnv::ResetBcAdjustments(int32_t screen) {
  if (Valid(screen)) params_[screen].bcAdjust = {0, 0.0f, 1.0f};
}

void kxGameDrawEnv::SetColorMaskEnabled(int32_t screen, int32_t on) {
  if (Valid(screen)) params_[screen].colorMask.enabled = on;
}
void kxGameDrawEnv::SetColorMaskColor(int32_t screen, const float color[4]) {
  if (Valid(screen)) Copy(params_[screen].colorMask.color, color);
}
void kxGameDrawEnv::SetColorMaskValue1(int32_t screen, float value) {
  if (Valid(screen)) params_[screen].colorMask.value1 = value;
}
void kxGameDrawEnv::SetColorMaskValue2(int32_t screen, float value) {
  if (Valid(screen)) params_[screen].colorMask.value2 = value;
}
void kxGameDrawEnv::ResetColorMask(int32_t screen) {
  if (!Valid(screen)) return;
  params_[screen].colorMask = kxColorMaskParams{};
  params_[screen].colorMask.value2 = 1.0f;
}

void kxGameDrawEnv::SetStepConvEnabled(int32_t screen, int32_t on) {
  if (Valid(screen)) params_[screen].stepConv.enabled = on;
}
void kxGameDrawEnv::SetStepConvValue1(int32_t screen, float value) {
  if (Valid(screen)) params_[screen].stepConv.value1 = value;
}
void kxGameDrawEnv::SetStepConvValue2(int32_t screen, float value) {
  if (Valid(screen)) params_[screen].stepConv.value2 = value;
}
void kxGameDrawEnv::SetStepConvVector1(int32_t screen, const float vector[4]) {
  if (Valid(screen)) Copy(params_[screen].stepConv.vector1, vector);
}
void kxGameDrawEnv::SetStepConvVector2(int32_t screen, const float vector[4]) {
  if (Valid(screen)) Copy(params_[screen].stepConv.vector2, vector);
}
void kxGameDrawEnv::ResetStepConv(int32_t screen) {
  if (!Valid(screen)) return;
  params_[screen].stepConv = kxStepConvParams{};
  params_[screen].stepConv.value2 = 1.0f;
}

void kxGameDrawEnv::SetThermal(int32_t screen, int32_t mode, const float values[12]) {
  if (!Valid(screen)) return;
  params_[screen].thermal.mode = mode;
  Copy(params_[screen].thermal.values, values);
}
void kxGameDrawEnv::ResetThermal(int32_t screen) {
  if (Valid(screen))
    params_[screen].thermal = {0, {1.0f, 0, 1.0f, 0, -0.25f, 1.0f, -0.25f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}};
}
void kxGameDrawEnv::SetThermalDeform(int32_t screen, int32_t mode, const float values[5]) {
  if (!Valid(screen)) return;
  params_[screen].thermalDeform.mode = mode;
  Copy(params_[screen].thermalDeform.values, values);
}
void kxGameDrawEnv::ResetThermalDeform(int32_t screen) {
  if (Valid(screen)) params_[screen].thermalDeform = {0, {1.0f, 0, 1.0f, 0, 0}};
}
void kxGameDrawEnv::SetFisheye(int32_t screen, int32_t mode, const float values[4]) {
  if (!Valid(screen)) return;
  params_[screen].fisheye.mode = mode;
  Copy(params_[screen].fisheye.values, values);
}
void kxGameDrawEnv::ResetFisheye(int32_t screen) {
  if (Valid(screen)) params_[screen].fisheye = {0, {0.5f, 0.5f, 0, 0}};
}
void kxGameDrawEnv::SetFringe(int32_t screen, int32_t mode, const float values[2]) {
  if (!Valid(screen)) return;
  params_[screen].fringe.mode = mode;
  Copy(params_[screen].fringe.values, values);
}
void kxGameDrawEnv::ResetFringe(int32_t screen) {
  if (Valid(screen)) params_[screen].fringe = kxFringeParams{};
}
void kxGameDrawEnv::SetColorCorrection(int32_t screen, int32_t band, int32_t on, const float vectors[3][4]) {
  if (!Valid(screen) || band < 0 || band >= kxScreenParams::kColorCorrectionBands) return;
  kxColorCorrectionParams& c = params_[screen].colorCorrection[band];
  c.enabled = on;
  for (int32_t i = 0; i < 3; ++i) Copy(c.vectors[i], vectors[i]);
}
void kxGameDrawEnv::ResetColorCorrection(int32_t screen, int32_t band) {
  if (!Valid(screen) || band < 0 || band >= kxScreenParams::kColorCorrectionBands) return;
  params_[screen].colorCorrection[band] = {0, {{0, 0, 0, 7.0f}, {0, 0, 0, 7.0f}, {0, 0, 0, 7.0f}}};
}
void kxGameDrawEnv::SetDlOutline(int32_t screen, float value1, float value2) {
  if (Valid(screen)) params_[screen].dlOutline = {{value1, value2}};
}
void kxGameDrawEnv::ResetDlOutline(int32_t screen) {
  if (Valid(screen)) params_[screen].dlOutline = kxDlOutlineParams{};
}
void kxGameDrawEnv::ResetColorParaffin(int32_t screen) {
  if (Valid(screen)) params_[screen].colorParaffin = kxColorParaffinParams{};
}
void kxGameDrawEnv::SetZRange(int32_t screen, float nearPlane, float farPlane) {
  if (Valid(screen)) params_[screen].zRange = {nearPlane, farPlane};
}
void kxGameDrawEnv::ResetZRange(int32_t screen) {
  if (Valid(screen)) params_[screen].zRange = {viewports_[screen].nearPlane, viewports_[screen].farPlane};
}

// ---- the frame tasks' hooks -----------------------------------------------------

void kxInstallDrawEnvHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.beginScreen = [](int32_t screen) { kxGame::GetDrawEnv().BeginScreen(screen); };
  hooks.endScreen = [](int32_t screen) { kxGame::GetDrawEnv().EndScreen(screen); };
  kxSetGameServiceHooks(&hooks);
}
