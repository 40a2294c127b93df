// Root object of the framework: one static object of the process that owns
// the framework's managers. The rest of the program reaches the event, task
// and scene managers and the shared-object registry through its fields.
#pragma once

#include "kxtask.h"

class kxEventManager;
class kxSceneManager;
class kxSharedObjectRegistry;
class kxTaskManager;

class kxFramework : public kxTaskBase {
 public:
  // The process's one framework object.
  static kxFramework& Get();

  kxSceneManager* sceneManager = nullptr;
  kxTaskManager* taskManager = nullptr;
  kxSharedObjectRegistry* sharedObjects = nullptr;
  kxEventManager* eventManager = nullptr;

 private:
  // A static object of the process: built without a heap, whatever the caller
  // of the first Get has pushed.
  kxFramework() : kxTaskBase(0) {}
};
