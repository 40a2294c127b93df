// A headless framework for kernel tests: the managers installed in the
// framework root, and a frame driver that runs a frame as the frame loop does.
#pragma once

#include <gtest/gtest.h>

#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"

class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::InstallKernelManagers(); }

  void TearDown() override { testsupport::RemoveKernelManagers(); }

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
