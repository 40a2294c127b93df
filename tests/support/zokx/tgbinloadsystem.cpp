#include "tgbinloadsystem.h"

#include <chrono>
#include <thread>

#include "file/rxfilesystem.h"
#include "file/zokxcrifsmanager.h"
#include "file/zokxfilemountmanager.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxloadrequest.h"

namespace testsupport {

TgbinLoadSystem::TgbinLoadSystem(int channels, uint32_t ringBlockSize, int32_t ringHeapId) {
  rxCreateFileSystem();
  zokxFileMountManager::Create();
  zokxFileMountManager::Mount("sim:", dir_.path().c_str());
  zokxCriFsManager::Initialize();
  zokxChunkTypeManager::Create();
  zokxChunkTypeManager::Get()->RegisterEngineTypes();
  zokxLoadSystemParams params;
  params.channelCount = channels;
  params.ringHeapId = ringHeapId;
  params.ringBlockSize = ringBlockSize;
  zokxLoadRequest::InitializeRings(params);
  zokxTgbinDocManager::Get().Initialize(params);
}

TgbinLoadSystem::~TgbinLoadSystem() {
  ReleaseDocuments();
  zokxTgbinDocManager::Get().Terminate();
  zokxLoadRequest::TerminateRings();
  zokxChunkTypeManager::Destroy();
  zokxCriFsManager::Finalize();
  zokxFileMountManager::Destroy();
}

bool TgbinLoadSystem::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  return dir_.WriteFile(relative, bytes);
}

uint32_t TgbinLoadSystem::WaitDone(const char* path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (;;) {
    const uint32_t s = zokxTgbinDocManager::Get().GetLoadState(path);
    if (s != 0 && s != 1) return s;
    if (std::chrono::steady_clock::now() > deadline) return 99;
    std::this_thread::yield();
  }
}

void TgbinLoadSystem::ReleaseDocuments() {
  WaitIdle();
  zokxTgbinDocManager& m = zokxTgbinDocManager::Get();
  // Whatever a test left loaded goes now.
  for (int i = 0; i < 8; ++i) m.Update();
  while (m.GetRecordCount() > 0) {
    const std::string key = m.GetPathAt(0);
    while (m.GetLoadState(key.c_str()) != 4) m.Release(key.c_str());
  }
  WaitIdle();
}

bool TgbinLoadSystem::WaitIdle() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!zokxTgbinDocManager::Get().AreLoadsFinished()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace testsupport
