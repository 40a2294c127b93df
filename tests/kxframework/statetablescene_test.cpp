#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxscenehelperchangeparam.h"
#include "kxstatetablescene.h"

namespace {

std::vector<std::string> g_calls;

void Record(int state, int32_t phase) { g_calls.push_back(std::to_string(state) + ":" + std::to_string(phase)); }

class ThreeStates : public kxStateTableScene {
 public:
  ThreeStates() { SetStateTable(kTable, 3); }

 private:
  static void S0(kxStateTableScene*, int32_t phase) { Record(0, phase); }
  static void S2(kxStateTableScene* scene, int32_t phase) {
    Record(2, phase);
    if (phase == kFrame) scene->ChangeState(0);
  }
  static constexpr Handler kTable[3] = {&S0, nullptr, &S2};
};

TEST(StateTableSceneTest, SwitchingLeavesTheOldStateAndEntersTheNewOne) {
  g_calls.clear();
  ThreeStates scene;
  EXPECT_EQ(scene.GetState(), -1);
  scene.Update();  // no state: nothing runs
  scene.ChangeState(0);
  scene.Update();
  scene.ChangeState(1);  // a state without handler
  scene.Update();
  scene.ChangeState(2);
  scene.Update();        // S2 switches to 0 from its frame phase
  scene.ChangeState(7);  // outside the table: stored, no handler
  const std::vector<std::string> expected = {"0:0", "0:1", "0:2", "2:0", "2:1", "2:2", "0:0", "0:2"};
  EXPECT_EQ(g_calls, expected);
  EXPECT_EQ(scene.GetState(), 7);
}

TEST(StateTableSceneTest, HelperParameterIsFoundThroughTheClassRegistry) {
  kxSceneHelperChangeParam helper(19);
  kxSceneChangeParamBase plain;
  kxSceneChangeParamBase* asBase = &helper;
  ASSERT_NE(IsKindOf<kxSceneHelperChangeParam>(asBase), nullptr);
  EXPECT_EQ(IsKindOf<kxSceneHelperChangeParam>(asBase)->value, 19);
  EXPECT_EQ(IsKindOf<kxSceneHelperChangeParam>(&plain), nullptr);
  EXPECT_EQ(kxSceneHelperChangeParam().value, -1);
}

}  // namespace
