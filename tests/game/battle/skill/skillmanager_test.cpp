#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskillgroupmanager.h"
#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/xml/cmnxml.h"
#include "kernelmanagers.h"
#include "kxframework.h"
#include "kxtaskmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "skilldefinitionbuilder.h"
#include "cmn/kxgame.h"
#include "tgbinloadsystem.h"
#include "tgbinwriter.h"
#include "zokxsystem.h"

namespace {

using testsupport::SkillActionXml;
using testsupport::SkillFileBuilder;
using testsupport::SkillText;
using testsupport::SkillXml;
using testsupport::XmlElement;

// Registers a skill text in a manager.
int32_t RegisterText(kxSkillManager& manager, const std::string& text) {
  cmnXmlElement* root = nullptr;
  cmnXml::InitRoot(&root);
  cmnXml::Parse(&root, text.c_str());
  const int32_t index = manager.Register(root);
  cmnXml::Free(&root);
  return index;
}

// The game's skill manager for the loader and the groups.
class GameSkillManager : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(manager_.Initialize(kxSkillManager::kGameCapacity));
    kxGame::Get().owned.skillManager = &manager_;
  }
  void TearDown() override { kxGame::Get().owned.skillManager = nullptr; }
  kxSkillManager manager_;
};

TEST(SkillManager, SlotsAreTakenLowestFirstAndReused) {
  kxSkillManager manager;
  ASSERT_TRUE(manager.Initialize(512));
  EXPECT_EQ(RegisterText(manager, SkillXml("A").Text()), 0);
  EXPECT_EQ(RegisterText(manager, SkillXml("B").Text()), 1);
  manager.Release(0);
  EXPECT_EQ(manager.Get(0), nullptr);
  EXPECT_EQ(manager.FindByName("A"), -1);
  EXPECT_EQ(RegisterText(manager, SkillXml("C").Text()), 0);
  EXPECT_EQ(manager.FindByName("C"), 0);
  EXPECT_STREQ(manager.Get(1)->idName.text, "B");
}

