#pragma once
// The network check (scene 62) that front-end screens push before online
// play: the online check, then the parental-control query; it leaves its
// result code (1 online use allowed, 2 the online check failed, 4 online use
// restricted) and pops itself.

#include <cstdint>

#include "kxstatetablescene.h"

class kxSceneCanUseNetworkCheck : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 62;
  static constexpr int32_t kStateCount = 7;
  enum ResultCode : int32_t { kNone = 0, kAllowed = 1, kCheckFailed = 2, kRestricted = 4 };

  // Result code 0.
  kxSceneCanUseNetworkCheck();

  void Begin(const char* previousName) override;
  void End() override;
  // A helper parameter of value 1 asks for the restriction message.
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // Read by the requesting screen after the check has ended.
  static int32_t GetResultCode();

  int32_t GetMessageFlag() const { return messageFlag_; }
  int32_t GetPassedFlag() const { return passedFlag_; }

 private:
  static void State0(kxStateTableScene* scene, int32_t phase);
  static void State1(kxStateTableScene* scene, int32_t phase);
  static void State4(kxStateTableScene* scene, int32_t phase);
  static void State5(kxStateTableScene* scene, int32_t phase);
  static void State6(kxStateTableScene* scene, int32_t phase);
  static const Handler kHandlers[kStateCount];

  int32_t messageFlag_ = 0;
  int32_t passedFlag_ = 0;
};
