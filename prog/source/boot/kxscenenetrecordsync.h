#pragma once
// The battle record's read and write (scene 57): runs a record-sync worker
// above the scene that asked for it, in the mode given with the request,
// and pops itself once the worker has finished. The worker's failure paths
// that leave online play take the stack back to the online root instead.

#include <cstdint>

#include "kxscene.h"

class kxNetRecordSync;

class kxSceneNetRecordSync : public kxScene {
 public:
  static constexpr int32_t kSceneId = 57;
  // Requests scene 57 with the mode as the parameter's payload (ignored
  // while it is on the stack). Always 1.
  static int32_t Request(int32_t mode);

  kxSceneNetRecordSync() = default;
  ~kxSceneNetRecordSync() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;
  // While the lost-connection window is up, the worker's message and
  // question close.
  void UpdateBackground() override;

  kxNetRecordSync* GetWorker() const { return worker_; }

 private:
  void DeleteWorker();

  kxNetRecordSync* worker_ = nullptr;
  bool popRequested_ = false;
};
