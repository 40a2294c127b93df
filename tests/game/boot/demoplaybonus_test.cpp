// The demo play bonus over the generated common window: the wait message,
// the bonus message with its sound, the gold (capped) and the flag, and a
// second visit that leaves at once without a message or a sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "saverecord.h"
#include "boot/kxscenedemoplaybonus.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "uiwindowfixture.h"

namespace {

class DemoPlayBonusTest : public testsupport::UiWindowFixture {
 protected:
  // Frames of the scene and its dialog until it has left (at most
  // `limit`); decide is pressed while the bonus message stands open.
  int Run(kxSceneDemoPlayBonus& scene, int limit = 600) {
    for (int frame = 0; frame < limit; ++frame) {
      if (scene.GetState() == kxSceneDemoPlayBonus::kStateCount) return frame;
      kxUiNetDialog* dialog = scene.GetDialog();
      const bool confirm = dialog != nullptr && scene.GetState() == kxSceneDemoPlayBonus::kGrantBonus &&
                           dialog->GetCurrentPhase() == kxUiTransition::kOpened;
      Press(confirm ? kDecide : 0);
      if (dialog != nullptr) dialog->Ctrl();
      scene.Update();
      Press(0);
    }
    return -1;
  }
  ScopedSaveRecord record_;
};

TEST_F(DemoPlayBonusTest, PaysOncePerSaveWithTheGoldCapped) {
  struct Row {
    const char* name;
    uint32_t gold;
    uint32_t after;
  };
  const Row rows[] = {{"from nothing", 0, 100000}, {"near the cap", 99900000, 99999999}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    record_.Reset();
    record_->collection.gold = row.gold;
    sound_.played.clear();
    kxSceneDemoPlayBonus scene;
    scene.Begin(nullptr);
    ASSERT_NE(scene.GetDialog(), nullptr);
    EXPECT_EQ(scene.GetDialog()->GetSearchMode(), 1) << "the wait message first";
    EXPECT_GT(Run(scene), 0);
    EXPECT_EQ(record_->collection.gold, row.after);
    EXPECT_EQ(record_->collection.bootBonusFlag, 1);
    EXPECT_EQ(std::count(sound_.played.begin(), sound_.played.end(), kxSceneDemoPlayBonus::kBonusSound), 1);
    scene.End();

    // The second visit on the same save.
    sound_.played.clear();
    kxSceneDemoPlayBonus again;
    again.Begin(nullptr);
    EXPECT_EQ(again.GetDialog(), nullptr);
    EXPECT_EQ(Run(again), 1) << "leaves on its first update";
    EXPECT_TRUE(sound_.played.empty());
    EXPECT_EQ(record_->collection.gold, row.after);
    again.End();
  }
}

}  // namespace
