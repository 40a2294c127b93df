#pragma once
// The engine's system object: brings up the display, the file devices,
// input and vibration; polls the platform at the start of every frame and
// ends every frame (render, flip, pace, input for the next frame, per-frame
// work of the file and sound middleware); keeps the frame rate, the engine
// time, the screen size, the clear colour, the quit flag, the locale and
// region, and the video-memory accounting.

#include <atomic>
#include <cstdint>

#include "std/zokxlist.h"
#include "std/zokxstring.h"
#include "render/zokxscreenfit.h"
#include "std/zokxthread.h"
#include "zokxinputstate.h"
#include "zokxsystemframe.h"

class zokxSysNotify;
class zokxRenderTexture;
class zokxView;

// What the system object needs from the library start-up: the parameters it
// copies and the application's screen settings.
class rxRenderTargetSet;

// What a screen binds its target for: it applies its own draw state (view,
// render states) after the target is bound.
class zokxScreenDrawObject {
 public:
  virtual ~zokxScreenDrawObject() = default;
  virtual void ApplyState() = 0;
};

struct zokxSystemParams {
  uint16_t playerCount = 8;
  uint32_t inputFlags = 7;  // device flags of the input layer (1 pads, 2 keyboard, 4 mouse)
  uint32_t memoryBudgets[4] = {};
  // Screen settings (the application's configuration).
  int32_t width = 1280, height = 720;
  int32_t windowed = 2;  // 0 exclusive full screen, 1 window, 2 borderless
  int32_t vsync = 0;
  int32_t textureQuality = 2;
};

// Parts of other subsystems at their places in start-up, end of frame and
// shutdown. The subsystem that owns each object installs its entry; an entry
// left null is skipped.
struct zokxSystemHooks {
  void (*createDrawCommandBuffer)() = nullptr;
  void (*releaseDrawCommandBuffer)() = nullptr;
  void (*updateDrawCommandBuffer)() = nullptr;
  // Layer manager: render and finish the frame; told of a new screen size.
  void (*renderLayers)() = nullptr;
  void (*layersResized)(uint32_t width, uint32_t height) = nullptr;
  // Display targets, post effects, draw object and layer manager.
  void (*createDisplayObjects)() = nullptr;
  void (*releaseDisplayObjects)() = nullptr;
  // Particle and trail draw workers and layer sub-threads (4 each).
  void (*startDrawWorkers)() = nullptr;
  void (*stopDrawWorkers)() = nullptr;
  // The main thread's draw environment.
  void (*updateDrawEnv)() = nullptr;
  void (*finishDrawEnv)() = nullptr;
  // In-house sound engine manager and middleware sound manager.
  void (*updateSoundEngine)() = nullptr;
  void (*updateSoundManager)() = nullptr;
  // The window's client size; false when there is no window.
  bool (*clientSize)(uint32_t* width, uint32_t* height) = nullptr;
  // The render engine's available-memory figure of a kind (0, 1, 3).
  uint64_t (*availableMemory)(int kind) = nullptr;
};

// Three byte counts (available-memory kinds 0, 1 and 3) and a count.
struct zokxMemoryUsage {
  uint64_t bytes[3] = {};
  uint32_t count = 0;
};

// The system events of the framework.
enum : int32_t {
  kZokxEventNone = 0,
  kZokxEventQuit = 1,
  kZokxEventOverlayOpened = 2,
  kZokxEventOverlayClosed = 3,
  kZokxEventJoinLobby = 4,
};
// The window-closed notification of the application's window procedure.
constexpr int32_t kZokxNotifyWindowClosed = 16;

using zokxSystemEventFn = void (*)(int64_t event, int64_t data, void* user);
using zokxResizeFn = void (*)(void* user);

