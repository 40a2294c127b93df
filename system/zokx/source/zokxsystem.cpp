#include "zokxsystem.h"

#include "effects/zokxeffectlock.h"
#include "effects/zokxlayer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "file/zokxcrifsmanager.h"
#include "file/zokxfilemountmanager.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxview.h"
#include "fw/zokxvibration.h"
#include "gameservice/gameservice.h"
#include "memory/zokxmemory.h"
#include "memory/zokxmemoryblockmanager.h"
#include "model/zokxchunkgeometry.h"
#include "os/os.h"
#include "effects/zokxparticledrawpool.h"
#include "render/zokxframebuffersampling.h"
#include "render/zokxscreenfit.h"
#include "device/rxdevice.h"
#include "draw/rxbridgecommands.h"
#include "renderbridge/zokxzod.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxrendertargetmanager.h"
#include "renderbridge/zorxsettings.h"
#include "renderbridge/zorx.h"
#include "renderer/rxrenderer.h"
#include "std/zokxstring.h"
#include "zokxsysnotify.h"

std::atomic<int32_t> g_zokxEndOfFrame{0};
// Whether the "update:" device could be mounted.
std::atomic<int32_t> g_zokxUpdateMounted{0};

namespace {

std::atomic<zokxSystem*> g_system{nullptr};
// The scene target's second colour plane, and its value where nothing was
// drawn (what a black clear leaves).
constexpr uint32_t kMaskPlane = 1;
constexpr float kEmptyMask[4] = {0.0f, 0.0f, 0.0f, 1.0f};
zokxSystemHooks g_hooks;
std::atomic<zokxCloseHook> g_closeHook{nullptr};

constexpr uint32_t kMaxPendingTicks = 600;
constexpr uint32_t kModelBuckets = 4096;

bool RegisterModelVertex(uint32_t key, void* block, uint32_t size, uint32_t mode, uint64_t figures[3]) {
  zokxSystem* s = zokxSystem::Get();
  return s != nullptr && s->CreateModelBuffers(block, size, key, mode, figures) == 1;
}
void ReleaseModelVertex(uint32_t key) {
  if (zokxSystem* s = zokxSystem::Get()) s->ReleaseModelBuffers(key);
}
const zokxChunkModelVertex::Hooks kModelVertexHooks{&zokxZodSwapBlock, &RegisterModelVertex, &ReleaseModelVertex};
constexpr int32_t kUnitsPerTick = 3000 / 60;

template <class F>
void Call(F f) {
  if (f != nullptr) f();
}

int32_t CloseHook(int32_t notification, int64_t data, const void*) {
  zokxSystem* s = zokxSystem::Get();
  return s != nullptr ? s->MapPlatformEvent(notification, data) : kZokxEventNone;
}

// A sum of engine times that passes 2^31 - 1 loses 2^31.
int32_t Wrap31(int64_t value) {
  if (value > 0x7FFFFFFFll) value -= 0x80000000ll;
  return static_cast<int32_t>(value);
}

bool InList(const char* list, const char* code) {
  for (const char* p = list; *p != '\0'; p += 3) {
    if (p[0] == code[0] && p[1] == code[1]) return true;
    if (p[2] == '\0') break;
  }
  return false;
}

// Two-letter codes separated by one blank.
const char kAmericas[] =
    "US VI AR AW AI AG VG UY EC SV GY CA CU CW GT GP GD KY CR CO GS BL PM MF JM SX SR KN VC LC TC CL DO DM TT NI HT "
    "PA BS BM PY BB PR FK BR GF VE BZ PE BQ BO HN MQ MX MS";
const char kEurope[] =
    "IS IE AZ AF AS AE DZ AL AM AO AD YE GB IL IT IQ IR WF UG UA EG EE SZ ET ER AU AT AX OM NL GH CV GG QA UM GA CM "
    "GM MK MP GN GW CY GR KI GU KW CK GL CX HR KE CI CG CD SA WS ST ZM SM SL DJ GI JE GE SY ZW CH SE SD SJ ES SK SI "
    "GQ SN RS SH SO SB TZ CZ TD CF TN TV DK DE TG TK TR TO NG NR NA AQ NU NE EH NC NZ NF NO BH VA VU PG PW PS HU PN "
    "FJ FI BV FO FR PF BG BF BI BJ BY BE PL BA BW PT MH MW ML MT IM FM ZA SS MU MR MZ MC MD MA ME JO LV LT LY LI LR "
    "RO LU RW LS LB RU";
const char kAsia[] =
    "IO IN ID UZ KZ KH KG CC KM SG LK SC TH KR TW TJ CN KP TM NP HM PK BD TL PH BT TF BN VN HK MO MG YT MY MM MV MN "
    "LA RE";

// Locale identifiers of the locales the system knows by name.
struct LocaleRow {
  const char* name;
  uint32_t lcid;
};
const LocaleRow kLocales[] = {
    {"ja_JP", 0x0411}, {"en_US", 0x0409}, {"en_GB", 0x0809}, {"fr_FR", 0x040C}, {"de_DE", 0x0407},
    {"es_ES", 0x0C0A}, {"it_IT", 0x0410}, {"ko_KR", 0x0412}, {"zh_TW", 0x0404}, {"zh_CN", 0x0804},
};
constexpr uint32_t kLocaleUnknown = 0x1000;

uint32_t UserDefaultLocale() {
  const char* name = nullptr;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    name = std::getenv(var);
    if (name != nullptr && name[0] != '\0') break;
  }
  if (name == nullptr) return kLocaleUnknown;
  for (const LocaleRow& r : kLocales)
    if (std::strncmp(name, r.name, 5) == 0) return r.lcid;
  return kLocaleUnknown;
}

}  // namespace

