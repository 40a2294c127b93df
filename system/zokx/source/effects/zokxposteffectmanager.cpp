#include "effects/zokxposteffectmanager.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "effects/zokxlayer.h"
#include "effects/zokxlayerpassops.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxoutlinefilter.h"
#include "effects/zokxpostfilter.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxscreenpass.h"
#include "effects/zokxview.h"
#include "file/zokxfileaccess.h"
#include "file/zokxsysfile.h"
#include "memory/zokxmemory.h"
#include "renderbridge/zorxshader.h"
#include "texture/zokxtexture.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "zokxsystem.h"
#include "file/zokxfilepathcheck.h"

namespace {

constexpr const char* kPackPath = "disc:data/system/zokxPostEffect_dx11.nsh";
constexpr const char* kGradientPath = "disc:data/system/grd00.tex.tgbin";
constexpr const char* kNormalPath = "disc:data/system/nml00.tex.tgbin";
// The same documents by their keys (the device prefix names nothing).
constexpr const char* kGradientKey = "data/system/grd00.tex.tgbin";
constexpr const char* kNormalKey = "data/system/nml00.tex.tgbin";
// Near and far planes of full-screen orthographic passes.
constexpr float kOrthoNear = 1.0f;
constexpr float kOrthoFar = 524288.0f;
// Work textures the passes borrow: kind 0, usage 1.
constexpr uint32_t kWorkUsage = 1;

// What the pack took of video memory.
zokxMemoryUsage g_packUsage;
bool g_packLoaded = false;
zokxList<zokxResizeCallback>::iterator g_resizeNode;
bool g_hasResizeNode = false;
// The texture documents this manager holds a reference to (released only
// then, so that a failed start-up never drops someone else's reference).
bool g_gradientHeld = false;
bool g_normalHeld = false;

struct PackLoad {
  const void* bytes;
  uint32_t size;
  int created;
};

uint32_t RenderWidth() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr && s->GetRenderWidth() != 0 ? s->GetRenderWidth() : static_cast<uint32_t>(zokxViewLogicalWidth());
}
uint32_t RenderHeight() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr && s->GetRenderHeight() != 0 ? s->GetRenderHeight()
                                                   : static_cast<uint32_t>(zokxViewLogicalHeight());
}
// The system's viewport depth range (that of its main view).
void DepthRange(float* minDepth, float* maxDepth) {
  const zokxSystem* s = zokxSystem::Get();
  const zokxView* main = s != nullptr ? s->GetMainView() : nullptr;
  *minDepth = main != nullptr ? main->minDepth : 0.0f;
  *maxDepth = main != nullptr ? main->maxDepth : 1.0f;
}

// The type rounded into 0 .. max by bands of width 1 around each integer;
// a value outside every band (or not a number) leaves the target alone.
void RoundInto(float value, int32_t max, int32_t* target) {
  if (!(value >= -0.5f && value < static_cast<float>(max) + 0.5f)) return;
  *target = static_cast<int32_t>(std::floor(static_cast<double>(value) + 0.5));
}

int32_t TextureIdOf(const char* path, const char* name, bool* held) {
  zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
  const zokxTgbinDocument* document = documents.LoadAndWait(path, false);
  // A failed load keeps its record too, until it is released.
  *held = documents.GetLoadState(path) != zokxTgbinLoadRecord::kNoRecord;
  // A file that is there and does not load, or lacks its texture, is named;
  // the outline pass then goes without both textures.
  const char* shown = zokxShownDataPath(path);
  if (document == nullptr) {
    if (zokxFileExists(path))
      std::fprintf(stderr, "data: %s: damaged: not a whole container; the outlines draw without their textures\n",
                   shown);
    return -1;
  }
  const auto* chunk = static_cast<const zokxChunkTexture*>(document->FindChunk(&zokxChunkTypeTexture, name));
  if (chunk == nullptr)
    std::fprintf(stderr, "data: %s: no texture \"%s\" in the file; the outlines draw without their textures\n", shown,
                 name);
  return chunk != nullptr ? static_cast<int32_t>(chunk->GetId()) : -1;
}