// The close hook the application's window procedure calls when the window
// is closed (notification 16); installed by Initialize, removed by Terminate.
using zokxCloseHook = int32_t (*)(int32_t notification, int64_t data, const void* message);
zokxCloseHook zokxGetCloseHook();
// Replaces the installed hook (tests of the window procedure).
void zokxSetCloseHook(zokxCloseHook hook);

// Set at the end of every EndFrame.
extern std::atomic<int32_t> g_zokxEndOfFrame;

// Region of a two-letter country code: 0 Japan ("JP"), 1 the Americas,
// 3 Asia, 2 Europe, Africa, the Middle East, Oceania and anything else.
int32_t zokxRegionFromCountry(const char* country);
// The largest 16:9 rectangle inside width x height.
void zokxFit16x9(uint32_t width, uint32_t height, uint32_t* outWidth, uint32_t* outHeight);
// The render engine's free video memory figure for kind 0 (through the
// system hooks' available-memory entry; 0 without it); 0 for other kinds.
uint64_t zokxGetFreeVideoMemory(int kind);

class zokxSystem {
 public:
  zokxSystem();
  ~zokxSystem();
  zokxSystem(const zokxSystem&) = delete;
  zokxSystem& operator=(const zokxSystem&) = delete;

  // The global system object (set by Create, cleared by Destroy).
  static zokxSystem* Get();
  static zokxSystem* Create();
  static void Destroy();
  static void SetHooks(const zokxSystemHooks* hooks);  // null: no hooks
  static const zokxSystemHooks& GetHooks();

  int Initialize(const zokxSystemParams& params);
  void Terminate();
  bool IsInitialized() const { return initialized_ != 0; }

  // ---- per frame
  void PollPlatform();
  void EndFrame();
  void RenderFrame();
  void PaceFrame();

  // ---- frame rate and time
  void SetFrameRate(uint32_t rate);
  void SetFrameRate8(uint8_t rate) { SetFrameRate(rate); }
  uint8_t GetFrameRate() const { return frameRate_; }
  uint32_t GetDisplayInterval() const { return displayInterval_; }
  static void OnVsyncTick(void* self);
  int32_t GetGameTime() const { return gameTime_; }
  int32_t GetRunningTime() const { return runningTime_; }
  int32_t GetFrameDelta() const { return lastDelta_; }
  uint32_t GetPendingTicks() const { return pendingTicks_.load(); }
  int32_t GetPendingUnits() const { return pendingUnits_.load(); }
  void PauseGameTime() { gameTimePaused_ = 1; }
  void ResumeGameTime() { gameTimePaused_ = 0; }
  float GetCpuLoad() const { return cpuLoad_; }
  float GetGpuLoad() const { return gpuLoad_; }
  uint64_t GetLongestFrame() const { return longestFrame_; }
  zokxFramePacer& Pacer() { return pacer_; }
  // The running system's current frame waits on another machine
  // (zokxFramePacer::MarkWaiting); nothing without a system.
  static void MarkFrameWaiting();