zokxCloseHook zokxGetCloseHook() { return g_closeHook.load(); }
void zokxSetCloseHook(zokxCloseHook hook) { g_closeHook.store(hook); }

int32_t zokxRegionFromCountry(const char* country) {
  int32_t region = 2;
  if (country == nullptr || std::strlen(country) != 2) return region;
  if (InList(kAmericas, country))
    region = 1;
  else if (InList(kEurope, country))
    region = 2;
  else if (InList(kAsia, country))
    region = 3;
  else if (std::strcmp(country, "JP") == 0)
    region = 0;
  return region;
}

void zokxFit16x9(uint32_t width, uint32_t height, uint32_t* outWidth, uint32_t* outHeight) {
  const float wide = static_cast<float>(height) * 16.0f / 9.0f;
  if (static_cast<float>(width) >= wide) {
    *outWidth = static_cast<uint32_t>(wide);
    *outHeight = height;
  } else {
    *outWidth = width;
    *outHeight = (width * 9) >> 4;
  }
}

uint64_t zokxGetFreeVideoMemory(int kind) {
  if (kind != 0) return 0;
  const zokxSystemHooks& hooks = zokxSystem::GetHooks();
  return hooks.availableMemory != nullptr ? hooks.availableMemory(0) : 0;
}

// ---- frame pacing -----------------------------------------------------------------

uint32_t zokxFramePacer::Pace(uint32_t displayInterval) {
  if (!started_) {
    started_ = true;
    previous_ = os::NowMilliseconds();
  }
  const uint32_t target = displayInterval * 1000 / 60;
  const bool waiting = waiting_;
  waiting_ = false;
  if (waiting) ++waitingFrames_;
  sum_ -= ring_[index_];
  if (!waiting || !freeRunning_) waitRun_ = 0;
  if (freeRunning_) {
    uint32_t slept = 0;
    if (waiting) {
      if (waitRun_ == 0) waitRunStart_ = previous_;
      ++waitRun_;
      const uint64_t earliest = waitRunStart_ + static_cast<uint64_t>(waitRun_ - 1) * target;
      const uint64_t latest = earliest + target;
      const uint64_t now = os::NowMilliseconds();
      if (now < latest) {
        if (now < earliest) os::Sleep(static_cast<uint32_t>(earliest - now));
        const uint64_t from = os::NowMilliseconds();
        if (from < latest) {
          if (waiter_ != nullptr)
            waiter_(static_cast<uint32_t>(latest - from));
          else
            os::Sleep(static_cast<uint32_t>(latest - from));
        }
        const uint64_t waited = os::NowMilliseconds() - now;
        slept = static_cast<uint32_t>(std::min<uint64_t>(waited, latest - now));
      }
    }
    ring_[index_] = target;
    sum_ += target;
    index_ = index_ + 1 == kRing ? 0 : index_ + 1;
    previous_ = os::NowMilliseconds();
    return slept;
  }
  const uint64_t now = os::NowMilliseconds();
  const uint64_t elapsed = now - previous_;
  uint32_t recorded;
  uint32_t slept = 0;
  if (elapsed < target && sum_ + elapsed < static_cast<uint64_t>(kRing) * target) {
    slept = target - static_cast<uint32_t>(elapsed);
    os::Sleep(slept);
    recorded = target;
  } else {
    recorded = elapsed > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(elapsed);
  }
  ring_[index_] = recorded;
  sum_ += recorded;
  index_ = index_ + 1 == kRing ? 0 : index_ + 1;
  previous_ = os::NowMilliseconds();
  return slept;
}

// ---- life cycle --------------------------------------------------------------------

zokxSystem::zokxSystem() = default;

zokxSystem::~zokxSystem() {
  // Never leave the vertical-blank thread calling into a freed object.
  if (displayCreated_) zorxSetVSyncCallback(nullptr, nullptr);
  ReleaseInputTables();
  if (mainView_ != nullptr) zokxDestroy(mainView_);
  if (resizeCallbacks_ != nullptr) zokxDestroy(resizeCallbacks_);
  if (sysNotify_ != nullptr) zokxDestroy(sysNotify_);
}

