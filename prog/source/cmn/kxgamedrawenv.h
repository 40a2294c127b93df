#pragma once
// The game's view of the screen. Two framework screens: 0 the 3D game screen
// and 1 the UI screen, each with its render layer set built from the game's
// layer tables, a viewport record and one copy of every screen parameter
// group (depth of field, blur, glare, fog, shadows, colour filters, sun
// shafts, outlines, thermal vision, colour correction...). The frame tasks
// make a screen current with BeginScreen, which pushes screen 0's groups
// into the engine's post-effect manager, shadow projection and colour
// filters, and end it with EndScreen. The light manager lives here too,
// under the draw-environment lock, which the light sets of the drawing
// threads take as well.
//
// One object, embedded in the game state: constructed before start-up,
// made usable by Build (kxGame::Initialize) and emptied by Destroy
// (kxGame::Terminate). Battle directions, stages, cutscenes and UI code
// reach it through kxGame::GetDrawEnv().

#include <cstdint>

#include "cmn/light/cmnlightmanager.h"
#include "effects/zokxshaderconstants.h"
#include "std/zokxlist.h"
#include "std/zokxstlallocator.h"
#include "std/zokxthread.h"

class kxCmnScreenManager;
class zokxDrawEnv;
class zokxLight;
struct zokxResizeCallback;

// ---- parameter groups, one copy per screen ----------------------------------

