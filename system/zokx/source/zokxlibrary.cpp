#include "zokxlibrary.h"

#include <atomic>
#include <cstring>

#include "file/zokxcrifsmanager.h"
#include "file/zokxfilelayer.h"
#include "file/zokxfilemountmanager.h"
#include "render/zokxtextureidmanager.h"
#include "render/zokxchunk.h"
#include "render/zokxrenderlayertable.h"
#include "render/zokxtgbindocmanager.h"
#include "render/zokxtextureidmanager.h"
#include "render/zokxtgbinkeystream.h"
#include "renderbridge/zorx.h"
#include "std/zokxreplacepathmanager.h"
#include "zokxfont2param.h"
#include "zokxloadrequest.h"
#include "zokxrandom.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kLogPath = "disc:log.txt";
constexpr const char* kCelShadePath = "data/system/celshade.tex.tgbin";
constexpr int32_t kFontParamCount = 4096;

std::atomic<int64_t> g_log{-1};
// Set once every step after the system object has run, so that shutdown
// takes down exactly what start-up made.
bool g_started = false;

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
  if (system == nullptr || system->Initialize(SystemParams(params)) == 0) return 0;
  zokxLibraryPump();

  zokxCriFsManager::Initialize();
  zokxLibraryPump();

  zokxReplacePathManager::Create();
  zokxLoadSystemParams load;
  load.channelCount = params.loadChannelCount;
  load.ringHeapId = params.loadBufferHeapId;
  zokxTgbinDocManager::Get().Initialize(load);
  zokxTgbinDocManager::SetPump(&zokxLibraryPump);

  zokxChunkTypeManager::Create();
  zokxChunkTypeManager::Get()->RegisterEngineTypes();
  zokxRegisterRenderLayers();

  zokxTextureIdManager::Create(params.textureIdBlockSize);
  zokxLoadRequest::InitializeRings(load);
  zokxLibraryPump();

  zokxFont2ParamManager::Create(kFontParamCount);
  zokxLibraryPump();

  // The shader parameter table with the material shader pack, the post
  // effects, the shader manager and the shadow projection join here as
  // their owners land; a missing pack or texture never stops start-up.

  zokxTgbinDocManager::Get().LoadAndWait(kCelShadePath, true);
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
    zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
    documents.Release(kCelShadePath);
    // The channels finish their jobs before the buffers those jobs read into go.
    documents.Terminate();
    zokxLoadRequest::TerminateRings();
    // The font parameters and texture ids of the unloaded documents go too.
    zokxFont2ParamManager::Destroy();
    zokxTextureIdManager::Destroy();
    zokxTgbinDocManager::SetPump(nullptr);
    zokxReleaseRenderLayers();
    if (zokxChunkTypeManager* types = zokxChunkTypeManager::Get()) types->Clear();
    zokxChunkTypeManager::Destroy();
    zokxReplacePathManager::Destroy();
    zokxCriFsManager::Finalize();
    zokxFileMountManager::Destroy();
    if (system != nullptr) system->Terminate();
  }
  g_started = false;
  zokxSystem::Destroy();
  // A failed start leaves the mount table of its first step behind.
  zokxFileMountManager::Destroy();
}