void ReleaseTextures() {
  if (!zokxTgbinDocManager::Get().IsInitialized()) return;
  if (g_gradientHeld) zokxTgbinDocManager::Get().Release(kGradientKey);
  if (g_normalHeld) zokxTgbinDocManager::Get().Release(kNormalKey);
  g_gradientHeld = g_normalHeld = false;
}

// The view and projection in force when a pass starts, put back when it ends.
class SavedMatrices {
 public:
  SavedMatrices() {
    const zokxLayerPassOps& ops = zokxGetLayerPassOps();
    ops.getViewMatrix(view_);
    ops.getProjection(projection_);
  }
  ~SavedMatrices() {
    const zokxLayerPassOps& ops = zokxGetLayerPassOps();
    ops.setViewMatrix(view_);
    ops.setProjection(projection_);
  }
  SavedMatrices(const SavedMatrices&) = delete;
  SavedMatrices& operator=(const SavedMatrices&) = delete;

 private:
  float view_[16];
  float projection_[16];
};

// The pack named as the data folder holds it.
void ReportPackFailure(const char* what) {
  std::fprintf(stderr, "zokx: zokxPostEffectManager::Initialize: \"%s\" %s; post effects are off\n",
               zokxShownDataPath(kPackPath), what);
}

}  // namespace

zokxPostEffectManager* zokxPostEffectManager::GetInstance() {
  static zokxPostEffectManager manager;
  return &manager;
}

bool zokxPostEffectManager::Initialize() {
  zokxPostEffectManager& m = *GetInstance();
  const uint32_t w = RenderWidth(), h = RenderHeight();
  if (m.filterStack_ == nullptr) m.filterStack_ = ZOKX_NEW zokxPostFilterStack();
  m.filterStack_->SetSize(static_cast<int32_t>(w), static_cast<int32_t>(h));

  void* pack = nullptr;
  int64_t size = 0;
  if (!zokxReadSystemFile(kPackPath, &pack, &size) || size <= 0 || size > INT32_MAX) {
    zokxDelete(pack);
    ReportPackFailure("cannot be read");
    return false;
  }
  zokxSystem* system = zokxSystem::Get();
  // A second start-up replaces the group rather than loading it twice.
  if (g_packLoaded) {
    zorxUnloadShaders(zokxPostEffectShaderGroup);
    if (system != nullptr) zokxSystem::SubMemoryUsage(&system->VideoMemory(), g_packUsage, 1);
    g_packLoaded = false;
  }
  PackLoad load{pack, static_cast<uint32_t>(size), 0};
  const auto call = [](void* argument) {
    auto* l = static_cast<PackLoad*>(argument);
    l->created = zorxLoadShaders(l->bytes, l->size, 0, 0, zokxPostEffectShaderGroup);
  };
  g_packUsage = zokxMemoryUsage{};
  if (system != nullptr)
    system->MeasureGpuCall(&g_packUsage, false, call, &load);
  else
    call(&load);
  zokxDelete(pack);
  if (load.created <= 0) {
    ReportPackFailure(load.created == -3 ? "is damaged: its shaders do not match the package's check word"
                                         : "holds no shader that loads");
    return false;
  }
  g_packUsage.count = 1;
  if (system != nullptr) zokxSystem::AddMemoryUsage(&system->VideoMemory(), g_packUsage, 1);
  g_packLoaded = true;

  // Work textures: three full-screen format-1 textures shared with the other
  // passes, then one each of format 3, format 1 and format 3 of our own;
  // each takes video memory only from the first pass that borrows it.
  if (zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance()) {
    const uint32_t count = textures->CountMatching(zokxRenderTexture::kSingle, w, h, 1, kWorkUsage);
    constexpr uint32_t kLazy = zokxRenderTexture::kMadeOnFirstUse;
    for (uint32_t i = count; i < 3; ++i)
      if (zokxRenderTexture* t = textures->CreateTexture(w, h, 1, 0, kWorkUsage, kLazy))
        t->SetResizeCallback(&OnWorkTextureResize, nullptr);
    for (uint32_t format : {3u, 1u, 3u})
      if (zokxRenderTexture* t = textures->CreateTexture(w, h, format, 0, kWorkUsage, kLazy))
        t->SetResizeCallback(&OnWorkTextureResize, nullptr);
  }

  if (system != nullptr) {
    if (g_hasResizeNode) system->RemoveResizeCallback(g_resizeNode);
    g_resizeNode = system->AddResizeCallback(&OnScreenResize, nullptr);
    g_hasResizeNode = true;
  }
  zokxPostFilterStack::SetGlareAreas(w, h);

  m.SetOutlineEnabled(1);
  m.SetParam(9, 0.75f);
  m.SetParam(10, 1500.0f);
  m.SetParam(11, 3000.0f);

  if (zokxTgbinDocManager::Get().IsInitialized()) {
    ReleaseTextures();
    const int32_t gradient = TextureIdOf(kGradientPath, "grd00", &g_gradientHeld);
    const int32_t normal = TextureIdOf(kNormalPath, "nml00", &g_normalHeld);
    if (gradient >= 0 && normal >= 0) {
      m.gradientTextureId_ = gradient;
      m.normalTextureId_ = normal;
    }
  }
  return true;
}

