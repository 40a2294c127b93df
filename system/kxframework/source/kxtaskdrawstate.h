// The per-thread draw state that the task manager hands from the dispatching
// thread to its workers: the draw environment and the view state of the
// render side. The render side installs these operations before the task
// manager is created; without them the workers keep no draw state of their own.
#pragma once

struct kxTaskDrawStateOps {
  // Gives the calling worker thread its own matrix stack (128 entries).
  void (*setupWorkerThread)() = nullptr;
  // The calling thread's current draw environment and view state.
  void* (*currentDrawEnv)() = nullptr;
  void* (*currentViewState)() = nullptr;
  // A worker's own draw environment and view state.
  void* (*createDrawEnv)() = nullptr;
  void* (*createViewState)() = nullptr;
  void (*destroyDrawEnv)(void* drawEnv) = nullptr;
  void (*destroyViewState)(void* viewState) = nullptr;
  // Copies the dispatcher's state into a worker's own.
  void (*copyDrawEnv)(void* to, const void* from) = nullptr;
  void (*copyViewState)(void* to, const void* from) = nullptr;
  // Makes the two the calling thread's current ones.
  void (*makeCurrent)(void* drawEnv, void* viewState) = nullptr;
};

// Installs the operations (copied); null removes them.
void kxSetTaskDrawStateOps(const kxTaskDrawStateOps* ops);
const kxTaskDrawStateOps& kxGetTaskDrawStateOps();