  // ---- screen
  void SetScreenSize(uint32_t width, uint32_t height);
  void ApplyScreenSize();
  void SetWindowSize(uint32_t width, uint32_t height);
  uint32_t GetScreenWidth() const { return screenWidth_; }
  uint32_t GetScreenHeight() const { return screenHeight_; }
  uint32_t GetRenderWidth() const { return renderWidth_; }
  uint32_t GetRenderHeight() const { return renderHeight_; }
  float GetScaleX() const { return scaleX_; }
  float GetScaleY() const { return scaleY_; }
  uint32_t GetWindowWidth() const { return windowWidth_; }
  uint32_t GetWindowHeight() const { return windowHeight_; }
  // The scene target the frame is drawn into (two colour planes, the second
  // the mask plane, and depth): the resolved one while multisampling. Null
  // before the display is up.
  zokxRenderTexture* GetSceneTarget() const { return multisample_ != 0 ? resolvedSceneTarget_ : sceneTarget_; }
  // The scene target layers draw into (multisampled while multisampling)
  // and its single-sampled copy.
  zokxRenderTexture* GetMainSceneTarget() const { return sceneTarget_; }
  zokxRenderTexture* GetResolvedSceneTarget() const { return resolvedSceneTarget_; }
  // The main view: reset at the end of every frame (null before the display
  // objects exist).
  zokxView* GetMainView() const { return mainView_; }
  zokxRenderTexture* GetSceneCopyTarget() const { return sceneCopyTarget_; }
  // The layer passes fill the scene copy target with the scene depth only
  // while something samples it: a full-screen draw before every pass that
  // no shader reads would cost as much as the pass. A reader registers for
  // as long as it samples the target.
  void AddSceneCopyReader() { ++sceneCopyReaders_; }
  void RemoveSceneCopyReader() {
    if (sceneCopyReaders_ > 0) --sceneCopyReaders_;
  }
  bool HasSceneCopyReaders() const { return sceneCopyReaders_ > 0; }
  // The per-pixel motion of the frame (one colour plane with its own depth),
  // written by the object-motion-blur pass and read by the post filters.
  zokxRenderTexture* GetVelocityTarget() const { return velocityTarget_; }
  zokxRenderTexture* GetPaletteTarget() const { return paletteTarget_; }
  // Where the image goes in the window; recomputed at every frame's end.
  zokxScreenFit& GetScreenFit() { return screenFit_; }
  // Binds the scene target for the frame's drawing (later default binds go
  // to it too) and clears it.
  void BeginSceneFrame();
  bool IsScreenChangePending() const { return (pendingChange_ & 4) != 0; }
  zokxList<struct zokxResizeCallback>::iterator AddResizeCallback(zokxResizeFn callback, void* user);
  void RemoveResizeCallback(zokxList<struct zokxResizeCallback>::iterator node);
  void SetClearColor(float r, float g, float b, float a);
  void BindDefaultTarget();
  // Binds the off-screen target in off-screen mode (when the display has
  // one), else the main target; then the draw object applies its state and
  // a new draw sequence begins.
  void BindScreenTarget(zokxScreenDrawObject* drawObject);
  // The display's off-screen target (null: none) and the off-screen mode,
  // in which the screen is drawn into that target instead of the back
  // buffer and the target is cleared at the end of every frame.
  void SetOffscreenTarget(const rxRenderTargetSet* target) { offscreenTarget_ = target; }
  void SetOffscreenMode(int32_t on) { offscreenMode_ = on != 0 ? 1 : 0; }
  int32_t GetOffscreenMode() const { return offscreenMode_; }
  uint32_t GetDisplayFlags() const { return displayFlags_; }
  const char* GetSystemDataDirectory() const { return systemDataDirectory_.c_str(); }

  // ---- events, locale and region
  void SetSystemEventCallback(zokxSystemEventFn callback, void* user);
  bool HasSystemEventCallback() const { return eventCallback_ != nullptr; }
  // Maps a platform notification to a system event, calls the callback with
  // it (also for event 0) and sets the quit flag on event 1; returns the event.
  int32_t MapPlatformEvent(int32_t notification, int64_t data);
  bool IsQuitRequested() const { return quit_.load() != 0; }
  void SetLocale(uint32_t lcid) { currentLocale_ = lcid; }
  void ClampLocale(const uint32_t* supported, int count, uint32_t fallback);
  uint32_t GetLocale() const { return currentLocale_; }
  int32_t GetRegion() const { return region_; }
  void SetRegion(int32_t region) { region_ = region; }
  // The game's language id (0 Japanese, 1 English, 2 French, 3 Spanish,
  // 4 German, 5 Italian, 9 Korean, 10 traditional, 11 simplified Chinese).
  int32_t GetLanguage() const { return language_; }
  // Makes the id current, without any check.
  void SelectLanguage(int32_t language) { language_ = language; }
  // When the current id is not in the list, makes the default current; a
  // null list does nothing.
  void SetAllowedLanguages(const int32_t* languages, int32_t count, int32_t defaultLanguage);
  zokxSysNotify* GetSysNotify() { return sysNotify_; }
  // The framework's state setters (stored; nothing in the engine reads them).
  void SetActiveState(int32_t active) { activeState_ = active; }
  void SetOverlayFlag(int32_t shown) { overlayFlag_ = shown; }

