// A headless framework for the game's root scenes and frame tasks: the
// kernel's managers in the framework root, the scene table registered, and a
// frame driver that runs one frame as the frame loop does.
#pragma once

#include <gtest/gtest.h>

#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxsharedobjectregistry.h"
#include "kxtaskmanager.h"
#include "cmn/kxgame.h"
#include "app/kxgamerootsequence.h"
#include "sys/kxgameservicehooks.h"
#include "app/scene/kxscenefactory.h"

class GameRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxFramework& fw = kxFramework::Get();
    // A game started earlier in this process (the start-up tests run the
    // executable's WinMain) leaves the game's service hooks installed.
    kxSetGameServiceHooks(nullptr);
    testsupport::InstallKernelManagers();
    fw.running = 1;
    fw.applicationSceneId = 0;
    testsupport::RegisterTestScene(SceneRoot::kSceneId, &CreateSceneRoot, "SceneRoot");
    RegisterScenes();
    kxGameRootSequence::ClearStartupFailure();
  }

  void TearDown() override {
    kxFramework& fw = kxFramework::Get();
    fw.sceneManager->ScenePopAll();
    fw.sceneManager->Update();
    testsupport::RemoveKernelManagers();
    fw.running = 1;
    fw.applicationSceneId = 0;
    kxSetGameServiceHooks(nullptr);
    kxGameRootSequence::SetMountOps(nullptr);
    kxGameRootSequence::SetErrorReporter(nullptr);
    kxGameRootSequence::ClearStartupFailure();
  }

  kxSceneManager& Scenes() { return *kxFramework::Get().sceneManager; }
  kxTaskManager& Tasks() { return *kxFramework::Get().taskManager; }

  // One frame of the frame loop: priorities 0-1, events, scenes, the update
  // band and the draw band.
  void RunFrame() {
    kxFramework& fw = kxFramework::Get();
    fw.taskManager->RunTasks(0, 1, false);
    fw.eventManager->Update();
    fw.sceneManager->Update();
    fw.taskManager->RunTasks(2, 79, true);
    fw.taskManager->RunTasks(85, -1, true);
  }
};
