#pragma once
// The post-effect manager as the layer passes use it: the view its passes
// draw with, an optional callback, and the rendering of its passes for one
// layer. The passes themselves are installed by the post-effect code.

#include <cstdint>

class zokxLayer;
class zokxView;

class zokxPostEffectManager {
 public:
  using Callback = void (*)();
  using LayerRenderer = void (*)(zokxPostEffectManager* manager, zokxLayer* layer);

  static zokxPostEffectManager* GetInstance();
  // Loads the post-effect shader pack ("disc:data/system/zokxPostEffect_dx11.nsh")
  // whole into the bridge's shader slot 32; false when it cannot be read or
  // the bridge rejects it (start-up goes on without post effects).
  static bool Initialize();
  // Unloads the pack.
  static void Shutdown();
  static constexpr int32_t kShaderSlot = 32;

  void SetView(zokxView* view) { view_ = view; }
  zokxView* GetView() const { return view_; }
  void SetCallback(Callback callback) { callback_ = callback; }
  Callback GetCallback() const { return callback_; }
  // Runs the installed passes for `layer` (nothing without them).
  void RenderLayer(zokxLayer* layer);
  void SetLayerRenderer(LayerRenderer renderer) { renderer_ = renderer; }

 private:
  zokxView* view_ = nullptr;
  Callback callback_ = nullptr;
  LayerRenderer renderer_ = nullptr;
};