  // ---- heaps and GPU resources
  void PushTextureHeap();
  // Runs a GPU-resource call between two readings of the available-memory
  // figures and stores what it took in out (a figure that grew gives 0);
  // `locked` serialises the call under the GPU-resource lock.
  void MeasureGpuCall(zokxMemoryUsage* out, bool locked, void (*call)(void*), void* argument);
  // The texture creation flag of the texture-quality setting.
  uint32_t TextureQualityFlag() const;
  // Screen settings the application applies: the texture load level (0 full
  // quality; 1, 2 and above lower) and the main screen's sample count with
  // the multisampling flag (count above 1).
  void SetTextureLoadLevel(int32_t level) { textureQuality_ = level; }
  int32_t GetTextureLoadLevel() const { return textureQuality_; }
  // With the display up, the scene target takes the count at the next frame
  // swap.
  void SetMainSampleCount(int32_t count, int32_t multisample);
  // Makes the resolved scene target's video memory once multisampling is on.
  void MakeResolvedTarget();
  int32_t GetMainSampleCount() const { return mainSampleCount_; }
  int32_t IsMultisampling() const { return multisample_; }
  // Under the system lock, has the render bridge build the render model of
  // the key from a ZOD block of `size` bytes (mode 1, or 5 when the block
  // stays in memory) and stores in amounts what the three memory figures
  // dropped by; the bridge's result (1), -1 on failure.
  int CreateModelBuffers(void* block, uint32_t size, uint32_t key, uint32_t mode, uint64_t amounts[3]);
  // Under the system lock, releases the render model of the key.
  void ReleaseModelBuffers(uint32_t key);
  static void AddMemoryUsage(zokxMemoryUsage* category, const zokxMemoryUsage& delta, uint32_t count);
  static void SubMemoryUsage(zokxMemoryUsage* category, const zokxMemoryUsage& delta, uint32_t count);
  zokxMemoryUsage& VideoMemory() { return videoMemory_; }
  // What render textures hold, with their number of targets.
  zokxMemoryUsage& RenderTargetMemory() { return renderTargetMemory_; }
  // Copies of per-frame render targets (1).
  uint8_t GetFrameCopyCount() const { return frameCopyCount_; }
  // What loaded documents hold of geometry and textures.
  zokxMemoryUsage& GeometryMemory() { return geometryMemory_; }
  zokxMemoryUsage& TextureMemory() { return textureMemory_; }
  // Adds (sign above 0) or subtracts the three byte counts and the count.
  static void AccountMemory(zokxMemoryUsage* category, int32_t sign, const uint64_t bytes[3], uint32_t count);