zokxSystem* zokxSystem::Get() { return g_system.load(); }

void zokxSystem::MarkFrameWaiting() {
  if (zokxSystem* s = g_system.load()) s->pacer_.MarkWaiting();
}

zokxSystem* zokxSystem::Create() {
  if (zokxSystem* s = g_system.load()) return s;
  zokxSystem* s = ZOKX_NEW zokxSystem();
  g_system.store(s);
  return s;
}

void zokxSystem::Destroy() {
  zokxSystem* s = g_system.exchange(nullptr);
  zokxDestroy(s);
}

void zokxSystem::SetHooks(const zokxSystemHooks* hooks) { g_hooks = hooks != nullptr ? *hooks : zokxSystemHooks{}; }
const zokxSystemHooks& zokxSystem::GetHooks() { return g_hooks; }

int zokxSystem::Initialize(const zokxSystemParams& params) {
  if (initialized_ != 0 || displayCreated_) return 0;

  zokxEffectLock::Create();
  Call(g_hooks.createDrawCommandBuffer);
  if (sysNotify_ == nullptr) sysNotify_ = ZOKX_NEW zokxSysNotify();
  if (sysNotify_ != nullptr) {
    sysNotify_->RegisterPlatformCallbacks();
    sysNotify_->AddHandler(0, &zokxSystem::OnNotify, this);
  }
  g_closeHook.store(&CloseHook);

  const bool createdMounts = !zokxFileMountManager::Exists();
  zokxFileMountManager::Create();
  std::memcpy(memoryBudgets_, params.memoryBudgets, sizeof memoryBudgets_);
  textureQuality_ = params.textureQuality;

  defaultLocale_ = currentLocale_ = UserDefaultLocale();

  // Display.
  const uint32_t width = params.width > 0 ? static_cast<uint32_t>(params.width) : 1280;
  const uint32_t height = params.height > 0 ? static_cast<uint32_t>(params.height) : 720;
  windowWidth_ = backWidth_ = explicitWidth_ = width;
  windowHeight_ = backHeight_ = explicitHeight_ = height;
  bufferCount_ = 2;
  displayFlags_ = (params.windowed == 0 ? 0x2A00u : 0x0A00u) | (params.vsync == 0 ? 0x80u : 0u);
  displayInterval_ = 60 / frameRate_;
  zokxFit16x9(width, height, &screenWidth_, &screenHeight_);
  renderWidth_ = screenWidth_;
  renderHeight_ = screenHeight_;
  // The bridge's sizes from the application's parameter block: render-engine
  // sizes A and B, the CPU ring (budget 3) and the GPU ring (budget 0); the
  // block has no ring growth, spare value or size C, which keep the bridge's
  // defaults, as does a ring size of 0.
  // Texture containers and model blocks reach the bridge already converted
  // to the machine's order by their chunks; bit 2 goes to texture lookups.
  // Our font files keep their glyph tables big-endian like every other table,
  // so the glyph-table bit stays clear and the font binding converts them.
  zorxBridgeFlags = kZorxNativeByteOrder | kZorxTextureLookupFlag;
  const zorxSettings bridgeDefaults;
  zorxPreInitialize(
      memoryBudgets_[1], memoryBudgets_[2], memoryBudgets_[3] != 0 ? memoryBudgets_[3] : bridgeDefaults.cpuRingCapacity,
      memoryBudgets_[0] != 0 ? memoryBudgets_[0] : bridgeDefaults.gpuRingCapacity, kZorxRingGrowth, 0, kZorxRingGrowth);
  if (zorxInitialize(static_cast<int>(width), static_cast<int>(height), static_cast<int>(bufferCount_), displayFlags_,
                     displayInterval_) != 0) {
    zorxTerminate();
    // Undo what this start-up installed and created before the display, so
    // that a failed start leaves no hook, notification handler or buffer.
    g_closeHook.store(nullptr);
    if (sysNotify_ != nullptr) {
      zokxDestroy(sysNotify_);
      sysNotify_ = nullptr;
    }
    if (createdMounts) zokxFileMountManager::Destroy();
    Call(g_hooks.releaseDrawCommandBuffer);
    return 0;
  }
  displayCreated_ = true;
  baseWidth_ = params.windowed != 0 ? width : 16;
  baseHeight_ = params.windowed != 0 ? height : 9;
  CreateRenderTextures();

  // Devices.
  g_zokxUpdateMounted.store(zokxMountStandardDevices() ? 1 : 0);

  // Default view, viewport and clear values of the main thread.
  const float w = static_cast<float>(screenWidth_), h = static_cast<float>(screenHeight_);
  zorxSetOrthoProjection(-w / 2, w / 2, -h / 2, h / 2, nearPlane_, farPlane_);
  const float eye[3] = {0, 0, -10}, target[3] = {0, 0, 0}, up[3] = {0, 1, 0};
  zorxSetLookAt(eye, target, up);
  zorxSetViewport(0, 0, w, h, 0.0f, 1.0f);
  clearColor_[0] = clearColor_[1] = clearColor_[2] = clearColor_[3] = 0.0f;
  zorxSetClearColor(0, 0, 0, 0);
  zorxSetClearDepth(1.0f);

  // Input and vibration.
  SetupInput(params.playerCount, params.inputFlags);
  zokxVibration::Create(static_cast<uint8_t>(params.playerCount), &zokxSystem::DrivePlayerMotor, this);

  Call(g_hooks.createDisplayObjects);
  if (mainView_ == nullptr) mainView_ = ZOKX_NEW zokxView(1);
  zorxSetVSyncCallback(&zokxSystem::OnVsyncTick, this);

  lock_.Enable();
  gpuLock_.Enable();
  // The render-model registry, and the model vertex chunks' conversion and
  // registration of their blocks through it.
  zorxCreateModelManager(0, 0, kModelBuckets);
  zokxChunkModelVertex::SetHooks(kModelVertexHooks);
  systemDataDirectory_ = "disc:data/system/";

  Call(g_hooks.startDrawWorkers);
  BeginSceneFrame();

  initialized_ = 1;
  region_ = zokxRegionFromCountry(platform::gameservice::GetUserCountry());
  return 1;
}

