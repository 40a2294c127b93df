#include "zokxlibrary.h"
#include "zokxtext.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>

#include "app/rxwindow.h"
#include "file/zokxcrifsmanager.h"
#include "file/zokxfilelayer.h"
#include "file/zokxfilemountmanager.h"
#include "file/zokxfileaccess.h"
#include "file/zokxsysfile.h"
#include "math/zokxcdspringctrl.h"
#include "memory/zokxmemory.h"
#include "model/zokxcdsprtree.h"
#include "effects/zokxshaderconstants.h"
#include "effects/zokxshadermanager.h"
#include "effects/zokxshaderparamtbl.h"
#include "texture/zokxtextureidmanager.h"
#include "renderbridge/zorxshader.h"
#include "sound/zokxcriadx2manager.h"
#include "sound/zokxsoundsys.h"
#include "tgbin/zokxchunk.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerhooks.h"
#include "effects/zokxlayerkinds.h"
#include "effects/zokxposteffectmanager.h"
#include "effects/zokxshadowprojection.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxlayer.h"
#include "effects/zokxparticledrawpool.h"
#include "render/zokxtraildrawpool.h"
#include "texture/zokxtextureservices.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinkeystream.h"
#include "renderbridge/zorx.h"
#include "std/zokxchannel.h"
#include "std/zokxreplacepathmanager.h"
#include "zokxfont2param.h"
#include "tgbin/zokxloadrequest.h"
#include "zokxrandom.h"
#include "window/window.h"
#include "zokxsystem.h"
#include "file/zokxfilepathcheck.h"