  // ---- input (zokxsysteminput.cpp)
  void SetupInput(uint16_t playerCount, uint32_t inputFlags);
  void UpdateInput();
  void AssignPlayerDevices(int32_t first);
  void SetPlayerDevice(int32_t player, int32_t device);
  void ClearPlayerDevice(int32_t player) { SetPlayerDevice(player, -1); }
  int32_t GetPlayerDevice(int32_t player) const;
  void SwapPlayerDevices(int32_t a, int32_t b);
  void ShiftPlayerDevices(int32_t from);
  const zokxInputState* GetDeviceInput(int32_t device) const;
  const zokxInputState* GetPlayerInput(int32_t player) const;
  const zokxInputState* GetPlayerInputFor(int32_t player, int32_t owner) const;
  const zokxInputState* GetDeviceInputFor(int32_t device, int32_t owner) const;
  const zokxInputState* GetKeyboardInput(int32_t keyboard, int32_t mode) const;
  const zokxMouseInput* GetInputRecord(int32_t n, int32_t owner) const;
  const char* GetPlayerDeviceName(int32_t player) const;
  uint8_t GetPlayerPadType(int32_t player) const;
  bool IsKeyboardLastUsed() const { return keyboardLastUsed_ != 0; }
  // The HID usage of the first key that went down on the first keyboard in
  // the frame last read (a key already held before is not reported); 0 when
  // none.
  uint16_t GetFirstPressedKey() const {
    return rawKeyboards_ != nullptr ? static_cast<uint16_t>(rawKeyboards_[0].firstPressed) : 0;
  }
  static const char* GetButtonName(uint32_t mask);
  void SetInputOwner(int32_t owner) { inputOwner_ = owner; }
  int32_t GetInputOwner() const { return inputOwner_; }
  void SetKeyboardMode(int32_t mode) { keyboardMode_ = mode; }
  void SetInputEnabled(int32_t enabled);
  void MarkInputChanged() { inputChanged_ = 1; }
  uint32_t GetKeyboardPresent() const { return keyboardPresent_; }
  uint8_t GetPlayerCount() const { return playerCount_; }
  uint8_t GetPadCount() const { return padCount_; }
  zokxInputConfig& InputConfig() { return inputConfig_; }
  zokxAutoRepeat& KeyboardRepeat(int record) { return repeat_[record & 3]; }
  // The vibration manager's motor output: one motor of the pad assigned to
  // a player (nothing for unassigned players and keyboards). Off the main
  // thread (the vertical-blank tick) the strength is kept and handed to the
  // device layer by the next UpdateInput, so the device layer is only ever
  // used from the main thread.
  static void DrivePlayerMotor(int32_t player, int32_t motor, float strength, void* self);
  // The screen offset the presented image is moved by (screen units).
  float screenOffset[2] = {0.0f, 0.0f};
  // Confirm and cancel button masks, set where the application chooses its
  // button layout.
  uint32_t confirmMask = 0;
  uint32_t cancelMask = 0;
  // The button held to turn the character viewer's rotation input into
  // camera movement, set with the button layout.
  uint32_t moveModifierMask = 0;
  // The axis views measure their billboard rotation from.
  float referenceAxis[3] = {0.0f, 1.0f, 0.0f};

 private:
  void ConsumePendingTime();
  void ComputeLoads();
  void ClearScreenAndFlip();
  // The system's render textures, made through the render texture manager
  // after the display; released before it.
  void CreateRenderTextures();
  void ReleaseRenderTextures();
  // Recomputes the screen fit from the client size and presents the scene
  // target into the window.
  void PresentFrame(uint32_t clientWidth, uint32_t clientHeight);
  // Records the bind of the off-screen target (or of the back buffer).
  void RecordBindTarget(bool offscreen);
  // In off-screen mode: clears the off-screen target with the stored clear
  // colour and returns to the back buffer.
  void ClearOffscreenTarget();
  void ReleaseInputTables();
  static void OnNotify(int32_t notification, int64_t data, void* self);

  // frame rate and time
  uint8_t frameRate_ = 30;
  uint32_t displayInterval_ = 2;
  std::atomic<int32_t> pendingUnits_{0};
  std::atomic<uint32_t> pendingTicks_{0};
  std::atomic<uint64_t> lastTickTime_{0};
  int32_t lastDelta_ = 0;
  int32_t runningTime_ = 0;
  int32_t gameTime_ = 0;
  int32_t gameTimePaused_ = 0;
  uint64_t frameStart_ = 0, frameEnd_ = 0, frameDuration_ = 0, longestFrame_ = 0;
  float cpuLoad_ = 0.0f, gpuLoad_ = 0.0f;
  zokxFramePacer pacer_;

