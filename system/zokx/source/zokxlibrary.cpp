#include "zokxlibrary.h"

#include <atomic>
#include <cstring>

#include "base/rxplatform.h"
#include "file/zokxcrifsmanager.h"
#include "file/zokxfilelayer.h"
#include "file/zokxfilemountmanager.h"
#include "render/zokxtextureidmanager.h"
#include "render/zokxchunk.h"
#include "render/zokxlayerlist.h"
#include "render/zokxtgbindocmanager.h"
#include "render/zokxtgbinkeystream.h"
#include "renderbridge/zorx.h"
#include "std/zokxreplacepathmanager.h"
#include "zokxloadrequest.h"
#include "zokxrandom.h"

namespace {

constexpr const char* kLogPath = "disc:log.txt";
constexpr const char* kCelShadePath = "data/system/celshade.tex.tgbin";

std::atomic<int64_t> g_log{-1};
// Set once every step after the system object has run, so that shutdown
// takes down exactly what start-up made.
bool g_started = false;
bool g_celShadeLoaded = false;
bool g_platformStarted = false;

// Paths of the engine's file layer are wide; the engine's own paths are ASCII.
void ToWide(const char* path, wchar_t* out, size_t size) {
  size_t i = 0;
  for (; path[i] != '\0' && i + 1 < size; ++i) out[i] = static_cast<unsigned char>(path[i]);
  out[i] = L'\0';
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
  // The system object's platform poll joins the flip once it exists.
  zorxFlip();
}

int zokxLibraryInitialize(const zokxLibraryParams& params) {
  if (g_started) return 0;
  if (!zokxFileMountManager::Exists()) zokxFileMountManager::Create();
  zokxTgbinKeystream::SetSeed(params.containerSeed);
  // The system object (display, devices, input) starts here once it exists;
  // its failure returns 0 at once. Until then the render engine's platform
  // services and the standard devices, which its start makes, are made here.
  rxPlatformStart(rxPlatformParams{});
  g_platformStarted = true;
  zokxMountStandardDevices();

  zokxCriFsManager::Initialize();
  zokxReplacePathManager::Create();
  zokxLoadSystemParams load;
  load.channelCount = params.loadChannelCount;
  load.ringHeapId = params.loadBufferHeapId;
  zokxTgbinDocManager::Get().Initialize(load);

  zokxChunkTypeManager::Create();
  zokxChunkTypeManager::Get()->RegisterEngineTypes();
  zokxRegisterRenderLayers();
  zokxLoadRequest::InitializeRings(load);

  zokxTextureIdManager::Create(params.textureIdBlockSize);
  // The font parameters, the material shader pack,
  // the post effects, the shader manager and the shadow projection join here
  // as their owners land; a missing pack or texture never stops start-up.

  g_celShadeLoaded = zokxTgbinDocManager::Get().LoadAndWait(kCelShadePath, false) != nullptr;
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
  if (g_started) {
    zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
    documents.Release(kCelShadePath);
    g_celShadeLoaded = false;
    documents.Terminate();
    zokxLoadRequest::TerminateRings();
    zokxReleaseRenderLayers();
    zokxTextureIdManager::Destroy();
    if (zokxChunkTypeManager* types = zokxChunkTypeManager::Get()) types->Clear();
    zokxChunkTypeManager::Destroy();
    zokxReplacePathManager::Destroy();
    zokxCriFsManager::Finalize();
    zokxFileMountManager::Destroy();
    if (g_platformStarted) rxPlatformStop();
    g_platformStarted = false;
    g_started = false;
  }
}
