#include "adventure/system/kxadvmanager.h"

#include <cstdio>

#include "adventure/factory/kxadvfactorydemo.h"
#include "adventure/system/kxadvscriptparam.h"
#include "cmn/kxcmncamerachangers.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/kxgameutil.h"
#include "memory/zokxmemory.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreen.h"
#include "render/kxcmnscreenmanager.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

kxAdvManager* g_advManager = nullptr;
kxAdvManager::CameraMakers g_advCameraMakers;

constexpr uint32_t kAdvDisplaySlot = 0;
constexpr uint32_t kAdvChangerSlot = 0;
constexpr uint32_t kAdvDemoCameraSlot = 10;
constexpr uint32_t kAdvAnmCameraSlot = 11;

kxCmnCameraTable* AdvScreenCameraTable() {
  kxCmnScreenManager* screens = GetGameScreenManager();
  return screens != nullptr ? screens->GetCameraTable(0) : nullptr;
}

void AdvCopyName(char* out, const char* name) {
  std::snprintf(out, kxAdvManager::kNameBytes, "%s", name != nullptr ? name : "");
}

}  // namespace

const kxAdvDemoNames* kxAdvDemoTable::Find(const char* name) const {
  if (name == nullptr || name[0] == '\0') return nullptr;
  const auto it = entries.lower_bound(Key{NameCrc32String(name), 1});
  if (it == entries.end() || it->first.hash != NameCrc32String(name) || it->first.flag != 1) return nullptr;
  return it->second;
}

void kxAdvDemoTable::Add(const char* name, const kxAdvDemoNames* names) {
  if (name == nullptr || name[0] == '\0' || names == nullptr) return;
  PushHeap();
  entries.insert({Key{NameCrc32String(name), 1}, names});
  PopHeap();
}

void kxAdvManager::SetCameraMakers(const CameraMakers* makers) {
  g_advCameraMakers = makers != nullptr ? *makers : CameraMakers{};
}

kxAdvManager::kxAdvManager() : kxTaskBase(kHeap) {
  PushHeap();
  factory = ZOKX_NEW kxAdvFactoryDemo(&partNumber);
  PopHeap();
}

kxAdvManager::~kxAdvManager() {
  PushHeap();
  zokxDestroy(demoTable);
  demoTable = nullptr;
  if (factory != nullptr) factory->DeleteTask();
  zokxDestroy(factory);
  factory = nullptr;
  PopHeap();
}

void kxAdvManager::Create() {
  const zokxScopedHeapId heap(kHeap);
  if (g_advManager == nullptr) g_advManager = ZOKX_NEW kxAdvManager();
}

void kxAdvManager::Destroy() {
  const zokxScopedHeapId heap(kHeap);
  kxAdvManager* manager = g_advManager;
  g_advManager = nullptr;
  zokxDestroy(manager);
}

kxAdvManager* kxAdvManager::GetInstance() { return g_advManager; }

void kxAdvManager::CreateTable() {
  if (demoTable != nullptr) return;
  PushHeap();
  demoTable = ZOKX_NEW kxAdvDemoTable();
  PopHeap();
}

void kxAdvManager::CreateCameras() {
  DeleteCameras();
  kxCmnCameraTable* table = AdvScreenCameraTable();
  if (camerasCreated != 0 || table == nullptr) return;
  PushHeap();
  const CameraMakers& makers = g_advCameraMakers;
  if (makers.display != nullptr) table->Set(kAdvDisplaySlot, makers.display());
  table->SetChanger(kAdvChangerSlot, ZOKX_NEW kxCmnCameraChangerCut());
  if (makers.animationCamera != nullptr) table->Set(kAdvAnmCameraSlot, makers.animationCamera());
  if (makers.demoCamera != nullptr) table->Set(kAdvDemoCameraSlot, makers.demoCamera());
  PopHeap();
  if (kxCmnScreen* screen = GetGameScreenManager()->GetScreen(0)) screen->enabled = 1;
  if (const zokxSystem* system = zokxSystem::Get()) {
    kxGame::GetDrawEnv().SetViewportRect(0, 0.0f, 0.0f,
                                         static_cast<float>(static_cast<uint16_t>(system->GetScreenWidth())),
                                         static_cast<float>(static_cast<uint16_t>(system->GetScreenHeight())));
  }
  camerasCreated = 1;
}

void kxAdvManager::DeleteCameras() {
  if (camerasCreated == 0) return;
  if (kxCmnCameraTable* table = AdvScreenCameraTable()) {
    PushHeap();
    table->Delete(kAdvDisplaySlot);
    table->DeleteChanger(kAdvChangerSlot);
    table->Delete(kAdvAnmCameraSlot);
    table->Delete(kAdvDemoCameraSlot);
    PopHeap();
  }
  camerasCreated = 0;
}

void kxAdvManager::ReleaseScriptFiles() {
  kxAdvScriptParam* param = kxGame::Get().owned.advScriptParam;
  if (g_advManager == nullptr || param == nullptr) return;
  param->ReleaseScriptFile();
  param->ReleaseParamFile();
}

void kxAdvManager::SetDemoName(const char* name) { AdvCopyName(demoName, name); }
void kxAdvManager::SetMusicName(const char* name) { AdvCopyName(musicName, name); }
