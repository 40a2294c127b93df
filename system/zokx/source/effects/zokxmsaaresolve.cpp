#include "effects/zokxmsaaresolve.h"

#include "effects/zokxlayerpassops.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxview.h"
#include "zokxsystem.h"

namespace {

zokxSceneTargets SystemTargets() {
  zokxSceneTargets t;
  const zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return t;
  t.scene = system->GetMainSceneTarget();
  t.resolved = system->GetResolvedSceneTarget();
  // Without a reader the passes leave the copy target alone.
  t.copy = system->HasSceneCopyReaders() ? system->GetSceneCopyTarget() : nullptr;
  t.velocity = system->GetVelocityTarget();
  t.multisample = system->IsMultisampling();
  t.sampleCount = system->GetMainSampleCount() > 0 ? static_cast<uint32_t>(system->GetMainSampleCount()) : 1u;
  // In off-screen mode the screen target is bound by the display, not here.
  t.sceneTargetSwitch = t.scene != nullptr && system->GetOffscreenMode() == 0 ? 1 : 0;
  t.renderWidth = static_cast<float>(system->GetRenderWidth());
  t.renderHeight = static_cast<float>(system->GetRenderHeight());
  t.screenWidth = static_cast<float>(system->GetScreenWidth());
  t.screenHeight = static_cast<float>(system->GetScreenHeight());
  return t;
}

zokxSceneTargetSource g_source = &SystemTargets;

// Every entry of a render-state command at the start of the sequence and
// at its second and third stage.
constexpr uint32_t kAllStages = zokxStageFirst | zokxStageSecond | zokxStageThird;

// The copies draw under the projection of full-screen passes, whatever the
// layer's camera left in force: the bridge places screen sprites through
// the projection's depth and w rows, so only an orthographic projection
// keeps the sprite pixel for pixel over the target (the copy shaders write
// the depth themselves). The caller's projection is put back afterwards.
class CopyProjection {
 public:
  CopyProjection() {
    const zokxLayerPassOps& ops = zokxGetLayerPassOps();
    ops.getProjection(saved_);
    ops.setOrthoProjection(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 524288.0f);
  }
  ~CopyProjection() { zokxGetLayerPassOps().setProjection(saved_); }

 private:
  float saved_[16];
};

// A sprite over the whole texture with a shader of the pack: position
// (0, 0, 300), top-left anchor, colour white, colour taken from the sprite.
zokxLayerSpriteDesc CopySprite(const zokxRenderTexture& size, int32_t shader, uint32_t texture) {
  zokxLayerSpriteDesc s;
  s.position[2] = 300.0f;
  s.size[0] = static_cast<float>(size.GetWidth());
  s.size[1] = static_cast<float>(size.GetHeight());
  for (float& c : s.colour) c = 1.0f;
  s.flags = 0x4020u;
  s.textureId = texture;
  s.shader = shader;
  return s;
}

int32_t SampleIndex(uint32_t samples) {
  switch (samples) {
    case 2: return 0;
    case 4: return 1;
    case 8: return 2;
    default: return -1;
  }
}

// Draws a whole-scene copy into `target`'s first plane: both colour planes
// written, colour and depth cleared first.
void DrawSceneCopy(zokxRenderTexture* target, const zokxLayerSpriteDesc& sprite, const uint32_t textures[3]) {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  CopyProjection projection;
  ops.setRenderTarget(target->GetTargetId(0));
  ops.setViewport(0, 0, static_cast<float>(target->GetWidth()), static_cast<float>(target->GetHeight()), 0.0f, 1.0f);
  ops.beginSequence();
  ops.setTargetWriteMask(0, 15, kAllStages);
  ops.setTargetWriteMask(1, 15, kAllStages);
  ops.pushMatrix();
  ops.loadIdentity();
  ops.clear(3);
  if (ops.drawSpriteMulti != nullptr) ops.drawSpriteMulti(sprite, textures, 3);
  ops.popMatrix();
  ops.nextSequence();
  ops.setDefaultRenderTarget();
}

}  // namespace

zokxSceneTargets zokxGetSceneTargets() { return g_source(); }
void zokxSetSceneTargetSource(zokxSceneTargetSource source) { g_source = source != nullptr ? source : &SystemTargets; }