namespace {

constexpr const char* kLogPath = "disc:log.txt";
constexpr const char* kCelShadePath = "data/system/celshade.tex.tgbin";
constexpr const char* kMaterialPackPath = "disc:data/system/zokxMaterial_dx11.nsh";

// Bytes of the main thread's own draw command buffer, from the parameter
// block of the running start-up.
uint32_t g_mainDrawCommandBytes = 0;

std::atomic<int64_t> g_log{-1};
// The system object's hooks as they were before start-up (restored at
// shutdown), and the layer entries start-up chains into them.
zokxSystemHooks g_priorHooks;
zokxSystemHooks g_layerHooks;
bool g_hooksInstalled = false;
// What the material shader pack took of video memory and how many shaders
// it made; added to the system's accounting at start-up, removed at shutdown.
zokxMemoryUsage g_shaderPackUsage;
// Set once every step after the system object has run, so that shutdown
// takes down exactly what start-up made.
bool g_started = false;

// The stencil layers' shade texture, loaded once for the run. A file that is
// missing, does not load or lacks the texture is named; the layers then draw
// without it.
void LoadCelShade() {
  const zokxTgbinDocument* document = zokxTgbinDocManager::Get().LoadAndWait(kCelShadePath, true);
  const char* why = nullptr;
  if (document != nullptr) {
    if (document->FindChunk(&zokxChunkTypeTexture, "celshade") == nullptr) why = "no texture \"celshade\" in the file";
  } else {
    why = zokxFileExists(kCelShadePath) ? "damaged: not a whole container" : "not found";
  }
  if (why != nullptr)
    std::fprintf(stderr, "data: %s: %s; the stencil layers draw without their shade\n", kCelShadePath, why);
}

// Paths of the engine's file layer are wide; the engine's own paths are ASCII.
void ToWide(const char* path, wchar_t* out, size_t size) {
  size_t i = 0;
  for (; path[i] != '\0' && i + 1 < size; ++i) out[i] = static_cast<unsigned char>(path[i]);
  out[i] = L'\0';
}

zokxSystemParams SystemParams(const zokxLibraryParams& p) {
  zokxSystemParams s;
  s.playerCount = p.playerCount;
  s.inputFlags = p.inputFlags;
  s.memoryBudgets[0] = p.commandMemorySize;
  s.memoryBudgets[1] = p.renderBudget0;
  s.memoryBudgets[2] = p.renderBudget1;
  s.memoryBudgets[3] = p.commandMemoryExtraSize;
  s.width = p.screenWidth;
  s.height = p.screenHeight;
  s.windowed = p.windowed;
  s.vsync = p.vsync;
  s.textureQuality = p.textureQuality;
  return s;
}

// The display objects of the system object: the layer manager and the main
// thread's draw environment (created last, released first).
void CreateDisplayObjects() {
  if (g_priorHooks.createDisplayObjects != nullptr) g_priorHooks.createDisplayObjects();
  if (g_layerHooks.createDisplayObjects != nullptr) g_layerHooks.createDisplayObjects();
  zokxDrawEnv::CreateForThread(g_mainDrawCommandBytes);
}

void ReleaseDisplayObjects() {
  if (zokxDrawEnv* env = zokxDrawEnv::GetCurrent()) zokxDestroy(env);
  zokxDrawEnv::SetCurrent(nullptr);
  if (g_layerHooks.releaseDisplayObjects != nullptr) g_layerHooks.releaseDisplayObjects();
  if (g_priorHooks.releaseDisplayObjects != nullptr) g_priorHooks.releaseDisplayObjects();
}

// The window's client size, from the render engine's window.
bool WindowClientSize(uint32_t* width, uint32_t* height) {
  platform::window::Window* window = rxGetPlatformWindow();
  if (window == nullptr) return false;
  int w = 0, h = 0;
  window->GetClientSize(&w, &h);
  *width = w > 0 ? static_cast<uint32_t>(w) : 0;
  *height = h > 0 ? static_cast<uint32_t>(h) : 0;
  return true;
}

// The engine's draw workers: the particle draw workers, the trail draw
// workers, then the layer sub-threads; the trail workers stop before the
// particle workers.
constexpr uint32_t kParticleDrawThreads = 4;
constexpr uint32_t kTrailDrawThreads = 4;
constexpr uint32_t kParticleJobThreshold = 128;
constexpr uint32_t kLayerSubThreads = 4;
// The shadow pass joins the particle workers: it waits until they have
// drained their queues, then drawing goes on the calling thread for the rest
// of the frame.
void JoinParticleDraws() {
  zokxParticleDrawPool& pool = zokxParticleDrawPool::Get();
  pool.WaitWorkers();
  pool.SetEnabled(0);
}
// The shadow pass also joins the trail draw workers, and the trails released
// before the join are deleted.
void JoinTrailDraws() { zokxTrailDrawPool::Get().Join(); }
void StartDrawWorkers() {
  zokxParticleDrawPool::Get().StartDrawThreads(kParticleDrawThreads, kParticleJobThreshold, 0);
  zokxTrailDrawPool::Get().StartDrawThreads(kTrailDrawThreads);
  zokxSetShadowPassJoins(&JoinParticleDraws, &JoinTrailDraws);
  zokxLayerManager::StartSubThreads(kLayerSubThreads);
}
void StopDrawWorkers() {
  zokxSetShadowPassJoins(nullptr, nullptr);
  zokxTrailDrawPool::Get().StopDrawThreads();
  zokxParticleDrawPool::Get().Shutdown();
  zokxLayerManager::StopSubThreads();
}

void InstallSystemHooks() {
  if (g_hooksInstalled) return;
  g_priorHooks = zokxSystem::GetHooks();
  g_layerHooks = zokxSystemHooks{};
  zokxFillLayerSystemHooks(&g_layerHooks);
  zokxSystemHooks hooks = g_priorHooks;
  zokxFillLayerSystemHooks(&hooks);
  hooks.createDisplayObjects = &CreateDisplayObjects;
  hooks.releaseDisplayObjects = &ReleaseDisplayObjects;
  if (hooks.clientSize == nullptr) hooks.clientSize = &WindowClientSize;
  if (hooks.startDrawWorkers == nullptr) hooks.startDrawWorkers = &StartDrawWorkers;
  if (hooks.stopDrawWorkers == nullptr) hooks.stopDrawWorkers = &StopDrawWorkers;
  // The end of frame commits the frame's sound commands.
  if (hooks.updateSoundEngine == nullptr) hooks.updateSoundEngine = &zokxSoundSys::Update;
  // The middleware sound kit steps its fades and ramps there too.
  if (hooks.updateSoundManager == nullptr) hooks.updateSoundManager = &zokxCriAdx2Manager::UpdateInstance;
  zokxSystem::SetHooks(&hooks);
  g_hooksInstalled = true;
}

// Documents report their geometry and texture memory to the system object
// and hand their texture group back to the texture services when deleted.
void InstallDocumentHooks() {
  zokxTgbinDocumentHooks hooks;
  hooks.addGeometry = [](int32_t sign, const zokxTgbinDocument::Tally& tally) {
    if (zokxSystem* system = zokxSystem::Get())
      system->AccountMemory(&system->GeometryMemory(), sign, tally.sizes, tally.count);
  };
  hooks.addTextures = [](int32_t sign, const zokxTgbinDocument::Tally& tally) {
    if (zokxSystem* system = zokxSystem::Get())
      system->AccountMemory(&system->TextureMemory(), sign, tally.sizes, tally.count);
  };
  hooks.releaseTextureGroup = &zokxReleaseTextureGroup;
  zokxSetTgbinDocumentHooks(hooks);
}

void RemoveSystemHooks() {
  if (!g_hooksInstalled) return;
  zokxSystem::SetHooks(&g_priorHooks);
  g_priorHooks = zokxSystemHooks{};
  g_layerHooks = zokxSystemHooks{};
  g_hooksInstalled = false;
}

struct PackLoad {
  const void* pack;
  uint32_t size;
  uint32_t created;
};

}  // namespace