void zokxPostEffectManager::Shutdown() {
  zokxPostEffectManager& m = *GetInstance();
  ReleaseTextures();
  zokxSystem* system = zokxSystem::Get();
  if (g_hasResizeNode && system != nullptr) system->RemoveResizeCallback(g_resizeNode);
  g_hasResizeNode = false;
  if (g_packLoaded) {
    zorxUnloadShaders(zokxPostEffectShaderGroup);
    if (system != nullptr) zokxSystem::SubMemoryUsage(&system->VideoMemory(), g_packUsage, 1);
    g_packUsage = zokxMemoryUsage{};
    g_packLoaded = false;
  }
  zokxDestroy(m.filterStack_);
  m.filterStack_ = nullptr;
}

void zokxPostEffectManager::OnScreenResize(void*) {
  zokxPostFilterStack* stack = GetInstance()->filterStack_;
  const uint32_t w = RenderWidth(), h = RenderHeight();
  if (stack != nullptr) stack->SetSize(static_cast<int32_t>(w), static_cast<int32_t>(h));
  zokxPostFilterStack::SetGlareAreas(w, h);
}

void zokxPostEffectManager::OnWorkTextureResize(zokxRenderTexture* texture, void*) {
  if (zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance())
    textures->Recreate(texture, -1, static_cast<int32_t>(RenderWidth()), static_cast<int32_t>(RenderHeight()), -1, -1);
}

void zokxPostEffectManager::SetParam(int32_t channel, float value) {
  // The outline filter's values are kept with or without a filter stack.
  if (channel >= 9 && channel <= 11) {
    zokxOutlineFilter::GetInstance()->values[channel - 9] = value;
    return;
  }
  zokxPostFilterStack* s = filterStack_;
  if (s == nullptr || channel < 0 || channel >= kChannelCount) return;
  if (channel <= 2) {
    zokxGlareParams p = s->Glare().GetParams();
    (channel == 0 ? p.brightX : channel == 1 ? p.brightY : p.intensity) = value;
    s->Glare().SetParams(p);
    return;
  }
  zokxDofFilter& dof = s->Dof();
  switch (channel) {
    case 3:
    case 4:
    case 5:
    case 6: dof.dofParam[channel - 3] = value; return;
    case 7: dof.skipCoefficients = value == 0.0f ? 1 : 0; return;
    case 8: dof.softFocusStrength = value; return;
    case 12: {
      int32_t kind = s->GetRadialBlurKind();
      RoundInto(value, 2, &kind);
      s->SetRadialBlurKind(kind);
      return;
    }
    case 13:
    case 14: {
      float centre[2];
      s->GetRadialBlurCenter(centre);
      centre[channel - 13] = value;
      s->SetRadialBlurCenter(centre);
      return;
    }
    case 15: s->SetRadialBlurStrength(value); return;
    case 16: {
      int32_t quality = s->GetRadialBlurQuality();
      RoundInto(value, 2, &quality);
      s->SetRadialBlurQuality(quality);
      return;
    }
    case 18: {
      int32_t mode = s->GetColorConvertMode();
      RoundInto(value, 4, &mode);
      s->SetColorConvertMode(mode);
      return;
    }
    case 20:
    case 21: {
      float values[3];
      s->GetColorConvertValues(values);
      values[channel - 19] = value;
      s->SetColorConvertValues(values);
      return;
    }
    default: break;
  }
  if (float* f = s->FloatChannel(channel)) *f = value;
}

