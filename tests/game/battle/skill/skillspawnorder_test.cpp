#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/skill/kxskillspawnrequest.h"
#include "os/os.h"
#include "skillfixture.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFixture;
using testsupport::SkillXml;
using testsupport::XmlElement;

// Both fighters spawn a skill object in their threaded work step. Run on
// control threads, side 1's step reaches its spawn first: side 0's step
// holds until the test sees side 1 waiting for its turn (or spawning ahead
// of it, which is the fault). The ids must be those of the inline run, in
// which side 0's step runs first.
std::vector<int32_t> SpawnInBothSteps(bool threaded) {
  SkillFixture f;
  XmlElement skill = SkillXml("ORDER");
  skill.Child("Actions").Set("num", "1").Add(SkillActionXml(0));
  const int32_t index = f.Register(skill);
  std::atomic<int32_t> ids[2] = {-2, -2};
  os::Event release(true, !threaded);
  f.Fighter(0).onControlStep = [&] {
    release.Wait();
    ids[0] = kxSkillSpawnRequest(index, 0, zokxVector3(), zokxVector3(), zokxVector3()).Spawn();
  };
  f.Fighter(1).onControlStep = [&] {
    ids[1] = kxSkillSpawnRequest(index, 1, zokxVector3(), zokxVector3(), zokxVector3()).Spawn();
  };
  kxDuelManager& duel = f.Duel();
  if (threaded) {
    for (int32_t side = 0; side < 2; ++side) {
      duel.GetFighterFileSet(side).charaId = 1;
      duel.StartPlayerCtrlThreads(side);
    }
  }
  f.Fighter(0).CtrlAnmAndMove0();
  f.Fighter(1).CtrlAnmAndMove0();
  if (threaded) {
    while (duel.GetOrderWaitCount() == 0 && ids[1].load() == -2) std::this_thread::yield();
    release.Set();
  }
  duel.WaitPlayerTask();
  return {ids[0].load(), ids[1].load()};
}

TEST(SkillSpawnOrder, ControlThreadsSpawnInTheInlineOrder) {
  const std::vector<int32_t> inline_ = SpawnInBothSteps(false);
  ASSERT_GE(inline_[0], 0);
  EXPECT_LT(inline_[0], inline_[1]);
  EXPECT_EQ(SpawnInBothSteps(true), inline_);
}

}  // namespace