void zokxSystem::SetAllowedLanguages(const int32_t* languages, int32_t count, int32_t defaultLanguage) {
  if (languages == nullptr) return;
  for (int32_t i = 0; i < count; ++i)
    if (languages[i] == language_) return;
  language_ = defaultLanguage;
}

void zokxSystem::Terminate() {
  initialized_ = 0;
  Call(g_hooks.stopDrawWorkers);
  g_closeHook.store(nullptr);
  // Returns only after a tick in progress has finished, so the vibration
  // manager the tick uses can go right afterwards.
  if (displayCreated_) zorxSetVSyncCallback(nullptr, nullptr);
  zokxVibration::Destroy();
  if (displayCreated_) {
    for (int i = 0; i < 3; ++i) zorxFlip();
  }
  zokxChunkModelVertex::SetHooks(zokxChunkModelVertex::Hooks{});
  lock_.Disable();
  gpuLock_.Disable();
  zokxDestroy(mainView_);
  mainView_ = nullptr;
  Call(g_hooks.releaseDisplayObjects);
  ReleaseRenderTextures();
  if (displayCreated_) zorxTerminate();
  displayCreated_ = false;
  zokxFileMountManager::Destroy();
  Call(g_hooks.releaseDrawCommandBuffer);
  zokxEffectLock::Destroy();
}

// ---- per frame -------------------------------------------------------------------

void zokxSystem::PollPlatform() {
  platform::gameservice::RunCallbacks();
  platform::gameservice::RunServerCallbacks();
  if (sysNotify_ != nullptr) sysNotify_->Pump();
}

void zokxSystem::ConsumePendingTime() {
  const int32_t units = pendingUnits_.exchange(0);
  pendingTicks_.store(0);
  runningTime_ = Wrap31(static_cast<int64_t>(runningTime_) + units);
  if (gameTimePaused_ == 0) gameTime_ = Wrap31(static_cast<int64_t>(gameTime_) + units);
  lastDelta_ = units;
}

void zokxSystem::ComputeLoads() {
  const float period = zorxGetFrameTime();
  if (period <= 0.0f) return;
  auto clampLoad = [](float v) { return v > 9.9999f ? 9.9999f : v; };
  cpuLoad_ = clampLoad(static_cast<float>(frameDuration_) / period);
  gpuLoad_ = clampLoad(static_cast<float>(zorxGetRenderTime()) / period);
}

void zokxSystem::ClearScreenAndFlip() {
  zorxSetClearColor(0, 0, 0, 1);
  zorxClear(1);
  zorxFlip();
}

