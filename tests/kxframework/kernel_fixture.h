// A headless framework for kernel tests: the managers installed in the
// framework root, and a frame driver that runs a frame as the frame loop does.
#pragma once

#include <gtest/gtest.h>

#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"

class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxFramework& fw = kxFramework::Get();
    fw.eventManager = kxNew<kxEventManager>();
    fw.taskManager = kxNew<kxTaskManager>();
    fw.sceneManager = kxNew<kxSceneManager>();
    fw.sceneManager->ClearScenes();
    fw.sharedObjects = kxNew<kxSharedObjectRegistry>();
    fw.sharedObjects->Initialize();
  }

  void TearDown() override {
    kxFramework& fw = kxFramework::Get();
    fw.sceneManager->DeleteAllScenes();
    kxDelete(fw.sceneManager);
    fw.sceneManager = nullptr;
    fw.sharedObjects->Terminate();
    kxDelete(fw.sharedObjects);
    fw.sharedObjects = nullptr;
    kxDelete(fw.eventManager);
    fw.eventManager = nullptr;
    kxDelete(fw.taskManager);
    fw.taskManager = nullptr;
  }

  kxTaskManager& Tasks() { return *kxFramework::Get().taskManager; }
  kxEventManager& Events() { return *kxFramework::Get().eventManager; }
  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }
  kxSharedObjectRegistry& Shared() { return *kxFramework::Get().sharedObjects; }

  // One frame of the frame loop: priorities 0-1 without block masks, events,
  // scenes, the update band 2-79 and the draw band 85-127, then the wait for
  // the task workers.
  void RunFrame() {
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
    fw.taskManager->WaitWorkers(0xFFFF);
  }
};
