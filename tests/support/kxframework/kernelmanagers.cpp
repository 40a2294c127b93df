#include "kernelmanagers.h"

#include <cstdio>

#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxfwservicehooks.h"
#include "ui/kxuiresourcemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"

namespace testsupport {

namespace {
bool g_ownUiResources = false;
}  // namespace

void InstallKernelManagers(bool uiResources) {
  kxFramework& fw = kxFramework::Get();
  fw.eventManager = kxNew<kxEventManager>();
  fw.taskManager = kxNew<kxTaskManager>();
  fw.sceneManager = kxNew<kxSceneManager>();
  fw.sceneManager->ClearScenes();
  fw.sharedObjects = kxNew<kxSharedObjectRegistry>();
  fw.sharedObjects->Initialize();
  g_ownUiResources = uiResources;
  if (uiResources) fw.uiResources = kxCreateUiResourceManager();
}

void RemoveKernelManagers() {
  kxFramework& fw = kxFramework::Get();
  fw.sceneManager->DeleteAllScenes();
  kxDelete(fw.sceneManager);
  fw.sceneManager = nullptr;
  if (g_ownUiResources) {
    kxDelete(fw.uiResources);
    fw.uiResources = nullptr;
    g_ownUiResources = false;
  }
  fw.sharedObjects->Terminate();
  kxDelete(fw.sharedObjects);
  fw.sharedObjects = nullptr;
  kxDelete(fw.eventManager);
  fw.eventManager = nullptr;
  kxDelete(fw.taskManager);
  fw.taskManager = nullptr;
}

void RegisterTestScene(int32_t id, kxSceneRegistration::Factory factory, const char* className) {
  kxSceneRegistration record;
  record.factory = factory;
  std::snprintf(record.className, sizeof record.className, "%s", className);
  kxFramework::Get().sceneManager->RegisterScene(id, record);
}

}  // namespace testsupport