void zokxSystem::RenderFrame() {
  Call(g_hooks.renderLayers);
  // The main view starts every frame over the whole logical screen with a
  // 45-degree perspective and the identity view.
  if (mainView_ != nullptr) {
    mainView_->SetViewport(0.0f, 0.0f, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
    mainView_->minDepth = 0.0f;
    mainView_->maxDepth = 1.0f;
    mainView_->SetFov(zokxMatrix44::IdentityMatrix(), 45.0f);
  }
  zorxSetViewport(0, 0, static_cast<float>(renderWidth_), static_cast<float>(renderHeight_), 0.0f, 1.0f);
  uint32_t cw = 0, ch = 0;
  if (g_hooks.clientSize != nullptr && g_hooks.clientSize(&cw, &ch) && cw > 0 && ch > 0 && baseWidth_ > 0 &&
      baseHeight_ > 0 && screenWidth_ > 0 && screenHeight_ > 0) {
    if (GetSceneTarget() != nullptr) {
      // Drawing goes into the scene target at the render size; the screen
      // fit scales it into the window.
      scaleX_ = static_cast<float>(renderWidth_) / static_cast<float>(screenWidth_);
      scaleY_ = static_cast<float>(renderHeight_) / static_cast<float>(screenHeight_);
      // The picture fills the frame that is presented: the back buffer,
      // which the present scales into the window keeping its shape. The
      // window's own size only stands in while no device answers.
      uint32_t fw = cw, fh = ch;
      if (const rxRenderer* renderer = rxRenderer::Get())
        if (const rxDevice* device = renderer->Device())
          if (device->GetWidth() > 0 && device->GetHeight() > 0) {
            fw = device->GetWidth();
            fh = device->GetHeight();
          }
      PresentFrame(fw, fh);
    } else {
      scaleX_ = static_cast<float>(cw) / static_cast<float>(screenWidth_);
      scaleY_ = static_cast<float>(ch) / static_cast<float>(screenHeight_);
    }
  }
  Call(g_hooks.updateDrawEnv);
  frameEnd_ = static_cast<uint64_t>(zorxGetTimeSinceMark());
  frameDuration_ = frameEnd_;
  if (frameDuration_ > longestFrame_) longestFrame_ = frameDuration_;
  zorxFlip();
  ConsumePendingTime();
  ComputeLoads();
  if ((pendingChange_ & 4) != 0) {
    ClearScreenAndFlip();
    ClearScreenAndFlip();
    ClearOffscreenTarget();
    ApplyScreenSize();
    zorxFlip();
    zorxFlip();
  }
}

namespace {
// Scene-size textures follow the render size.
void RecreateAtRenderSize(zokxRenderTexture* texture, void*) {
  const zokxSystem* s = zokxSystem::Get();
  zokxRenderTextureManager* m = zokxRenderTextureManager::GetInstance();
  if (s != nullptr && m != nullptr)
    m->Recreate(texture, -1, static_cast<int32_t>(s->GetRenderWidth()), static_cast<int32_t>(s->GetRenderHeight()), -1,
                -1);
}
constexpr uint32_t kSceneFormat = 0x00020001;  // colour format 1 with depth format 2
constexpr uint32_t kSceneOptions = 0x20;
constexpr uint32_t kColourFormat = 1;
constexpr uint32_t kSystemUsage = 2;  // never matched by the passes' work-buffer requests
}  // namespace

void zokxSystem::CreateRenderTextures() {
  zokxRenderTextureManager::Initialize();
  zokxRenderTextureManager* m = zokxRenderTextureManager::GetInstance();
  if (m == nullptr) return;
  const uint32_t reserved = zokxRenderTexture::kReserved;
  sceneTarget_ =
      m->CreateMultiTexture(2, 0, renderWidth_, renderHeight_, kSceneFormat, kSceneOptions, kSystemUsage, reserved);
  // The resolved copy serves only while multisampling: its video memory is
  // taken when multisampling is first switched on.
  resolvedSceneTarget_ = m->CreateMultiTexture(2, 0, renderWidth_, renderHeight_, kSceneFormat, kSceneOptions,
                                               kSystemUsage, reserved | zokxRenderTexture::kMadeOnFirstUse);
  sceneCopyTarget_ = m->CreateTexture(renderWidth_, renderHeight_, kColourFormat, 0, kSystemUsage, reserved);
  // Only motion blur draws and reads the velocity target: made by its first
  // frame.
  velocityTarget_ = m->CreateMultiTexture(1, 0, renderWidth_, renderHeight_, kSceneFormat, kSceneOptions, kSystemUsage,
                                          reserved | zokxRenderTexture::kMadeOnFirstUse);
  paletteTarget_ = m->CreateTexture(4, 4, kColourFormat, 0, kSystemUsage, reserved);
  for (zokxRenderTexture* t : {sceneTarget_, resolvedSceneTarget_, sceneCopyTarget_, velocityTarget_})
    if (t != nullptr) t->SetResizeCallback(&RecreateAtRenderSize, nullptr);
  m->SetSceneTarget(sceneTarget_);
  // Layers draw into the multisampled scene target; their passes resolve it
  // into the resolved one, which the post passes and the screen fit read.
  if (multisample_ != 0 && sceneTarget_ != nullptr && mainSampleCount_ > 1)
    zokxGetRenderTargetOps().setSampleCount(sceneTarget_->GetTargetId(0), static_cast<uint32_t>(mainSampleCount_));
  MakeResolvedTarget();
  zokxFrameBufferSampling::Create();
  zokxFrameBufferSampling::Setup();
  zokxScreenFit::Compute(&screenFit_, static_cast<uint16_t>(screenWidth_), static_cast<uint16_t>(screenHeight_),
                         static_cast<uint16_t>(screenWidth_), static_cast<uint16_t>(screenHeight_), zokxScreenFit::kFit,
                         0, 0);
}

void zokxSystem::MakeResolvedTarget() {
  if (multisample_ != 0 && resolvedSceneTarget_ != nullptr) resolvedSceneTarget_->MakeOnFirstUse();
}

void zokxSystem::SetMainSampleCount(int32_t count, int32_t multisample) {
  mainSampleCount_ = count;
  multisample_ = multisample;
  MakeResolvedTarget();
  if (sceneTarget_ != nullptr && count > 0)
    zokxGetRenderTargetOps().setSampleCount(sceneTarget_->GetTargetId(0), multisample != 0 ? uint32_t(count) : 1u);
}

void zokxSystem::ReleaseRenderTextures() {
  if (displayCreated_) zorxSetFrameRenderTarget(-1);
  zokxFrameBufferSampling::Destroy();
  zokxRenderTextureManager::Shutdown();
  zokxResetSceneDraws(false);
  sceneTarget_ = resolvedSceneTarget_ = sceneCopyTarget_ = velocityTarget_ = paletteTarget_ = nullptr;
}

void zokxSystem::BeginSceneFrame() {
  // The frame draws into the scene target, multisampled or not; while
  // multisampling the resolved copy is cleared as well, for a frame whose
  // layers draw nothing.
  zokxRenderTexture* scene = sceneTarget_;
  if (scene == nullptr || !displayCreated_) return;
  const float w = static_cast<float>(renderWidth_), h = static_cast<float>(renderHeight_);
  for (uint8_t c = 0; c < frameCopyCount_; ++c) {
    zokxRenderTexture::SetCurrentCopy(c);
    for (zokxRenderTexture* target : {scene, multisample_ != 0 ? resolvedSceneTarget_ : nullptr}) {
      if (target == nullptr) continue;
      zorxNextSequence();
      zorxSetRenderTarget(target->GetTargetId(0));
      zorxSetViewport(0, 0, w, h, 0.0f, 1.0f);
      zorxClear(7);
      // The mask plane says what glows and what the outline and the pattern
      // filters pick out: nothing, until a draw writes it. Cleared with the
      // clear colour, a grey backdrop would glow as a whole and the glare
      // wash the frame out.
      zorxClearPlane(kMaskPlane, kEmptyMask);
    }
  }
  zokxRenderTexture::SetCurrentCopy(0);
  zokxResetSceneDraws(clearColor_[0] == 0.0f && clearColor_[1] == 0.0f && clearColor_[2] == 0.0f);
  zorxSetFrameRenderTarget(scene->GetTargetId(0));
  zorxNextSequence();
  zorxSetDefaultRenderTarget();
  zorxSetViewport(0, 0, w, h, 0.0f, 1.0f);
}

void zokxSystem::PresentFrame(uint32_t clientWidth, uint32_t clientHeight) {
  zokxScreenFit::Compute(&screenFit_, static_cast<uint16_t>(screenWidth_), static_cast<uint16_t>(screenHeight_),
                         static_cast<uint16_t>(screenWidth_), static_cast<uint16_t>(screenHeight_), zokxScreenFit::kFit,
                         static_cast<uint16_t>(clientWidth), static_cast<uint16_t>(clientHeight));
  zokxScreenSizes sizes = zokxScreenSizes::FromSystem();
  sizes.backWidth = static_cast<float>(clientWidth);
  sizes.backHeight = static_cast<float>(clientHeight);
  const zokxRenderTexture* scene = GetSceneTarget();
  zokxScreenFit::Present(&screenFit_, sizes, scene != nullptr ? scene->GetTargetId(0) : -1);
}

void zokxSystem::PaceFrame() { pacer_.Pace(displayInterval_); }

void zokxSystem::EndFrame() {
  RenderFrame();
  PaceFrame();
  zorxMarkTime();
  frameStart_ = os::NowMicroseconds();
  MarkInputChanged();
  UpdateInput();
  zorxSetClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
  zorxSetClearDepth(1.0f);
  for (uint32_t i = 0; i < mainTargetBuffers_; ++i) {
    BindDefaultTarget();
    zorxSetViewport(0, 0, static_cast<float>(backWidth_), static_cast<float>(backHeight_), 0.0f, 1.0f);
    zorxClear(7);
  }
  ClearOffscreenTarget();
  BeginSceneFrame();
  zorxResetMatrixStack();
  Call(g_hooks.finishDrawEnv);
  Call(g_hooks.updateSoundEngine);
  Call(g_hooks.updateDrawCommandBuffer);
  if (zokxCriFsManager::Exists()) zokxCriFsManager::ExecuteMain();
  Call(g_hooks.updateSoundManager);
  // Particle lists draw through their workers again from here until the
  // game screen's end in the next frame.
  zokxParticleDrawPool::Get().SetEnabled(1);
  g_zokxEndOfFrame.store(1);
}

// ---- frame rate and time -------------------------------------------------------------

void zokxSystem::SetFrameRate(uint32_t rate) {
  if (rate == 0 || rate > 60 || 60 % rate != 0) rate = 60;
  frameRate_ = static_cast<uint8_t>(rate);
  displayInterval_ = 60 / rate;
  if (displayCreated_) zorxSetFrameInterval(0, 0, 0, 0, displayInterval_);
}

void zokxSystem::OnVsyncTick(void* self) {
  zokxSystem* s = static_cast<zokxSystem*>(self);
  if (s->pendingTicks_.load() < kMaxPendingTicks) {
    s->pendingTicks_.fetch_add(1);
    s->pendingUnits_.fetch_add(kUnitsPerTick);
  }
  if (zokxVibration* v = zokxVibration::Get()) v->Tick(g_zokxVibrationTickUnits);
  s->lastTickTime_.store(os::NowMilliseconds() * 1000);
}

// ---- screen -------------------------------------------------------------------------

void zokxSystem::SetScreenSize(uint32_t width, uint32_t height) {
  pendingChange_ |= 4;
  explicitWidth_ = width;
  explicitHeight_ = height;
}

void zokxSystem::SetWindowSize(uint32_t width, uint32_t height) {
  windowWidth_ = width;
  windowHeight_ = height;
}

void zokxSystem::ApplyScreenSize() {
  const uint32_t sw = (pendingChange_ & 4) != 0 ? explicitWidth_ : windowWidth_;
  const uint32_t sh = (pendingChange_ & 4) != 0 ? explicitHeight_ : windowHeight_;
  uint32_t w = 0, h = 0;
  zokxFit16x9(sw, sh, &w, &h);
  // The render targets are already made at a render size that stays.
  const bool sameRenderSize = w == renderWidth_ && h == renderHeight_;
  screenWidth_ = renderWidth_ = w;
  screenHeight_ = renderHeight_ = h;
  scaleX_ = scaleY_ = 1.0f;
  if (displayCreated_) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    zorxSetOrthoProjection(-fw / 2, fw / 2, -fh / 2, fh / 2, nearPlane_, farPlane_);
  }
  if (resizeCallbacks_ != nullptr) {
    for (const zokxResizeCallback& c : *resizeCallbacks_)
      if (c.callback != nullptr) c.callback(c.user);
  }
  if (g_hooks.layersResized != nullptr) g_hooks.layersResized(w, h);
  zokxScreenFit::Compute(&screenFit_, static_cast<uint16_t>(w), static_cast<uint16_t>(h), static_cast<uint16_t>(w),
                         static_cast<uint16_t>(h), zokxScreenFit::kFit, 0, 0);
  if (zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
      textures != nullptr && !sameRenderSize)
    textures->OnScreenResize();
  explicitWidth_ = windowWidth_;
  explicitHeight_ = windowHeight_;
  pendingChange_ = 0;
}