void zokxOpenLog(const char* path, int flag) {
  if (flag != 1 || path == nullptr) return;
  zokxCloseLog();
  wchar_t wide[kZokxFileMaxPathBytes];
  ToWide(path, wide, kZokxFileMaxPathBytes);
  const int32_t handle = zokxFileLayerOpen(wide, kZokxFileAccessWrite, kZokxFileCreateAlways);
  if (handle >= 0) g_log.store(handle);
}

void zokxCloseLog() {
  const int64_t handle = g_log.exchange(-1);
  if (handle >= 0) zokxFileLayerClose(static_cast<int32_t>(handle));
}

int64_t zokxGetLogHandle() { return g_log.load(); }

void zokxLibraryPump() {
  if (zokxSystem* system = zokxSystem::Get()) system->PollPlatform();
  zorxFlip();
}

int zokxLibraryInitialize(const zokxLibraryParams& params) {
  if (g_started) return 0;
  if (!zokxFileMountManager::Exists()) zokxFileMountManager::Create();
  zokxSystem* system = zokxSystem::Create();
  zokxTgbinKeystream::SetSeed(params.containerSeed);
  g_mainDrawCommandBytes = params.drawCommandBufferSize;
  // The layer manager and the draw environment come and go with the
  // system object's display objects.
  InstallSystemHooks();
  if (system == nullptr || system->Initialize(SystemParams(params)) == 0) return 0;
  zokxLibraryPump();

  zokxCriFsManager::Initialize();
  zokxLibraryPump();

  zokxReplacePathManager::Create();
  InstallDocumentHooks();
  // Runs of deletion jobs on the channels are spaced by the system's frames.
  zokxChannelWorker::SetFrameRateSource([] {
    const zokxSystem* s = zokxSystem::Get();
    return s != nullptr ? static_cast<int>(s->GetFrameRate()) : 0;
  });
  zokxLoadSystemParams load;
  load.channelCount = params.loadChannelCount;
  load.ringHeapId = params.loadBufferHeapId;
  zokxTgbinDocManager::Get().Initialize(load);
  zokxTgbinDocManager::SetPump(&zokxLibraryPump);
  // Clumps with a dynamics chunk build their spring chains through this.
  zokxSpringCtrl::SetBuilder(&zokxSpringTree::BuildController);

  zokxChunkTypeManager::Create();
  zokxChunkTypeManager::Get()->RegisterEngineTypes();
  zokxRegisterRenderLayers();

  zokxTextureIdManager::Create(params.textureIdBlockSize);
  zokxLoadRequest::InitializeRings(load);
  zokxLibraryPump();

  zokxTextInitialize();  // the text run pool
  zokxLibraryPump();

  // The shader parameter table with the material shader pack (group 16,
  // four variants at an id step of 0x1000000) and the shader manager over
  // the 69 standard constants; a missing pack never stops start-up.
  zorxCreateShaderManager();
  zokxShaderParamTbl::Create();
  {
    void* pack = nullptr;
    int64_t packSize = 0;
    g_shaderPackUsage = zokxMemoryUsage{};
    if (zokxReadSystemFile(kMaterialPackPath, &pack, &packSize) && packSize > 0 && packSize <= INT32_MAX) {
      PackLoad load{pack, static_cast<uint32_t>(packSize), 0};
      system->MeasureGpuCall(
          &g_shaderPackUsage, false,
          [](void* argument) {
            PackLoad* l = static_cast<PackLoad*>(argument);
            zokxShaderPackStats stats;
            l->created = zokxShaderParamTbl::Get()->LoadShaderPack(l->pack, l->size, 16, 0x1000000, 4, &stats);
          },
          &load);
      g_shaderPackUsage.count = load.created;
    }
    zokxDelete(pack);
    if (g_shaderPackUsage.count == 0)
      std::fprintf(stderr, "zokx: zokxLibrary: \"%s\" %s; materials draw without their shaders\n",
                   zokxShownDataPath(kMaterialPackPath),
                   packSize > 0 ? "holds no shader that loads" : "cannot be read");
    zokxSystem::AddMemoryUsage(&system->VideoMemory(), g_shaderPackUsage, g_shaderPackUsage.count);
  }
  // The post-effect shader pack; start-up goes on without it.
  zokxPostEffectManager::Initialize();
  // The shadow projection; its depth atlas is made by the first shadow
  // layer frame, at the size of the shadow quality.
  zokxShadowProjection::Create();
  zokxShaderManager::Create();
  zokxShaderManager::Get()->Init(kZokxStandardConstantNames, kZokxStandardConstants);
  zokxLibraryPump();

  LoadCelShade();
  zokxRandomSeedTime();
  g_started = true;
  return 1;
}