void zokxResolveMsaaPlane(int32_t targetId, int32_t plane) {
  const zokxSceneTargets t = zokxGetSceneTargets();
  if (t.scene == nullptr) return;
  const int32_t sample = SampleIndex(t.sampleCount);
  if (sample < 0 || plane < 0 || plane > 2) return;
  const int32_t shader = kZokxShaderResolveColor2 + 3 * plane + sample;
  const int32_t texture = plane == 2 ? t.scene->GetDepthTargetId() : t.scene->GetTargetId(static_cast<uint32_t>(plane));
  const zokxLayerSpriteDesc sprite = CopySprite(*t.scene, shader, static_cast<uint32_t>(texture));
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  CopyProjection projection;
  ops.setRenderTarget(targetId);
  ops.setViewport(0, 0, sprite.size[0], sprite.size[1], 0.0f, 1.0f);
  ops.beginSequence();
  ops.pushMatrix();
  ops.loadIdentity();
  ops.drawSprite(sprite);
  ops.popMatrix();
  ops.nextSequence();
  ops.setDefaultRenderTarget();
}

void zokxResolveMsaaScene() {
  const zokxSceneTargets t = zokxGetSceneTargets();
  if (t.resolved == nullptr || t.scene == nullptr) return;
  const int32_t sample = SampleIndex(t.sampleCount);
  if (sample < 0) return;
  const uint32_t textures[3] = {static_cast<uint32_t>(t.scene->GetTargetId(0)),
                                static_cast<uint32_t>(t.scene->GetTargetId(1)),
                                static_cast<uint32_t>(t.scene->GetDepthTargetId())};
  DrawSceneCopy(t.resolved, CopySprite(*t.scene, kZokxShaderResolveScene2 + sample, textures[0]), textures);
}

void zokxRestoreMsaaScene() {
  const zokxSceneTargets t = zokxGetSceneTargets();
  if (t.resolved == nullptr || t.scene == nullptr) return;
  const uint32_t textures[3] = {static_cast<uint32_t>(t.resolved->GetTargetId(0)),
                                static_cast<uint32_t>(t.resolved->GetTargetId(1)),
                                static_cast<uint32_t>(t.resolved->GetDepthTargetId())};
  const zokxLayerSpriteDesc sprite = CopySprite(*t.scene, kZokxShaderRestoreScene, textures[0]);
  const float size[4] = {sprite.size[0], sprite.size[1], 0.0f, 0.0f};
  zokxGetLayerPassOps().setShaderParam(kZokxShaderRestoreScene, "textureSize", size);
  DrawSceneCopy(t.scene, sprite, textures);
}

void zokxCopySceneMaskToScratch() {
  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  if (textures == nullptr) return;
  const zokxSceneTargets t = zokxGetSceneTargets();
  const uint32_t w = static_cast<uint32_t>(t.screenWidth), h = static_cast<uint32_t>(t.screenHeight);
  // Taken in the order RefreshScratchTargets takes them, so that the copy
  // lands in what becomes scratch target 1.
  zokxRenderTexture* first = textures->Acquire(zokxRenderTexture::kSingle, w, h, 1, 1);
  zokxRenderTexture* second = textures->Acquire(zokxRenderTexture::kSingle, w, h, 1, 1);
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.setViewport(0, 0, t.screenWidth, t.screenHeight, 0.0f, 1.0f);
  textures->Release(first);
  const zokxRenderTexture* source = t.Current();
  if (second == nullptr) return;
  if (source != nullptr) {
    zokxLayerSpriteDesc s;
    s.position[2] = 100.0f;
    s.size[0] = t.screenWidth;
    s.size[1] = t.screenHeight;
    for (float& c : s.colour) c = 1.0f;
    s.flags = 0x600u;  // no shader of the pack, replace, depth ignored
    s.textureId = static_cast<uint32_t>(source->GetTargetId(1));
    ops.setRenderTarget(second->GetTargetId(0));
    ops.beginSequence();
    ops.pushMatrix();
    ops.loadIdentity();
    ops.drawSprite(s);
    ops.popMatrix();
    ops.nextSequence();
    ops.setDefaultRenderTarget();
  }
  textures->Release(second);
}

void zokxBeginScenePass(const zokxView* view) {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  const zokxSceneTargets t = zokxGetSceneTargets();
  if (t.sceneTargetSwitch != 0 && t.scene != nullptr) ops.setRenderTarget(t.scene->GetTargetId(0));
  if (view != nullptr) view->Apply();
  ops.beginSequence();
}

void zokxEndScenePass() {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.nextSequence();
  ops.setDefaultRenderTarget();
}