zokxList<zokxResizeCallback>::iterator zokxSystem::AddResizeCallback(zokxResizeFn callback, void* user) {
  if (resizeCallbacks_ == nullptr) resizeCallbacks_ = ZOKX_NEW zokxList<zokxResizeCallback>();
  resizeCallbacks_->push_back({callback, user});
  return std::prev(resizeCallbacks_->end());
}

void zokxSystem::RemoveResizeCallback(zokxList<zokxResizeCallback>::iterator node) {
  if (resizeCallbacks_ != nullptr) resizeCallbacks_->erase(node);
}

void zokxSystem::SetClearColor(float r, float g, float b, float a) {
  clearColor_[0] = r;
  clearColor_[1] = g;
  clearColor_[2] = b;
  clearColor_[3] = a;
}

void zokxSystem::BindDefaultTarget() {
  zorxNextSequence();
  RecordBindTarget(false);
}

void zokxSystem::RecordBindTarget(bool offscreen) {
  rxCommandList* list = zorxGetCommandList();
  if (list == nullptr) return;
  auto* command = list->New<rxDrawCommand_SetRenderTarget>(zorxStageKey(0));
  if (command == nullptr) return;
  if (offscreen && offscreenTarget_ != nullptr) {
    command->targetKind = 2;
    command->renderTarget = offscreenTarget_;
  } else {
    command->targetKind = 1;
  }
}