void zokxPostEffectManager::SetOutlineEnabled(int32_t flag) {
  zokxOutlineFilter::GetInstance()->enabled = flag != 0 ? 1 : 0;
}

int32_t zokxPostEffectManager::IsOutlineEnabled() const { return zokxOutlineFilter::GetInstance()->enabled; }

const float* zokxPostEffectManager::GetOutlineValues() const { return zokxOutlineFilter::GetInstance()->values; }

void zokxPostEffectManager::SetViewport(float x, float y, float width, float height) {
  float minDepth = 0.0f, maxDepth = 1.0f;
  DepthRange(&minDepth, &maxDepth);
  zokxGetLayerPassOps().setViewport(x, y, width, height, minDepth, maxDepth);
}

void zokxPostEffectManager::RefreshTargets() {
  const zokxSceneTargets t = zokxGetSceneTargets();
  const zokxRenderTexture* scene = t.Current();
  sceneColorId_ = scene != nullptr ? scene->GetTargetId(0) : -1;
  sceneMaskId_ = scene != nullptr ? scene->GetTargetId(1) : -1;
  sceneDepthId_ = scene != nullptr ? scene->GetDepthTargetId() : -1;
  // The velocity target is drawn and read only by motion blur, which makes
  // it on its first frame.
  if (t.velocity != nullptr && motionBlurOn != 0) t.velocity->MakeOnFirstUse();
  velocityId_ = t.velocity != nullptr ? t.velocity->GetTargetId(0) : -1;
}

void zokxPostEffectManager::Draw() {
  RefreshTargets();
  SavedMatrices saved;
  zokxPostFilterStack* s = filterStack_;
  if (s == nullptr) return;
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  const float rw = static_cast<float>(RenderWidth()), rh = static_cast<float>(RenderHeight());
  // Every pass is a screen sprite under an orthographic projection of the
  // render size (the bridge places screen sprites through its depth rows).
  ops.setOrthoProjection(0.0f, rw, 0.0f, rh, kOrthoNear, kOrthoFar);
  if (view_ != nullptr) {
    const zokxView& v = *view_;
    s->SetViewport(v.viewportX, v.viewportY, v.viewportWidth * rw / zokxViewLogicalWidth(),
                   v.viewportHeight * rh / zokxViewLogicalHeight(), v.minDepth, v.maxDepth);
    s->SetDepthRange(v.nearZ, v.farZ);
    s->SetCamera(view_);
    s->SetRadialBlurEnabled(blurOn);
    s->SetColorConvertEnabled(colorConvertOn);
    s->SetBrightnessContrastEnabled(brightnessContrastOn);
    s->SetColorMaskEnabled(colorMaskOn);
    s->SetStepConvertEnabled(stepConvertOn);
  }
  s->SetQuality(filterMode);
  s->SetGlareEnabled(glareOn);
  s->SetDofEnabled(dofOn);
  s->SetSoftFocusEnabled(softFocusOn);
  s->SetSunShaftsEnabled(sunShaftsOn);
  s->Run(velocityId_, sceneColorId_, sceneMaskId_);
}

