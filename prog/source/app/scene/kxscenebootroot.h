#pragma once
// The base of the whole front end. The game root scene changes to it once
// start-up has finished; it stays on the stack under the title and every
// mode. Its first pass requests in turn the boot logos, the auto-save warning,
// the network shutdown scene and the title; every later return to it runs the
// network shutdown scene and the title again. With an online join request
// pending the logos and the warning are skipped.

#include <cstdint>

#include "kxstatetablescene.h"

class kxSceneBootRoot : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 27;
  static constexpr int32_t kStateCount = 14;
  static constexpr int32_t kOrderCount = 11;
  // A title-return parameter of this value makes the next title request
  // carry a parameter again.
  static constexpr int32_t kTitleReturnValue = 19;

  kxSceneBootRoot();

  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // Goes to the first position of `state` in the order table (position 0
  // when it is absent) and switches to it.
  virtual void GoToState(int32_t state);
  // Steps forward in the order table, skipping state 9; past the end it goes
  // back to the position of state 9.
  virtual void NextState();

  int32_t GetOrderPosition() const { return orderPosition_; }
  int32_t GetTitleParamFlag() const { return titleParamFlag_; }

 protected:
  // A variant with its own order table (same states and handlers).
  kxSceneBootRoot(const int32_t* order, int32_t orderCount);

 private:
  int32_t FindOrderPosition(int32_t state) const;
  void SwitchToPosition(int32_t position);

  static void State0(kxStateTableScene* scene, int32_t phase);
  static void State1(kxStateTableScene* scene, int32_t phase);
  static void State2(kxStateTableScene* scene, int32_t phase);
  static void StateAdvance(kxStateTableScene* scene, int32_t phase);
  static void State7(kxStateTableScene* scene, int32_t phase);
  static void State8(kxStateTableScene* scene, int32_t phase);
  static void State10(kxStateTableScene* scene, int32_t phase);
  static void State13(kxStateTableScene* scene, int32_t phase);
  static const Handler kHandlers[kStateCount];

  const int32_t* order_;
  int32_t orderCount_;
  int32_t orderPosition_ = -1;
  int32_t state0Step_ = 0;
  int32_t titleParamFlag_ = 1;
};
