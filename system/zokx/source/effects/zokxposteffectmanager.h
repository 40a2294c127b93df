#pragma once
// The single owner of the full-screen post effects: it loads the post-effect
// shader pack (handed whole to the render bridge as shader group 32), owns
// the post filter stack and the work textures its passes borrow, keeps the
// switches and parameter channels the game's screen set-up writes every
// frame, and runs the two passes render layers ask for: the post-effect pass
// of the "POSTEFFECT" layer kind and the object-motion-blur pass of the
// "BLUR" layer kind. It also keeps the outline filter's switch and values,
// and the gradient and normal textures of the system folder.

#include <cstdint>

class zokxLayer;
class zokxPostFilterStack;
class zokxRenderTexture;
class zokxView;

// The render bridge's shader group of the post-effect pack.
constexpr int32_t zokxPostEffectShaderGroup = 32;

class zokxPostEffectManager {
 public:
  using MotionBlurCallback = void (*)();
  static constexpr int32_t kShaderSlot = zokxPostEffectShaderGroup;
  // Channels 0-122 of SetParam.
  static constexpr int32_t kChannelCount = 123;

  static zokxPostEffectManager* GetInstance();
  // Creates the filter stack, loads the shader pack
  // ("disc:data/system/zokxPostEffect_dx11.nsh"), creates the work textures,
  // registers the screen-resize callback, lays out the glare atlas, switches
  // the outline filter on and loads "grd00" and "nml00". False when the pack
  // cannot be read or loaded (the filter stack stays; start-up goes on).
  static bool Initialize();
  // Releases the texture documents, the resize callback and the shader
  // group, and deletes the filter stack.
  static void Shutdown();

  // One parameter channel (0-122); nothing without a filter stack or for
  // another channel.
  void SetParam(int32_t channel, float value);
  void SetCamera(zokxView* view) { view_ = view; }
  zokxView* GetCamera() const { return view_; }
  // The post-effect pass: the filter stack over the scene.
  void Draw();
  // The object-motion-blur pass: the scene depth and the camera velocity
  // into the velocity target, then the layer's items (or the one-shot
  // callback) over them, then the depth back into the scene target.
  void DrawMotionBlur(zokxLayer* layer);
  void SetMotionBlurCallback(MotionBlurCallback callback) { motionBlurCallback_ = callback; }
  MotionBlurCallback GetMotionBlurCallback() const { return motionBlurCallback_; }
  // The outline filter's switch (stored as 0 or 1).
  void SetOutlineEnabled(int32_t flag);
  int32_t IsOutlineEnabled() const;
  // The outline filter's three values (channels 9-11).
  const float* GetOutlineValues() const;
  // The viewport of every post pass, with the system's depth range.
  void SetViewport(float x, float y, float width, float height);
  // The "PE_PRE_DRAW" layer's hook: nothing to do before the frame.
  void PreDraw() {}

  // The system's resize callback: the filter stack's size and glare atlas.
  static void OnScreenResize(void* user);
  // A work texture's resize callback: recreated at the render size.
  static void OnWorkTextureResize(zokxRenderTexture* texture, void* data);

  zokxPostFilterStack* GetFilterStack() const { return filterStack_; }
  int32_t GetGradientTextureId() const { return gradientTextureId_; }
  int32_t GetNormalTextureId() const { return normalTextureId_; }

  // Switches the game's screen set-up writes every frame.
  int32_t filterMode = 0;
  int32_t motionBlurOn = 0;
  int32_t glareOn = 0;
  int32_t dofOn = 0;
  int32_t softFocusOn = 0;
  int32_t blurOn = 0;
  int32_t colorConvertOn = 0;
  int32_t sunShaftsOn = 0;
  int32_t brightnessContrastOn = 0;
  int32_t colorMaskOn = 0;
  int32_t stepConvertOn = 0;
  // 0 off; 1 and 2 choose the anti-alias shader.
  int32_t antiAliasSelector = 0;

 private:
  // The scene's colour planes and depth, and the velocity target, as the
  // passes of this frame see them.
  void RefreshTargets();

  zokxPostFilterStack* filterStack_ = nullptr;
  int32_t sceneColorId_ = -1;
  int32_t sceneMaskId_ = -1;
  int32_t sceneDepthId_ = -1;
  int32_t velocityId_ = -1;
  int32_t gradientTextureId_ = 0;
  int32_t normalTextureId_ = 0;
  zokxView* view_ = nullptr;
  MotionBlurCallback motionBlurCallback_ = nullptr;
};