TEST(SkillManager, RegisteringAnIdAgainKeepsTheSlotAndAddsAReference) {
  kxSkillManager manager;
  ASSERT_TRUE(manager.Initialize(512));
  const std::string first = SkillText("A", {SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW")});
  const std::string second = SkillText("A", {SkillActionXml(1, "SKILL_ACTION_TYPE_LASER")});
  ASSERT_EQ(RegisterText(manager, SkillXml("OTHER").Text()), 0);
  ASSERT_EQ(RegisterText(manager, first), 1);
  EXPECT_EQ(RegisterText(manager, second), 1);
  EXPECT_EQ(manager.GetReferenceCount(1), 2);
  // The new text replaced the old definition.
  EXPECT_EQ(manager.Get(1)->GetAction(0), nullptr);
  EXPECT_EQ(manager.Get(1)->GetAction(1)->actorType, 6);
  manager.Release(1);
  EXPECT_EQ(manager.FindByName("A"), 1);
  manager.Release(1);
  EXPECT_EQ(manager.FindByName("A"), -1);
  EXPECT_EQ(manager.Get(1), nullptr);
  EXPECT_EQ(RegisterText(manager, SkillXml("D").Text()), 1);
}

TEST(SkillManager, FullTableAndClear) {
  kxSkillManager manager;
  ASSERT_TRUE(manager.Initialize(512));
  for (int i = 0; i < 512; ++i) ASSERT_EQ(RegisterText(manager, SkillXml("S" + std::to_string(i)).Text()), i);
  EXPECT_EQ(RegisterText(manager, SkillXml("ONE_TOO_MANY").Text()), -1);
  EXPECT_EQ(manager.FindByName("ONE_TOO_MANY"), -1);
  EXPECT_EQ(RegisterText(manager, SkillXml("S7").Text()), 7);  // a known id still re-registers
  EXPECT_EQ(manager.Register(nullptr), -1);
  manager.Clear();
  EXPECT_EQ(manager.GetCapacity(), 0u);
  EXPECT_EQ(manager.Get(0), nullptr);
  EXPECT_EQ(RegisterText(manager, SkillXml("S0").Text()), -1);
}

// ---- loader

class SkillLoader : public GameSkillManager {
 protected:
  // Writes a skill file and loads it; true when it arrived.
  bool WriteAndLoad(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (!load_.Write("data/skill/" + name, bytes)) return false;
    const std::string path = "sim:data/skill/" + name;
    zokxTgbinDocManager::Get().RequestLoad(path.c_str());
    return testsupport::TgbinLoadSystem::WaitDone(path.c_str()) == zokxTgbinLoadRecord::kLoaded;
  }
  // The order in which the loader meets chunks of these names (the
  // document's own order): a probe file whose chunk i holds skill "P<i>".
  std::vector<size_t> ChunkOrder(const std::vector<std::string>& names) {
    SkillFileBuilder probe;
    for (size_t i = 0; i < names.size(); ++i) probe.Add(names[i], SkillXml("P" + std::to_string(i)).Text());
    std::vector<size_t> order;
    if (!WriteAndLoad("probe.tgbin", probe.Build())) return order;
    kxSkillLoader loader;
    if (!loader.Load("sim:data/skill/probe.tgbin")) return order;
    for (uint32_t i = 0; i < loader.GetCount(); ++i)
      order.push_back(std::stoul(manager_.Get(loader.GetIndex(i))->idName.text + 1));
    loader.Unload();
    return order;
  }
  testsupport::TgbinLoadSystem load_;
};

TEST_F(SkillLoader, RegistersEveryChunkAndUnloadGivesThemBack) {
  SkillFileBuilder file;
  file.Add("fire", SkillText("FIRE", {SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW")}));
  file.Add("ice", SkillText("ICE", {}), /*terminated=*/false);  // read from a terminated copy
  ASSERT_TRUE(WriteAndLoad("two.tgbin", file.Build()));
  kxSkillLoader a, b;
  ASSERT_TRUE(a.Load("sim:data/skill/two.tgbin"));
  ASSERT_EQ(a.GetCount(), 2u);
  const int32_t fire = manager_.FindByName("FIRE");
  const int32_t ice = manager_.FindByName("ICE");
  ASSERT_NE(fire, -1);
  ASSERT_NE(ice, -1);
  EXPECT_EQ(a.GetIndex(0) + a.GetIndex(1), fire + ice);
  EXPECT_NE(fire, ice);
  EXPECT_EQ(manager_.Get(fire)->GetAction(0)->actorType, 1);
  ASSERT_TRUE(b.Load("sim:data/skill/two.tgbin"));
  EXPECT_EQ(manager_.GetReferenceCount(fire), 2);
  a.Unload();
  EXPECT_EQ(a.GetCount(), 0u);
  EXPECT_EQ(manager_.FindByName("FIRE"), fire);
  b.Unload();
  EXPECT_EQ(manager_.FindByName("FIRE"), -1);
  EXPECT_EQ(manager_.FindByName("ICE"), -1);
}

TEST_F(SkillLoader, FailuresChangeNothingOrKeepWhatWasRegistered) {
  kxSkillLoader loader;
  // Never requested, and still queued (a request without a load job).
  EXPECT_FALSE(loader.Load("sim:data/skill/none.tgbin"));
  ASSERT_TRUE(load_.Write("data/skill/queued.tgbin", SkillFileBuilder().Add("a", SkillXml("Q").Text()).Build()));
  zokxTgbinLoadOptions noJob;
  noJob.queueMode = 2;
  zokxTgbinDocManager::Get().RequestLoad("sim:data/skill/queued.tgbin", &noJob);
  EXPECT_NE(zokxTgbinDocManager::Get().GetLoadState("sim:data/skill/queued.tgbin"), zokxTgbinLoadRecord::kLoaded);
  EXPECT_FALSE(loader.Load("sim:data/skill/queued.tgbin"));
  zokxTgbinDocManager::Get().Release("sim:data/skill/queued.tgbin");
  EXPECT_EQ(loader.GetCount(), 0u);

  // A file without binary chunks.
  ASSERT_TRUE(WriteAndLoad("empty.tgbin", testsupport::TgbinWriter().Write()));
  EXPECT_FALSE(loader.Load("sim:data/skill/empty.tgbin"));
  EXPECT_EQ(loader.GetCount(), 0u);

  // The second chunk's top element has no id: the first stays registered.
  const std::vector<std::string> names = {"a", "b", "c"};
  const std::vector<size_t> order = ChunkOrder(names);
  ASSERT_EQ(order.size(), 3u);
  const std::string texts[3] = {SkillXml("FIRST").Text(), "<Skill type=\"SKILL_TYPE_EFFECT\"/>",
                                SkillXml("THIRD").Text()};
  std::string byName[3];
  for (size_t i = 0; i < 3; ++i) byName[order[i]] = texts[i];
  SkillFileBuilder file;
  for (size_t i = 0; i < 3; ++i) file.Add(names[i], byName[i]);
  ASSERT_TRUE(WriteAndLoad("noid.tgbin", file.Build()));
  EXPECT_FALSE(loader.Load("sim:data/skill/noid.tgbin"));
  ASSERT_EQ(loader.GetCount(), 3u);
  EXPECT_EQ(loader.GetIndex(0), 0);
  EXPECT_EQ(loader.GetIndex(1), -1);
  EXPECT_EQ(loader.GetIndex(2), -1);
  EXPECT_EQ(manager_.FindByName("THIRD"), -1);
  ASSERT_TRUE(RegisterText(manager_, SkillXml("OTHER").Text()) == 1);
  loader.Unload();
  EXPECT_EQ(manager_.FindByName("FIRST"), -1);
  EXPECT_EQ(manager_.FindByName("OTHER"), 1);  // only index 0 was released
}

// ---- object registry

class TestSkill : public kxGameObjectSkill {
 public:
  TestSkill(kxGameObjectContainerInterface& container, std::vector<std::string>* log)
      : kxGameObjectSkill(container), log_(log) {}
  ~TestSkill() override { log_->push_back("delete " + std::to_string(GetId())); }
  void Release() override { log_->push_back("release " + std::to_string(GetId())); }

 private:
  std::vector<std::string>* log_;
};

class SkillObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = zokxSystem::Create();
    kxGameObjectRegistry::ResetIds();
  }
  void TearDown() override { zokxSystem::Destroy(); }
  zokxSystem* system_ = nullptr;
  kxGameObjectRegistry registry_;
  std::vector<std::string> log_;
};

TEST_F(SkillObjects, RemovalDelayCountsDownInDuelSteps) {
  struct Case {
    uint32_t rate;
    float delay;
    int deletedInStep;
  };
  const Case cases[] = {{60, 2.0f, 4}, {30, 2.0f, 2}, {60, 0.0f, 1}, {20, 3.0f, 2}, {60, 0.25f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rate << " fps, delay " << c.delay);
    system_->SetFrameRate(c.rate);
    kxSkillObjectManager manager(&registry_);
    const uint32_t marked = manager.Create<TestSkill>(&log_);
    const uint32_t kept = manager.Create<TestSkill>(&log_);
    static_cast<TestSkill*>(manager.Get(marked))->RequestRemoval(c.delay);
    log_.clear();
    int step = 0;
    while (manager.Get(marked) != nullptr && step < 10) {
      manager.Ctrl();
      ++step;
    }
    EXPECT_EQ(step, c.deletedInStep);
    EXPECT_EQ(log_,
              (std::vector<std::string>{"release " + std::to_string(marked), "delete " + std::to_string(marked)}));
    EXPECT_NE(manager.Get(kept), nullptr);
    log_.clear();
  }
}

TEST_F(SkillObjects, WalkInIdOrderAndTheEmptyRegistry) {
  kxSkillObjectManager manager(&registry_);
  EXPECT_EQ(manager.First(), nullptr);
  EXPECT_EQ(manager.Next(), nullptr);
  EXPECT_EQ(manager.Get(5), nullptr);
  kxGameObjectRegistry::SetNextIdForTesting(10);
  const uint32_t a = manager.Create<TestSkill>(&log_);
  kxGameObjectRegistry::SetNextIdForTesting(3);
  const uint32_t b = manager.Create<TestSkill>(&log_);
  kxGameObjectRegistry::SetNextIdForTesting(7);
  const uint32_t c = manager.Create<TestSkill>(&log_);
  std::vector<uint32_t> ids;
  for (kxGameObjectSkill* s = manager.First(); s != nullptr; s = manager.Next()) {
    ids.push_back(s->GetId());
    if (s->GetId() == c) manager.Remove(c);  // removal during the walk
  }
  EXPECT_EQ(ids, (std::vector<uint32_t>{b, c, a}));
  EXPECT_EQ(registry_.Find(a), manager.Get(a));

  // A reserved entry without its object ends the walk.
  kxGameObjectRegistry::SetNextIdForTesting(5);
  TestSkill* pending = kxNew<TestSkill>(manager, &log_);
  EXPECT_TRUE(manager.Has(5));
  EXPECT_EQ(manager.Get(5), nullptr);
  EXPECT_EQ(manager.First()->GetId(), b);
  EXPECT_EQ(manager.Next(), nullptr);
  manager.Store(pending);
  EXPECT_EQ(manager.Next()->GetId(), a);
}

TEST_F(SkillObjects, ReleaseAllDeleteAllShutdownAndReset) {
  kxSkillObjectManager manager(&registry_);
  const uint32_t a = manager.Create<TestSkill>(&log_);
  const uint32_t b = manager.Create<TestSkill>(&log_);
  manager.ReleaseAllSkills();
  EXPECT_EQ(log_, (std::vector<std::string>{"release " + std::to_string(a), "release " + std::to_string(b)}));
  EXPECT_EQ(manager.GetCount(), 2);
  manager.DeleteAllSkills();
  EXPECT_EQ(manager.GetCount(), 0);

  const uint32_t c = manager.Create<TestSkill>(&log_);
  EXPECT_NE(registry_.Find(c), nullptr);
  manager.Shutdown();
  EXPECT_TRUE(manager.IsShutDown());
  EXPECT_EQ(manager.GetCount(), 0);
  const uint32_t d = manager.Create<TestSkill>(&log_);
  EXPECT_EQ(registry_.Find(d), nullptr);  // no longer reachable through the registry
  manager.Reset();
  EXPECT_FALSE(manager.IsShutDown());
  EXPECT_EQ(manager.Get(d), nullptr);
  const uint32_t e = manager.Create<TestSkill>(&log_);
  EXPECT_EQ(registry_.Find(e), manager.Get(e));
}

TEST_F(SkillObjects, TheCtrlTaskRunsTheRemovalStepAtItsPriority) {
  testsupport::InstallKernelManagers();
  system_->SetFrameRate(30);
  {
    kxSkillObjectManager manager(&registry_);
    manager.RegisterCtrlTask();
    const uint32_t id = manager.Create<TestSkill>(&log_);
    static_cast<TestSkill*>(manager.Get(id))->RequestRemoval(1.0f);
    kxTaskManager* tasks = kxFramework::Get().taskManager;
    tasks->RunTasks(0, 43, true);
    EXPECT_NE(manager.Get(id), nullptr);
    tasks->RunTasks(44, 44, true);
    EXPECT_EQ(manager.Get(id), nullptr);
    // The battle's end takes the task away with the objects.
    manager.Shutdown();
    EXPECT_TRUE(manager.GetTasks().empty());
  }
  testsupport::RemoveKernelManagers();
}

// ---- groups

class SkillGroups : public GameSkillManager {};

TEST_F(SkillGroups, FindGroupValuesFullAndReset) {
  for (const char* id : {"A", "B", "C", ""}) RegisterText(manager_, SkillXml(id).Text());
  const int32_t a = manager_.FindByName("A");
  const int32_t b = manager_.FindByName("B");
  kxSkillGroupManager groups;
  ASSERT_TRUE(groups.Init(6));
  EXPECT_EQ(groups.FindGroup(a), -1);  // no groups yet
  const char* const g0[] = {"B"};
  const char* const g1[] = {"UNKNOWN"};
  const char* const withA[] = {"C", "A"};
  const char* const empty[] = {""};
  EXPECT_EQ(groups.AddGroup(g0, 1), 0);
  EXPECT_EQ(groups.AddGroup(g1, 1), 1);
  EXPECT_EQ(groups.AddGroup(withA, 2), 2);
  EXPECT_EQ(groups.AddGroup(g0, 1), 3);
  EXPECT_EQ(groups.AddGroup(g0, 1), 4);
  EXPECT_EQ(groups.AddGroup(withA, 2), 5);
  EXPECT_EQ(groups.AddGroup(g0, 1), -1);  // full
  struct Case {
    const char* name;
    int32_t skill;
    int32_t group;
  } const cases[] = {
      {"a skill in groups 2 and 5 is found in 5", a, 5},
      {"the highest of 0, 3 and 4", b, 4},
      {"index -1", -1, -1},
      {"a skill in no group", manager_.FindByName("C") + 100, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(groups.FindGroup(c.skill), c.group);
  }
  EXPECT_TRUE(groups.SetValue(5, 9));
  EXPECT_EQ(groups.GetValue(5), 9);
  groups.Reset();
  EXPECT_EQ(groups.FindGroup(a), -1);
  EXPECT_EQ(groups.FindGroup(b), -1);
  for (int g = 0; g < 6; ++g) EXPECT_EQ(groups.GetValue(g), 0) << g;
  // The battle loading's list of the empty name finds the skill whose id is empty.
  const int32_t battle = groups.AddGroup(empty, 1);
  EXPECT_EQ(battle, 0);
  EXPECT_EQ(groups.FindGroup(manager_.FindByName("")), 0);
}

TEST(SkillGroupsWithoutManager, GroupsAreStillAdded) {
  kxGame::Get().owned.skillManager = nullptr;
  kxSkillGroupManager groups;
  ASSERT_TRUE(groups.Init(kxSkillGroupManager::kGameCapacity));
  const char* const names[] = {""};
  EXPECT_EQ(groups.AddGroup(names, 1), 0);
  EXPECT_EQ(groups.FindGroup(0), -1);
  groups.Destroy();
  EXPECT_EQ(groups.AddGroup(names, 1), -1);
}

}  // namespace