void zokxSystem::BindScreenTarget(zokxScreenDrawObject* drawObject) {
  RecordBindTarget(offscreenMode_ != 0);
  if (drawObject != nullptr) drawObject->ApplyState();
  zorxBeginSequence();
}

void zokxSystem::ClearOffscreenTarget() {
  if (offscreenMode_ == 0 || offscreenTarget_ == nullptr) return;
  zorxNextSequence();
  RecordBindTarget(true);
  zorxSetViewport(0, 0, static_cast<float>(renderWidth_), static_cast<float>(renderHeight_), 0.0f, 1.0f);
  zorxClear(7);
  RecordBindTarget(false);
}

// ---- events, locale -----------------------------------------------------------------

void zokxSystem::SetSystemEventCallback(zokxSystemEventFn callback, void* user) {
  eventCallback_ = callback;
  eventUser_ = user;
}

void zokxSystem::OnNotify(int32_t notification, int64_t data, void* self) {
  static_cast<zokxSystem*>(self)->MapPlatformEvent(notification, data);
}

int32_t zokxSystem::MapPlatformEvent(int32_t notification, int64_t data) {
  int32_t event = kZokxEventNone;
  switch (notification) {
    case zokxSysNotify::kServersDisconnected:
      event = data == platform::gameservice::kResultLoggedInElsewhere ? kZokxEventQuit : kZokxEventNone;
      break;
    case kZokxNotifyWindowClosed: event = kZokxEventQuit; break;
    case zokxSysNotify::kOverlayActivated: event = data != 0 ? kZokxEventOverlayOpened : kZokxEventOverlayClosed; break;
    case zokxSysNotify::kLobbyJoinRequested: event = kZokxEventJoinLobby; break;
    default: break;
  }
  if (eventCallback_ != nullptr) eventCallback_(event, data, eventUser_);
  if (event == kZokxEventQuit) quit_.store(1);
  return event;
}

