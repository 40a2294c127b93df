// The framework kernel's managers for tests that run scenes and tasks
// headless: installed in the framework root the way start-up installs them,
// and removed again so that the next test starts from an empty root.
#pragma once

#include <cstdint>

#include "kxscenemanager.h"

namespace testsupport {

// Fresh event, task and scene managers, a shared-object registry and, unless
// the test brings its own (`uiResources` false), the UI resource manager.
void InstallKernelManagers(bool uiResources = true);

// Deletes every scene, the managers and the registry (and the UI resource
// manager when InstallKernelManagers made it), and clears the framework
// root's pointers to them.
void RemoveKernelManagers();

// Registers a scene factory under an id with the given class name.
void RegisterTestScene(int32_t id, kxSceneRegistration::Factory factory, const char* className);

}  // namespace testsupport
