#include "zokxlibrary.h"
#include "zokxtext.h"

#include <atomic>
#include <climits>
#include <cstring>

#include "file/zokxcrifsmanager.h"
#include "file/zokxfilelayer.h"
#include "file/zokxfilemountmanager.h"
#include "file/zokxfileaccess.h"
#include "memory/zokxmemory.h"
#include "render/zokxshaderconstants.h"
#include "render/zokxshadermanager.h"
#include "render/zokxshaderparamtbl.h"
#include "render/zokxtextureidmanager.h"
#include "renderbridge/zorxshader.h"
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
constexpr const char* kMaterialPackPath = "disc:data/system/zokxMaterial_dx11.nsh";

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

  zokxTextInitialize();  // the text run pool
  zokxLibraryPump();

  // The shader parameter table with the material shader pack (group 16,
  // four variants at an id step of 0x1000000) and the shader manager over
  // the 69 standard constants; a missing pack never stops start-up. The
  // post effects and the shadow projection join here as their owners land.
  zokxShaderParamTbl::Create();
  {
    void* pack = nullptr;
    int64_t packSize = 0;
    if (zokxReadWholeFile(kMaterialPackPath, &pack, &packSize) && packSize > 0 && packSize <= INT32_MAX) {
      zokxShaderPackStats stats;
      zokxShaderParamTbl::Get()->LoadShaderPack(pack, static_cast<uint32_t>(packSize), 16, 0x1000000, 4, &stats);
    }
    zokxDelete(pack);
  }
  zokxShaderManager::Create();
  zokxShaderManager::Get()->Init(kZokxStandardConstantNames, kZokxStandardConstants);
  zokxLibraryPump();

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
    zokxShaderManager::Destroy();
    zorxUnloadShaders(zokxShaderManager::kMaterialGroup);
    zokxShaderParamTbl::Destroy();
    zokxTgbinDocManager& documents = zokxTgbinDocManager::Get();
    documents.Release(kCelShadePath);
    // The channels finish their jobs before the buffers those jobs read into go.
    documents.Terminate();
    zokxLoadRequest::TerminateRings();
    // The font parameters and texture ids of the unloaded documents go too.
    zokxTextTerminate();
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
