// The draws of the stencil, after-image and motion-blur layer kinds.
#include <cstdint>

#include "tgbin/zokxchunk.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerafterimage.h"
#include "effects/zokxlayermotionblur.h"
#include "effects/zokxlayerstencil.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxrendertexture.h"
#include "texture/zokxtexture.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "effects/zokxview.h"
#include "zokxsystem.h"

namespace {

constexpr float kOrthoNear = 1.0f;
constexpr float kOrthoFar = 524288.0f;

float RenderWidth() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr && s->GetRenderWidth() != 0 ? static_cast<float>(s->GetRenderWidth()) : zokxViewLogicalWidth();
}
float RenderHeight() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr && s->GetRenderHeight() != 0 ? static_cast<float>(s->GetRenderHeight()) : zokxViewLogicalHeight();
}

}  // namespace

// ---- stencil ----

zokxLayerStencil::zokxLayerStencil(const char* layerName, zokxView* view) : zokxLayer(layerName, view) {
  const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument("disc:data/system/celshade.tex.tgbin");
  if (document != nullptr)
    celShade = static_cast<zokxChunkTexture*>(document->FindChunk(&zokxChunkTypeTexture, "celshade"));
  maskSprite.position[2] = 300.0f;
  maskSprite.size[0] = RenderWidth();
  maskSprite.size[1] = RenderHeight();
  maskSprite.colour[0] = maskSprite.colour[1] = maskSprite.colour[2] = 0.0f;
  maskSprite.colour[3] = 1.0f;
  maskSprite.flags = 0x1000EE0u;
  maskSprite.textureId = celShade != nullptr ? celShade->GetId() : 0;
}

zokxLayerStencil::~zokxLayerStencil() = default;

void zokxLayerStencil::Draw() {
  if ((flags & kSwitchedOff) != 0) return;
  const bool has = HasNodes();
  if (!has && mode == 0) return;
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  BeginPass();
  ops.setTargetWriteMask(0, 0, zokxStageAll);
  ops.clear(4);
  ops.loadIdentity();
  if (mode == 1) {
    zokxCountSceneDraw();
    maskSprite.size[0] = RenderWidth();
    maskSprite.size[1] = RenderHeight();
    ops.drawSprite(maskSprite);
  }
  if (has) DrawNodes();
  EndPass();
  ops.setTargetWriteMask(0, 15, zokxStageAll);
}

// ---- after-image ----

zokxLayerAfterImage::~zokxLayerAfterImage() = default;

void zokxLayerAfterImage::Draw() {
  if ((flags & kSwitchedOff) != 0 || !HasNodes()) return;
  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  const zokxRenderTexture* source = textures != nullptr ? textures->GetSceneTarget() : nullptr;
  if (source == nullptr) return;
  // A multi-target work texture with depth, like the scene target it copies
  // the depth of.
  const uint32_t format = source->format;
  const zokxView* view = GetView();
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  float sx = 1.0f, sy = 1.0f;
  ops.getScreenScale(&sx, &sy);
  float x = 0, y = 0, w = 0, h = 0, nearZ = 0, farZ = 0;
  if (view != nullptr) {
    x = sx * view->viewportX;
    y = sy * view->viewportY;
    w = sx * view->viewportWidth;
    h = sy * view->viewportHeight;
    nearZ = view->minDepth;
    farZ = view->maxDepth;
  }
  zokxRenderTexture* target =
      textures->Acquire(zokxRenderTexture::kMulti, static_cast<uint32_t>(w), static_cast<uint32_t>(h), format, 4);
  if (target == nullptr) return;

  // Clear the borrowed target.
  ops.setRenderTarget(target->GetTargetId(0));
  ops.setViewport(0, 0, w, h, nearZ, farZ);
  ops.beginSequence();
  ops.setClearColor(0, 0, 0, 0);
  ops.clear(1);
  ops.nextSequence();
  ops.setDefaultRenderTarget();

  // Copy the screen's depth into it, colour writes off.
  ops.setRenderTarget(target->GetTargetId(0));
  ops.setViewport(0, 0, w, h, nearZ, farZ);
  ops.beginSequence();
  ops.clear(2);
  ops.setTargetWriteMask(0, 0, zokxStageFirst);
  ops.setTargetWriteMask(1, 0, zokxStageFirst);
  float projection[16];
  ops.getProjection(projection);
  ops.setOrthoProjection(0, w, 0, h, kOrthoNear, kOrthoFar);
  ops.drawScreenCopy(0, 0, w, h, source->GetDepthTargetId(), x, y, w, h);
  ops.setProjection(projection);

  ops.setTargetWriteMask(0, 15, zokxStageFirst);
  ops.setTargetWriteMask(1, 15, zokxStageAll);
  ops.setTargetBlendEnable(1, 0, zokxStageFirst);
  ops.setTargetBlendEnable(1, 1, zokxStageSecond);
  ops.setTargetBlendEnable(1, 0, zokxStageThird);

  // The nodes draw into the target, tested against the copied depth.
  DrawNodes();
  ops.nextSequence();
  ops.setDefaultRenderTarget();

  // Lay the target over the screen.
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  zokxLayerSpriteDesc sprite;
  sprite.position[2] = env != nullptr ? env->afterImageDepth : 0.0f;
  sprite.size[0] = RenderWidth();
  sprite.size[1] = RenderHeight();
  sprite.colour[0] = sprite.colour[1] = sprite.colour[2] = 1.0f;
  sprite.colour[3] = env != nullptr ? env->afterImageOpacity : 1.0f;
  sprite.flags = 0x200A1u;
  sprite.textureId = static_cast<uint32_t>(target->GetTargetId(0));
  BeginPass();
  ops.setViewport(0, 0, w, h, nearZ, farZ);
  ops.loadIdentity();
  ops.drawSprite(sprite);
  EndPass();
  textures->Release(target);
}

// ---- motion blur ----

zokxLayerMotionBlur::~zokxLayerMotionBlur() = default;

void zokxLayerMotionBlur::Draw() {
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  if (env != nullptr && env->postEffectSwitch == 0) return;
  zokxView* view = GetView();
  // Every layer of a set has a view; one without draws nothing here.
  if (view == nullptr) return;
  const float keptX = view->viewportX, keptY = view->viewportY;
  const float keptW = view->viewportWidth, keptH = view->viewportHeight;
  view->SetViewport(0, 0, zokxViewLogicalWidth(), zokxViewLogicalHeight());
  if ((flags & kSwitchedOff) == 0) {
    zokxPostEffectManager* post = zokxPostEffectManager::GetInstance();
    post->SetCamera(view);
    post->SetMotionBlurCallback(nullptr);
    post->DrawMotionBlur(this);
  }
  view->SetViewport(keptX, keptY, keptW, keptH);
}