  // screen
  uint32_t windowWidth_ = 0, windowHeight_ = 0;
  uint32_t backWidth_ = 0, backHeight_ = 0;
  uint32_t displayFlags_ = 0;
  uint32_t bufferCount_ = 2;
  uint32_t screenWidth_ = 0, screenHeight_ = 0;
  uint32_t renderWidth_ = 0, renderHeight_ = 0;
  uint32_t baseWidth_ = 0, baseHeight_ = 0;
  float scaleX_ = 1.0f, scaleY_ = 1.0f;
  float nearPlane_ = 1.0f, farPlane_ = 32768.0f;
  uint32_t pendingChange_ = 0;
  uint32_t explicitWidth_ = 0, explicitHeight_ = 0;
  zokxList<struct zokxResizeCallback>* resizeCallbacks_ = nullptr;
  uint32_t mainTargetBuffers_ = 1;
  int32_t offscreenMode_ = 0;
  const rxRenderTargetSet* offscreenTarget_ = nullptr;
  float clearColor_[4] = {0, 0, 0, 0};
  bool displayCreated_ = false;
  zokxString systemDataDirectory_;
  zokxRenderTexture* sceneTarget_ = nullptr;
  zokxRenderTexture* resolvedSceneTarget_ = nullptr;
  zokxRenderTexture* sceneCopyTarget_ = nullptr;
  uint32_t sceneCopyReaders_ = 0;
  zokxRenderTexture* velocityTarget_ = nullptr;
  zokxRenderTexture* paletteTarget_ = nullptr;
  zokxScreenFit screenFit_;
  zokxView* mainView_ = nullptr;

  // platform and events
  int32_t initialized_ = 0;
  zokxSystemEventFn eventCallback_ = nullptr;
  void* eventUser_ = nullptr;
  std::atomic<int32_t> quit_{0};
  uint32_t defaultLocale_ = 0, currentLocale_ = 0;
  int32_t region_ = 2;
  int32_t language_ = 0;
  int32_t activeState_ = 1;
  int32_t overlayFlag_ = 0;
  zokxSysNotify* sysNotify_ = nullptr;

  // memory
  uint32_t memoryBudgets_[4] = {};
  int32_t textureQuality_ = 2;
  int32_t mainSampleCount_ = 1;
  int32_t multisample_ = 0;
  zokxMemoryUsage videoMemory_;
  zokxMemoryUsage renderTargetMemory_;
  uint8_t frameCopyCount_ = 1;
  zokxMemoryUsage geometryMemory_;
  zokxMemoryUsage textureMemory_;
  zokxCriticalSection lock_;
  zokxCriticalSection gpuLock_;

  // input
  uint32_t inputFlags_ = 0;
  int32_t inputEnabled_ = 1;
  int32_t inputChanged_ = 0;
  int32_t keyboardLastUsed_ = 0;
  int32_t keyboardMode_ = 0;
  int32_t inputOwner_ = 0;
  uint8_t padCount_ = 8;
  uint8_t mouseCount_ = 0;
  uint8_t keyboardCount_ = 0;
  uint8_t playerCount_ = 0;
  zokxInputState* pads_ = nullptr;           // padCount + 1, the last one empty
  zokxInputState keyboards_[4] = {};         // A mode 0, A mode 1, B mode 0, B mode 1
  zokxMouseInput* mice_ = nullptr;           // mouseCount + 1
  zokxRawKeyboard* rawKeyboards_ = nullptr;  // keyboardCount + 1
  zokxRawKeyboard previousRaw_ = {};
  uint32_t keyboardPresent_ = 0;
  std::atomic<int32_t>* playerTable_ = nullptr;  // read by the vertical-blank thread
  std::atomic<float> motorStrength_[8][2] = {};  // set off the main thread
  std::atomic<uint32_t> motorPending_{0};        // bit pad * 2 + motor
  zokxInputConfig inputConfig_;
  zokxAutoRepeat repeat_[4];
};

struct zokxResizeCallback {
  zokxResizeFn callback;
  void* user;
};