void zokxPostEffectManager::DrawMotionBlur(zokxLayer* layer) {
  RefreshTargets();
  SavedMatrices saved;
  zokxPostFilterStack* s = filterStack_;
  if (s == nullptr) return;
  // Nothing to blur on a black scene nothing was drawn into, unless the
  // layer brings objects of its own.
  const bool items = layer != nullptr ? layer->HasNodes() : motionBlurCallback_ != nullptr;
  const bool untouched = zokxIsSceneUntouched() && !items;
  s->SetMotionBlurEnabled(untouched ? 0 : motionBlurOn);
  s->SetCamera(view_);
  if (motionBlurOn == 0 || untouched) return;

  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  const zokxSceneTargets t = zokxGetSceneTargets();
  const float rw = static_cast<float>(RenderWidth()), rh = static_cast<float>(RenderHeight());
  const float vw = t.velocity != nullptr ? static_cast<float>(t.velocity->GetWidth()) : rw;
  const float vh = t.velocity != nullptr ? static_cast<float>(t.velocity->GetHeight()) : rh;

  // The scene depth into the velocity target's depth; its colour untouched.
  ops.setRenderTarget(velocityId_);
  ops.beginSequence();
  ops.clear(3);
  ops.setTargetWriteMask(0, 0, zokxStageFirst);
  ops.setTargetWriteMask(1, 0, zokxStageFirst);
  const float textureSize[4] = {rw, rh, 0.0f, 0.0f};
  ops.setShaderParam(kZokxShaderVelocityDepth, "textureSize", textureSize);
  ops.setOrthoProjection(0.0f, vw, 0.0f, vh, kOrthoNear, kOrthoFar);
  ops.loadIdentity();
  zokxLayerSpriteDesc depth;
  depth.position[2] = kOrthoNear + 0.1f;
  depth.size[0] = vw;
  depth.size[1] = vh;
  for (float& c : depth.colour) c = 1.0f;
  depth.flags = 0x4020u;
  depth.textureId = static_cast<uint32_t>(sceneDepthId_);
  depth.shader = kZokxShaderVelocityDepth;
  ops.drawSprite(depth);
  ops.setTargetWriteMask(0, 15, zokxStageFirst);
  ops.setTargetWriteMask(1, 15, zokxStageFirst);
  ops.nextSequence();
  ops.setDefaultRenderTarget();

  // The camera's own motion first, then the objects' motion over it.
  s->DrawCameraVelocity(velocityId_, sceneDepthId_);

  if ((layer != nullptr || motionBlurCallback_ != nullptr) && velocityId_ >= 0) {
    ops.setRenderTarget(velocityId_);
    if (view_ != nullptr) {
      view_->ApplyViewport();
      float m[16];
      zokxMatrix44::Transposed(view_->view, m);
      ops.setViewMatrix(m);
      zokxMatrix44::Transposed(view_->projection, m);
      ops.setProjection(m);
    }
    ops.beginSequence();
    if (layer != nullptr) {
      layer->DrawNodes();
    } else {
      const MotionBlurCallback callback = motionBlurCallback_;
      motionBlurCallback_ = nullptr;
      callback();
    }
    ops.nextSequence();
    ops.setDefaultRenderTarget();
  }

  // The velocity target's depth (scene depth plus the objects drawn) back
  // into the scene target.
  if (t.scene != nullptr) {
    float minDepth = 0.0f, maxDepth = 1.0f;
    DepthRange(&minDepth, &maxDepth);
    const float sw = static_cast<float>(t.scene->GetWidth()), sh = static_cast<float>(t.scene->GetHeight());
    ops.setRenderTarget(t.scene->GetDepthTargetId());
    ops.beginSequence();
    ops.setTargetWriteMask(0, 0, zokxStageFirst);
    ops.setTargetWriteMask(1, 0, zokxStageFirst);
    ops.setViewport(0.0f, 0.0f, sw, sh, minDepth, maxDepth);
    ops.setOrthoProjection(0.0f, sw, 0.0f, sh, kOrthoNear, kOrthoFar);
    const int32_t velocityDepth = t.velocity != nullptr ? t.velocity->GetDepthTargetId() : -1;
    zokxFilterCopyRect(0.0f, 0.0f, sw, sh, velocityDepth, 0.0f, 0.0f, vw, vh);
    ops.setTargetWriteMask(0, 15, zokxStageFirst);
    ops.setTargetWriteMask(1, 15, zokxStageFirst);
    ops.nextSequence();
    ops.setDefaultRenderTarget();
  }
}
