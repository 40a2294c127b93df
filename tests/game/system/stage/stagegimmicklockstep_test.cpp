// Lockstep on a stage with grass, a tree and a gimmick: one input script
// (a fighter's down landing sets the gimmick off, which runs its direction,
// its marker fade and its sound) run twice from one seed gives the same
// duel checksums and the same stage state frame by frame; the sway phases
// the stage draws at load come from the seed.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/kxbattledirectionmanager.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "model/zokxtransformnode.h"
#include "slotsound.h"
#include "stagebuilder.h"
#include "system/stage/gimmick/kxstagegimmickareamarker.h"
#include "system/stage/gimmick/kxstagegimmickmanager.h"
#include "system/stage/gimmick/kxstagegimmickmediator.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "system/stage/grass/kxgrassclump.h"
#include "system/stage/kxstageclump.h"
#include "system/stage/kxstageeffect.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstageinfo.h"
#include "system/stage/kxstageobjectlist.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/stage/tree/kxtreeclump.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "zokxrandom.h"

namespace {

constexpr const char* kFile = "data/stage/lockstep.tgbin";
constexpr const char* kStageKey = "STAGE_6_QW";

// A gimmick as the stage gimmicks work: set off by "GimmickTrigger", it
// runs its direction for 20 updates with its marker fading in and a sound,
// and draws from the duel's generator every update.
class LockstepGimmick : public kxStageGimmick {
 public:
  explicit LockstepGimmick(kxGameObjectContainerInterface& container) : kxStageGimmick(container) {
    marker.Load(kFile, "lk_marker");
    marker.HoldOpacity(0.0f);
  }
  // Every gimmick hears the events through the base's listener.
  void OnEvent(const kxEventRecord* record) override {
    if (record->nameHash == kxEventNameHash("GimmickTrigger") && record->argCount > 0)
      side = static_cast<int32_t>(record->args[0].value);
  }

  void Update() override {
    marker.Update();
    roll = zokxRandom() % 360;
    if (side >= 0 && running == 0) {
      running = 1;
      kxStageGimmickManager::BeginDirection(marker.anm.GetPlayer());
      kxStageGimmickSound::PlaySe(43);
      marker.FadeIn(15);
    } else if (running > 0 && ++running > 20) {
      kxStageGimmickManager::EndDirection();
      running = -1;
    }
  }
  void Draw() override { marker.Draw(); }

  kxStageGimmickAreaMarker marker;
  int32_t side = -1;
  int32_t running = 0;
  int32_t roll = 0;
};

uint32_t Mix(uint32_t h, uint32_t v) { return (h ^ v) * 16777619u; }
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// What the stage moves: every sway phase and part matrix, the gimmick.
uint32_t StageDigest(const kxStageObjectList& list, const LockstepGimmick& gimmick) {
  uint32_t h = 2166136261u;
  auto matrix = [&h](const zokxMatrix44& m) {
    for (const auto& row : m.m)
      for (float f : row) h = Mix(h, Bits(f));
  };
  for (const kxStageClump* holder : list.clumps) {
    if (const auto* grass = IsKindOf<kxGrassClump>(holder->clump))
      for (const kxGrassSwayNode* n : grass->GetNodes()) {
        h = Mix(Mix(h, static_cast<uint32_t>(n->phaseX)), static_cast<uint32_t>(n->phaseY));
        matrix(n->target->local);
      }
    if (const auto* tree = IsKindOf<kxTreeClump>(holder->clump))
      for (const kxTreeBranchNode* n : tree->GetNodes()) {
        h = Mix(Mix(h, static_cast<uint32_t>(n->phaseX)), static_cast<uint32_t>(n->phaseY));
        matrix(n->target->local);
      }
  }
  for (int32_t v : {gimmick.side, gimmick.running, gimmick.roll, kxStageGimmickManager::IsDirectionActive(),
                    kxBattleDirectionManager::GetKind(), kxStageGimmickSound::GetSeEntryCount()})
    h = Mix(h, static_cast<uint32_t>(v));
  return Mix(h, Bits(gimmick.marker.fade.value));
}

class StageGimmickLockstep : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StageContainerDesc d;
    d.treeName = "lk_tree";
    d.grassName = "lk_grass";
    d.markerName = "lk_marker";
    ASSERT_TRUE(harness_.Load().Write(kFile, testsupport::BuildStageContainer(d)));
    zokxTgbinDocManager::Get().RequestLoad(kFile);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(kFile), zokxTgbinLoadRecord::kLoaded);
    testsupport::StageRecordDesc r;
    r.key = kStageKey;
    r.files = {kFile};
    for (const char* name : {"lk_grass", "lk_tree"}) {
      testsupport::StagePlacementDesc p;
      p.file = kFile;
      p.name = name;
      p.kind = name[3] == 'g' ? 5 : 4;
      r.placements.push_back(p);
    }
    payload_ = testsupport::BuildStageInfoPayload({r});
    stages_.LoadPayload(payload_.data(), static_cast<int64_t>(payload_.size()));
    kxSndSys::SetInstance(&sound_);
  }
  void TearDown() override {
    kxStageGimmickSound::ClearLists();
    kxSndSys::SetInstance(nullptr);
  }

  // Per frame: the duel's checksum and the stage's digest.
  std::vector<std::pair<uint32_t, uint32_t>> Run(uint32_t seed) {
    harness_.Start(seed, false);
    kxBattleDirectionManager::Create();
    kxStageObjectManager* manager = kxStageObjectManager::Create();
    kxStageGimmickManager::Create();
    std::vector<std::pair<uint32_t, uint32_t>> frames;
    {
      kxStageObjectList list;
      list.Load(stages_.Find(kxStageKeyToId(kStageKey)));
      kxCharacterManager& characters = *kxGame::Get().owned.characterManager;
      auto* gimmick = static_cast<LockstepGimmick*>(characters.Find(characters.Create<LockstepGimmick>()));
      list.gimmicks.push_back(gimmick);
      manager->SetStage(static_cast<int32_t>(kxStageKeyToId(kStageKey)), &list);
      for (int frame = 0; frame < 90; ++frame) {
        if (frame == 20) kxStageGimmickMediator::TriggerOnStage(&harness_.Fighter(1));
        harness_.Step();
        manager->Ctrl();
        frames.emplace_back(harness_.Checksum(), StageDigest(list, *gimmick));
      }
      EXPECT_EQ(gimmick->side, 1);
      EXPECT_EQ(gimmick->running, -1);  // its direction ran and ended
      manager->SetStage(-1, nullptr);
      kxStageGimmickManager::Destroy();
    }
    kxStageObjectManager::Destroy();
    kxBattleDirectionManager::Destroy();
    return frames;
  }

  testsupport::DuelHarness harness_{60};
  testsupport::SlotSound sound_;
  kxStageInfoManager stages_;
  std::vector<uint8_t> payload_;
};

TEST_F(StageGimmickLockstep, TheSameSeedGivesTheSameFramesAndTheSeedPicksThePhases) {
  const auto first = Run(777u);
  const auto second = Run(777u);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].first, second[i].first) << "duel, frame " << i;
    EXPECT_EQ(first[i].second, second[i].second) << "stage, frame " << i;
  }
  const auto other = Run(778u);
  EXPECT_NE(other[0].second, first[0].second);
}

}  // namespace