void zokxSystem::ClampLocale(const uint32_t* supported, int count, uint32_t fallback) {
  if (supported == nullptr) return;
  for (int i = 0; i < count; ++i)
    if (supported[i] == currentLocale_) return;
  currentLocale_ = fallback;
}

// ---- heaps and GPU resources ------------------------------------------------------------

void zokxSystem::PushTextureHeap() {
  const zokxMemoryBlockManager* m = GetMemoryBlockManager();
  PushHeapId(m != nullptr ? m->textureHeapId : -1);
}

void zokxSystem::MeasureGpuCall(zokxMemoryUsage* out, bool locked, void (*call)(void*), void* argument) {
  static constexpr int kKinds[3] = {0, 1, 3};
  uint64_t before[3] = {}, after[3] = {};
  auto read = [](uint64_t* figures) {
    for (int i = 0; i < 3; ++i)
      figures[i] = g_hooks.availableMemory != nullptr ? g_hooks.availableMemory(kKinds[i]) : 0;
  };
  read(before);
  if (locked) gpuLock_.Lock();
  if (call != nullptr) call(argument);
  if (locked) gpuLock_.Unlock();
  read(after);
  if (out == nullptr) return;
  for (int i = 0; i < 3; ++i) out->bytes[i] = before[i] > after[i] ? before[i] - after[i] : 0;
}

int zokxSystem::CreateModelBuffers(void* block, uint32_t size, uint32_t key, uint32_t, uint64_t amounts[3]) {
  struct Call {
    void* block;
    uint32_t size, key;
    int result;
  } call{block, size, key, -1};
  zokxMemoryUsage usage;
  lock_.Lock();
  MeasureGpuCall(
      &usage, false,
      [](void* argument) {
        Call* c = static_cast<Call*>(argument);
        c->result = zorxModelCreate(c->block, c->size, c->key);
      },
      &call);
  lock_.Unlock();
  if (amounts != nullptr)
    for (int i = 0; i < 3; ++i) amounts[i] = usage.bytes[i];
  return call.result == 1 ? 1 : -1;
}

void zokxSystem::ReleaseModelBuffers(uint32_t key) {
  lock_.Lock();
  zorxModelRelease(key);
  lock_.Unlock();
}

uint32_t zokxSystem::TextureQualityFlag() const {
  switch (textureQuality_) {
    case 0: return 0;
    case 1: return 0x40;
    case 2: return 0x80;
    default: return 0x100;
  }
}

void zokxSystem::AddMemoryUsage(zokxMemoryUsage* category, const zokxMemoryUsage& delta, uint32_t count) {
  for (int i = 0; i < 3; ++i) category->bytes[i] += delta.bytes[i];
  category->count += count;
}

void zokxSystem::AccountMemory(zokxMemoryUsage* category, int32_t sign, const uint64_t bytes[3], uint32_t count) {
  // Loads report from their channel threads.
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  zokxMemoryUsage delta;
  for (int i = 0; i < 3; ++i) delta.bytes[i] = bytes[i];
  if (sign > 0)
    AddMemoryUsage(category, delta, count);
  else
    SubMemoryUsage(category, delta, count);
}

void zokxSystem::SubMemoryUsage(zokxMemoryUsage* category, const zokxMemoryUsage& delta, uint32_t count) {
  for (int i = 0; i < 3; ++i)
    category->bytes[i] = category->bytes[i] > delta.bytes[i] ? category->bytes[i] - delta.bytes[i] : 0;
  category->count = category->count > count ? category->count - count : 0;
}