struct kxFogParams {
  int32_t mode = 1;
  int32_t enabled = 0;
  float color[4] = {0, 0, 0, 0};
  float value1 = 0, value2 = 0, value3 = 0;
};
struct kxAntialiasParams {
  int32_t enabled = 0;
  float value = 0;
};
struct kxShadowParams {
  int32_t enabled = 1;
  float vector[4] = {0, 0, 0, 0};
  float distances[4] = {1000.0f, 3000.0f, 5000.0f, 10000.0f};
  float direction[3] = {0, 0, 0};
  int32_t cascadeCount = 4;
  int32_t cascadeValues[4] = {0, 0, 0, 0};
};
struct kxGlareParams {
  int32_t enabled = 1;
  float a = 0.5f, b = 0.5f, c = 3.0f;
};
struct kxSoftFocusParams {
  int32_t enabled = 0;
  float value = 0;
};
struct kxDofParams {
  int32_t enabled = 0;
  float values[5] = {0, 0, 0, 0, 0};
};
struct kxBlurParams {
  int32_t enabled = 0;
  float mode = 0;  // 0, 1 or 2
  float x = 0, y = 0;
  float value1 = 0, value2 = 0, value3 = 0;
};
struct kxColorConvertParams {
  int32_t enabled = 0;
  float mode = 0;  // 0-4
  float value1 = 0, value2 = 0, value3 = 0;
};
struct kxRadialFilterParams {
  int32_t enabled = 0;
  int32_t blendMode = 0;
  float colors[3][4] = {};  // centre, inner, outer
  float center[2] = {0, 0};
  float size[2] = {0, 0};
  float threshold = 0;
};
struct kxDirectionalFilterParams {
  int32_t enabled = 0;
  int32_t blendMode = 0;
  float colors[3][4] = {};
  float direction[2] = {0, 0};
  float threshold = 0;
};
struct kxNoiseFilterParams {
  int32_t enabled = 0;
  float color[4] = {0, 0, 0, 0};
};
struct kxSunShaftsParams {
  int32_t enabled = 0;
  float value1 = 0, value2 = 0, value3 = 0;
  float position[3] = {0, 0, 0};
  float color[4] = {0, 0, 0, 0};
  float value4 = 0, value5 = 0;
};
struct kxOutlineParams {
  float color[4] = {0, 0, 0, 1.0f};
  float width = 1.0f;
};
struct kxOutlineGlareParams {
  int32_t mode = 0;
  float value = 0;
};
struct kxBcAdjustParams {
  int32_t enabled = 0;
  float brightness = 0, contrast = 0;
};
struct kxColorMaskParams {
  int32_t enabled = 0;
  float color[4] = {0, 0, 0, 0};
  float value1 = 0, value2 = 0;
};
struct kxStepConvParams {
  int32_t enabled = 0;
  float value1 = 0, value2 = 0;
  float vector1[4] = {0, 0, 0, 0};
  float vector2[4] = {0, 0, 0, 0};
};
struct kxThermalParams {
  int32_t mode = 0;
  float values[12] = {};
};
struct kxThermalDeformParams {
  int32_t mode = 0;
  float values[5] = {};
};
struct kxFisheyeParams {
  int32_t mode = 0;
  float values[4] = {};
};
struct kxFringeParams {
  int32_t mode = 0;
  float values[2] = {};
};
struct kxColorCorrectionParams {
  int32_t enabled = 0;
  float vectors[3][4] = {};
};
struct kxDlOutlineParams {
  float values[2] = {0, 0};
};
struct kxColorParaffinParams {
  float vector1[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float vector2[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float words[4] = {0, 0, 0, 1.0f};
};
struct kxZRangeParams {
  float nearPlane = 0, farPlane = 0;
};

// Every group of one screen.
struct kxScreenParams {
  static constexpr int32_t kFilterSlots = 2;
  static constexpr int32_t kColorCorrectionBands = 3;  // high, mid, low

  kxFogParams fog;
  kxAntialiasParams antialias;
  kxShadowParams shadow;
  kxGlareParams glare;
  kxSoftFocusParams softFocus;
  kxDofParams dof;
  int32_t omb = 1;  // the motion-blur switch
  kxBlurParams blur;
  kxColorConvertParams colorConvert;
  kxRadialFilterParams radialFilters[kFilterSlots];
  kxDirectionalFilterParams directionalFilters[kFilterSlots];
  kxNoiseFilterParams noiseFilters[kFilterSlots];
  kxSunShaftsParams sunShafts;
  kxSunShaftsParams sunShaftsSub;
  kxOutlineParams outline;
  kxOutlineGlareParams outlineGlare;
  kxBcAdjustParams bcAdjust;
  kxColorMaskParams colorMask;
  kxStepConvParams stepConv;
  kxThermalParams thermal;
  kxThermalDeformParams thermalDeform;
  kxFisheyeParams fisheye;
  kxColorCorrectionParams colorCorrection[kColorCorrectionBands];
  kxDlOutlineParams dlOutline;
  kxColorParaffinParams colorParaffin;
  kxFringeParams fringe;
  kxZRangeParams zRange;
};

// The default screen-parameter block: a 240-byte record (little-endian in
// memory) that the stage information and other callers supply; the resets
// and the light manager read it.
struct kxScreenParamDefaults {
  float ambient[4] = {0, 0, 0, 0};       // 0
  float ambient2[4] = {0, 0, 0, 0};      // 16
  float ambient3[4] = {0, 0, 0, 0};      // 32
  uint8_t unused48[16] = {};             // 48
  float lightColor[4] = {0, 0, 0, 0};    // 64
  float lightColor2[4] = {0, 0, 0, 0};   // 80
  float lightDirection[3] = {0, 0, 0};   // 96, also the shadow direction
  int32_t shadowEnabled = 1;             // 108
  float shadowVector[4] = {0, 0, 0, 0};  // 112
  int32_t fogMode = 1;                   // 128
  float fogValues[3] = {0, 0, 0};        // 132
  float fogColor[4] = {0, 0, 0, 0};      // 144
  int32_t colorConvertEnabled = 1;       // 160
  float colorConvertValue2 = 0;          // 164
  float colorConvertValue3 = 0;          // 168
  float colorConvertValue1 = 0;          // 172
  int32_t glareEnabled = 1;              // 176
  float glareA = 0, glareB = 0;          // 180
  float glareC = 0;                      // 188
  float drawValue = 0;                   // 192
  int32_t softFocusEnabled = 1;          // 196
  float softFocusValue = 0;              // 200
  int32_t dofEnabled = 0;                // 204
  float dofValues[5] = {0, 0, 0, 0, 0};  // 208
  uint8_t unused228[12] = {};            // 228
};
static_assert(sizeof(kxScreenParamDefaults) == 240, "the default block is a 240-byte record");

// {duration in 1/3000 s, strength of the second motor, of the first}.
struct kxPadVibration {
  int32_t duration;
  float strength1;
  float strength2;
};
// The vibration manager's pad: the second motor at strength 1 and the first
// at strength 2 until the duration has run out; nothing for a pad without
// vibration or while the manager is disabled.
void SetPadVibration(int32_t pad, const kxPadVibration& vibration);
void StopPadVibration(int32_t pad);
// Presets 0-3: {400, 0.5, 0}, {500, 0.6, 0.3}, {600, 0.7, 0.6},
// {1200, 0.7, 0.6}; other presets do nothing.
void SetPadVibrationPreset(int32_t pad, int32_t preset);

class kxGameDrawEnv : public zokxStlAllocator {
 public:
  static constexpr int32_t kScreenCount = 2;
  static constexpr int32_t kGameScreen = 0;
  static constexpr int32_t kUiScreen = 1;
  static constexpr float kGameNearPlane = 4.0f;
  static constexpr float kUiNearPlane = 1.0f;
  static constexpr float kFarPlane = 524288.0f;
  // The draw-environment entry of the screen's draw value.
  static constexpr uint16_t kDrawValueEntry = 5;

  // {x, y, width, height, near plane, far plane} of a screen.
  struct Viewport {
    float x = 0, y = 0, width = 0, height = 0, nearPlane = 0, farPlane = 0;
  };
  // One game layer table row.
  struct LayerRow {
    uint32_t id;
    const char* name;
    const char* kind;
    int16_t sortKey;
  };
  static const LayerRow* GetLayerTable(int32_t screen, uint32_t* count);

  kxGameDrawEnv();
  ~kxGameDrawEnv() override;
  kxGameDrawEnv(const kxGameDrawEnv&) = delete;
  kxGameDrawEnv& operator=(const kxGameDrawEnv&) = delete;

  // Reduction buffer, the two screens with their layer sets, viewports and
  // the display camera, the groups' start values, the light sets and the
  // resize callback.
  void Build();
  // Lights, light manager, snapshots, screens and the resize callback go.
  void Destroy();
  bool IsBuilt() const { return screens_ != nullptr; }

  // Makes the screen current on the calling thread's engine draw
  // environment: its viewport and camera, its light sets, fog and draw
  // value in a new scope, and for screen 0 its parameter groups pushed into
  // the engine. EndScreen ends the scope, drops the screen's layer
  // reference and sets the full-display viewport again.
  void BeginScreen(int32_t screen);
  void EndScreen(int32_t screen);

  // The engine's screen size changed: both viewport records take it and the
  // display camera lays itself out again.
  static void OnResize(void* self);

  kxCmnScreenManager* GetScreenManager() const { return screens_; }
  // The flag byte of the game screen's layer of an id (bit 0 switches it
  // off), null before the build or for an id without a layer.
  uint8_t* GetGameLayerFlags(int32_t id) const;
  const Viewport& GetViewport(int32_t screen) const { return viewports_[Index(screen)]; }
  // The screen's viewport rectangle (its planes stay).
  void SetViewportRect(int32_t screen, float x, float y, float width, float height) {
    Viewport& v = viewports_[Index(screen)];
    v.x = x;
    v.y = y;
    v.width = width;
    v.height = height;
  }

  // ---- lights (under the lock) ----
  // By the light's kind (1 ambient, 2 directional, 3 point) into that list
  // of the light manager; other kinds and null are ignored.
  void AddLight(zokxLight* light, int32_t mask);
  void RemoveLight(zokxLight* light);
  void ClearLights();
  // The light direction override (switch and direction); a model with its
  // own light sets it while it draws.
  void GetLightOverride(int32_t& on, zokxVector3& direction);
  void SetLightOverride(int32_t on, const zokxVector3& direction);
  // For readers that hold the lock themselves (light sets, tests).
  cmnLightManager& GetLightManager() { return lights_; }
  zokxCriticalSection& GetLock() { return lock_; }

  // ---- shared values ----
  // Scales the default fog colour; the fighters' grey light set reads it.
  void SetBrightnessRate(float rate);
  float GetBrightnessRate();
  // Blends the fighters' light set toward the second ambient and light
  // colours of the default block.
  void SetLightBlendFactor(float factor);
  float GetLightBlendFactor();

  // ---- snapshots ----
  // Saves the motion-blur switch, shadow, glare, soft-focus, depth-of-field,
  // blur, colour-conversion and fog groups of both screens.
  void PushParams();
  // Restores and drops snapshots from the top while more than `depth` are
  // kept.
  void PopParams(uint32_t depth);
  uint32_t GetParamDepth() const { return static_cast<uint32_t>(snapshots_.size()); }

  // ---- default block ----
  // Copies the block, except the glare defaults (always kept) and the
  // colour-conversion defaults (taken only with `takeColorConvert`).
  void SetParamDefaults(const kxScreenParamDefaults& block, int32_t takeColorConvert);
  const kxScreenParamDefaults& GetParamDefaults() const { return defaults_; }
  // The screen's draw value := the default block's.
  void ResetDrawValue(int32_t screen);
  float GetDrawValue(int32_t screen) const { return drawValue_[Index(screen)].value; }
  // The screen's draw value (the rush contest darkens the stage with 0).
  void SetScreenValue(int32_t screen, float value) { drawValue_[Index(screen)].value = value; }

  // ---- groups (screen 0 or 1; the starred ones of the set below ignore
  // other screens, the others rely on their callers) ----
  const kxScreenParams& GetParams(int32_t screen) const { return params_[Index(screen)]; }

  void SetDofEnabled(int32_t screen, int32_t on);
  void SetDof(int32_t screen, const float values[5]);
  void ResetDof(int32_t screen);
  const kxDofParams& GetDof(int32_t screen) const { return params_[Index(screen)].dof; }

  void SetBlurEnabled(int32_t screen, int32_t on);
  // Mode 0, 1 or 2 with the point and three values.
  void SetBlur(int32_t screen, int32_t mode, float x, float y, float value1, float value2, float value3);
  // Mode 0 at a point given in pixels of the engine's current screen, kept
  // in percent of the screen (50 at the centre).
  void SetBlurAtScreenPoint(int32_t screen, float px, float py, float value1, float value2, float value3);
  void ResetBlur(int32_t screen);
  const kxBlurParams& GetBlur(int32_t screen) const { return params_[Index(screen)].blur; }

  void SetSoftFocusEnabled(int32_t screen, int32_t on);
  void SetSoftFocus(int32_t screen, float value);
  void ResetSoftFocus(int32_t screen);
  const kxSoftFocusParams& GetSoftFocus(int32_t screen) const { return params_[Index(screen)].softFocus; }

  void SetGlareEnabled(int32_t screen, int32_t on);
  void SetGlare(int32_t screen, float a, float b, float c);
  void ResetGlare(int32_t screen);
  const kxGlareParams& GetGlare(int32_t screen) const { return params_[Index(screen)].glare; }

  // The motion-blur switch; also writes the post-effect manager's at once.
  void SetPostEffectFlag(int32_t screen, int32_t on);
  void ResetOmb(int32_t screen);
  int32_t GetOmb(int32_t screen) const { return params_[Index(screen)].omb; }

  void SetColorConvertEnabled(int32_t screen, int32_t on);
  // Modes 0-2 take value 1 and clear values 2 and 3; modes 3 and 4 take
  // all three.
  void SetColorConvert(int32_t screen, int32_t mode, float value1, float value2, float value3);
  void ResetColorConvert(int32_t screen);
  const kxColorConvertParams& GetColorConvert(int32_t screen) const { return params_[Index(screen)].colorConvert; }

  // Colour and three values; switches the fog on.
  void SetFog(int32_t screen, const float color[4], float value1, float value2, float value3);
  void ResetFog(int32_t screen);
  const kxFogParams& GetFog(int32_t screen) const { return params_[Index(screen)].fog; }

  void SetShadowEnabled(int32_t screen, int32_t on);
  void SetShadowVector(int32_t screen, const float vector[4]);
  void SetShadowDistances(int32_t screen, const float distances[4]);
  void SetShadowDirection(int32_t screen, const float direction[3]);
  void ResetShadowVector(int32_t screen);
  void ResetShadowDistances(int32_t screen);
  void ResetShadowDirection(int32_t screen);
  void ResetShadow(int32_t screen);
  // Record cleared, switched on, the construction distances, count 4 and
  // the shadow projection's per-cascade values.
  void InitShadow(int32_t screen);
  const kxShadowParams& GetShadow(int32_t screen) const { return params_[Index(screen)].shadow; }

  // The value; switches antialiasing on.
  void SetAntialias(int32_t screen, float value);
  void ResetAntialias(int32_t screen);

  void SetRadialFilterEnabled(int32_t screen, int32_t slot, int32_t on);
  void SetRadialFilter(int32_t screen, int32_t slot, const float center[2], const float colors[3][4], float threshold,
                       const float size[2], int32_t blendMode);
  void ResetRadialFilter(int32_t screen, int32_t slot);
  void SetDirectionalFilterEnabled(int32_t screen, int32_t slot, int32_t on);
  void SetDirectionalFilter(int32_t screen, int32_t slot, const float direction[2], const float colors[3][4],
                            float threshold, int32_t blendMode);
  void ResetDirectionalFilter(int32_t screen, int32_t slot);
  void SetNoiseFilterEnabled(int32_t screen, int32_t slot, int32_t on);
  void SetNoiseFilter(int32_t screen, int32_t slot, const float color[4]);
  void ResetNoiseFilter(int32_t screen, int32_t slot);

  // Values 1-3, position, colour, values 4 and 5; switches the group on.
  void SetSunShafts(int32_t screen, float value1, float value2, float value3, const float position[3],
                    const float color[4], float value4, float value5);
  void SetSunShaftsSub(int32_t screen, float value1, float value2, float value3, const float position[3],
                       const float color[4], float value4, float value5);
  void ResetSunShafts(int32_t screen);
  void ResetSunShaftsSub(int32_t screen);

  void SetOutline(int32_t screen, float width, const float color[4]);
  void ResetOutline(int32_t screen);
  void SetOutlineGlare(int32_t screen, int32_t mode, float value);
  void ResetOutlineGlare(int32_t screen);

  void SetBcAdjustEnabled(int32_t screen, int32_t on);
  void SetBrightness(int32_t screen, float brightness);
  void SetContrast(int32_t screen, float contrast);
  void ResetBcAdjustments(int32_t screen);

  void SetColorMaskEnabled(int32_t screen, int32_t on);
  void SetColorMaskColor(int32_t screen, const float color[4]);
  void SetColorMaskValue1(int32_t screen, float value);
  void SetColorMaskValue2(int32_t screen, float value);
  void ResetColorMask(int32_t screen);

  void SetStepConvEnabled(int32_t screen, int32_t on);
  void SetStepConvValue1(int32_t screen, float value);
  void SetStepConvValue2(int32_t screen, float value);
  void SetStepConvVector1(int32_t screen, const float vector[4]);
  void SetStepConvVector2(int32_t screen, const float vector[4]);
  void ResetStepConv(int32_t screen);

  void SetThermal(int32_t screen, int32_t mode, const float values[12]);
  void ResetThermal(int32_t screen);
  void SetThermalDeform(int32_t screen, int32_t mode, const float values[5]);
  void ResetThermalDeform(int32_t screen);
  void SetFisheye(int32_t screen, int32_t mode, const float values[4]);
  void ResetFisheye(int32_t screen);
  void SetFringe(int32_t screen, int32_t mode, const float values[2]);
  void ResetFringe(int32_t screen);
  // Band 0 high, 1 mid, 2 low.
  void SetColorCorrection(int32_t screen, int32_t band, int32_t on, const float vectors[3][4]);
  void ResetColorCorrection(int32_t screen, int32_t band);
  void SetDlOutline(int32_t screen, float value1, float value2);
  void ResetDlOutline(int32_t screen);
  void ResetColorParaffin(int32_t screen);
  void SetZRange(int32_t screen, float nearPlane, float farPlane);
  // The near and far planes of the screen's viewport record.
  void ResetZRange(int32_t screen);

 private:
  struct Snapshot {
    struct Screen {
      int32_t omb;
      kxShadowParams shadow;
      kxGlareParams glare;
      kxSoftFocusParams softFocus;
      kxDofParams dof;
      kxBlurParams blur;
      kxColorConvertParams colorConvert;
      kxFogParams fog;
    } screens[kScreenCount];
  };
  // A 16-byte block behind draw-environment entry 5.
  struct alignas(16) DrawValueBlock {
    float value = 0;
    float pad[3] = {0, 0, 0};
  };

  static int32_t Index(int32_t screen) { return screen == kUiScreen ? kUiScreen : kGameScreen; }
  static bool Valid(int32_t screen) { return screen == kGameScreen || screen == kUiScreen; }
  void BuildScreens();
  // Shadow projection, post-effect manager and colour filters from screen
  // 0's groups.
  void ApplyGameScreenParams();
  cmnLightDefaults LightDefaults() const;

  cmnLightManager lights_;
  zokxCriticalSection lock_;
  DrawValueBlock drawValue_[kScreenCount];
  kxScreenParams params_[kScreenCount];
  kxScreenParamDefaults defaults_;
  int32_t layerSetSelection_[kScreenCount] = {0, 0};
  kxCmnScreenManager* screens_ = nullptr;
  Viewport viewports_[kScreenCount];
  zokxDrawEnv* screenDrawEnv_[kScreenCount] = {nullptr, nullptr};
  zokxDrawEnvParam fogRecord_[kScreenCount];
  zokxList<Snapshot> emptiedSnapshots_;
  zokxList<Snapshot> snapshots_;
  float shadowDistances_[4] = {1000.0f, 3000.0f, 5000.0f, 10000.0f};
  zokxList<zokxResizeCallback>::iterator resizeNode_;
  bool resizeRegistered_ = false;
};