bool zokxLibraryStartup(const zokxLibraryParams& params) {
  if (zokxLibraryInitialize(params) == 0) return false;
  zokxOpenLog(kLogPath, 0);
  return true;
}

void zokxLibraryShutdown() {
  zokxCloseLog();
  zokxSystem* system = zokxSystem::Get();
  if (g_started && (system == nullptr || system->IsInitialized())) {
    zokxShaderManager::Destroy();
    zokxShadowProjection::Destroy();
    zokxPostEffectManager::Shutdown();
    zorxUnloadShaders(zokxShaderManager::kMaterialGroup);
    if (system != nullptr)
      zokxSystem::SubMemoryUsage(&system->VideoMemory(), g_shaderPackUsage, g_shaderPackUsage.count);
    g_shaderPackUsage = zokxMemoryUsage{};
    zokxShaderParamTbl::Destroy();
    zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
    documents.Release(kCelShadePath);
    // The channels finish their jobs before the buffers those jobs read into go.
    documents.Terminate();
    zokxLoadRequest::TerminateRings();
    // The font parameters and texture ids of the unloaded documents go too.
    zokxTextTerminate();
    zokxTextureIdManager::Destroy();
    zokxSetTgbinDocumentHooks(zokxTgbinDocumentHooks{});
    zokxChannelWorker::SetFrameRateSource(nullptr);
    zokxTgbinDocManager::SetPump(nullptr);
    zokxSpringCtrl::SetBuilder(nullptr);
    zokxReleaseRenderLayers();
    if (zokxChunkTypeManager* types = zokxChunkTypeManager::Get()) types->Clear();
    zokxChunkTypeManager::Destroy();
    zokxReplacePathManager::Destroy();
    zokxCriFsManager::Finalize();
    zokxFileMountManager::Destroy();
    // Stops the render thread's frames; the render bridge's shader manager
    // goes with its resources before the device.
    if (system != nullptr) system->Terminate();
  }
  g_started = false;
  RemoveSystemHooks();
  zokxSystem::Destroy();
  // A failed start leaves the mount table of its first step behind.
  zokxFileMountManager::Destroy();
}
